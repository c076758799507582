#pragma once
// Searches for components below a component's own scene object, through the engine's
// search in children: the object itself, then its children depth first in sibling order,
// active objects only.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

// Every component of type T on owner's object and its active children, in search order;
// empty when there is none (or when owner's object is inactive).
template <class T> std::vector<T*> CollectChildComponents(const engine::Component& owner) {
    return owner.GetGameObject().template GetComponentsInChildren<T>(false);
}

// Fills field with the first T the search finds (or leaves it empty) unless it already
// holds a live component; a destroyed one reads as empty, so it is searched for again.
template <class T> void FindChildComponentOnce(const engine::Component& owner, engine::Ref<T>& field) {
    if (field) return;
    field = owner.GetGameObject().template GetComponentInChildren<T>(false);
}

} // namespace game
