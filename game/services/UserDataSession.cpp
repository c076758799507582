/*
 * Loads the user data, then connects two optional services to it. Loading comes first because the
 * first-launch test and the vibration switch are both read from the loaded data.
 */
#include "game/services/UserDataSession.h"

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "game/save/UserData.h"
#include "game/services/EventLogManager.h"
#include "game/services/VibrationManager.h"

namespace game {

UserDataSession::UserDataSession(EventLogManager* eventLog, VibrationManager* vibration)
    : _userData(std::make_unique<UserData>()) {
    _userData->Load();
    if (eventLog != nullptr && _userData->InstallData().IsFirstLaunch()) eventLog->LogFirstPlay(*_userData);
    if (vibration != nullptr) {
        // A Ref instead of the raw pointer, so a change arriving after the manager is gone finds
        // null and does nothing.
        engine::Ref<VibrationManager> target(vibration);
        _vibrationFollow =
            _userData->ConfigData().VibrationEnabled()->Subscribe([target](const bool& enabled) {
                if (auto* manager = target.Get()) manager->UpdateEnable(enabled);
            });
    }
}

UserDataSession::~UserDataSession() {
    Close();
}

UserData& UserDataSession::Data() {
    if (!_userData) throw engine::NullReferenceError("UserDataSession: the user data is closed");
    return *_userData;
}

void UserDataSession::Close() {
    // The subscription hangs on a switch inside the user data, so it ends before that data is
    // disposed.
    _vibrationFollow.Dispose();
    if (_userData) _userData->Dispose();
    _userData.reset();
}

} // namespace game
