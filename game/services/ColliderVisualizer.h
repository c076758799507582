#pragma once
// Marks an object whose collider is drawn while authoring; nothing happens at run time.
#include "engine/core/Component.h"

namespace game {

class ColliderVisualizer : public engine::Behaviour {};

} // namespace game
