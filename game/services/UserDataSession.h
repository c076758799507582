#pragma once
// The saved progress a play scene opens, opened as every play scene opens it: the user data
// created and loaded; on a first launch the first-play event; and the vibration manager
// following the settings' vibration switch, at once and on every later change. Closing ends
// the following and disposes the user data.
//
// Open it after the remote configuration is published (RemoteConfigPublication), so the
// sections read the remote stage count and the stored vibration switch. Main thread only.
#include "engine/core/Subscription.h"

#include <memory>

namespace game {

class EventLogManager;
class UserData;
class VibrationManager;

class UserDataSession {
public:
    // Either service may be none: then no event is sent, or no switch is followed. The
    // vibration manager may be destroyed before the session.
    UserDataSession(EventLogManager* eventLog, VibrationManager* vibration);
    ~UserDataSession();
    UserDataSession(const UserDataSession&) = delete;
    UserDataSession& operator=(const UserDataSession&) = delete;

    // engine::NullReferenceError once closed.
    UserData& Data();
    bool IsOpen() const { return _userData != nullptr; }
    void Close();

private:
    std::unique_ptr<UserData> _userData;
    engine::Subscription _vibrationFollow;
};

} // namespace game
