/*
 * Compares scene names at each physics step and leaves the object untouched while they match, so
 * two scenes of equal name count as one.
 */
#include "framework/widgets/AutoInactive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace framework {

void AutoInactive::FixedUpdate() {
    auto& object = GetGameObject();
    if (object.GetScene().Name() == engine::SceneManager::GetActiveScene().Name()) return;
    object.SetActive(false);
    if (_destroy) engine::Object::Destroy(&object);
}

} // namespace framework
