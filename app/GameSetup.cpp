/*
 * Registers the game's service managers and its flow and, when the options ask for it, makes the
 * local cloud platform report its dependencies as unavailable.
 */
#include "app/GameSetup.h"

#include "engine/core/Debug.h"
#include "engine/platform/CloudPlatform.h"
#include "engine/platform/Platform.h"
#include "game/flow/GameRegistration.h"
#include "game/services/GameServiceManagers.h"

namespace app {

void RegisterGame(const AppOptions& options) {
    game::RegisterGameServiceManagers();
    game::RegisterGameFlow();
    if (options.remoteConfigUnavailable) {
        // Only the local platform has an outcome that can be set here; with another one the run
        // goes on after a warning.
        if (auto* cloud =
                dynamic_cast<engine::platform::LocalCloudPlatform*>(&engine::platform::Platform::Cloud())) {
            cloud->SetDependencyOutcome(engine::platform::DependencyOutcome::Unavailable());
        } else {
            engine::Debug::LogWarning("--remote-config-unavailable: the cloud platform is not the local one");
        }
    }
}

} // namespace app
