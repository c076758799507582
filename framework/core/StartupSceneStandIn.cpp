/*
 * Logs one line with the name of its scene at start, passing itself along with the message.
 */
#include "framework/core/StartupSceneStandIn.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <string>

namespace framework {

void StartupSceneStandIn::Start() {
    engine::Debug::Log(std::string(ReachedLine) + GetGameObject().GetScene().Name(), this);
}

} // namespace framework
