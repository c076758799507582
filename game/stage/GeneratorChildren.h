#pragma once
// What a generator holds is its children: they go when it makes a new one or is cleared.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/toolkit/TransformHierarchy.h"

#include <vector>

namespace game {

// Deferred during play, at once outside it (authoring).
inline void DestroyGeneratorChildren(engine::Transform& transform) {
    const std::vector<engine::Transform*> children = framework::TransformExtensions::GetChildren(&transform);
    const bool playing = engine::Application::IsPlaying();
    for (engine::Transform* child : children) {
        if (playing) {
            engine::Object::Destroy(&child->GetGameObject());
        } else {
            engine::Object::DestroyImmediate(&child->GetGameObject());
        }
    }
}

} // namespace game
