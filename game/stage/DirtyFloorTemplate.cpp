/*
 * Builds the floor tile in code and registers that recipe as a prefab. EnsureRegistered has to run
 * before anything instantiates the address; the lambda then makes a fresh object under the given
 * parent for each request.
 */
#include "game/stage/DirtyFloorTemplate.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/base/HiddenText.h"
#include "game/services/DrawOrder.h"
#include "game/stage/DirtyFloor.h"
#include "game/stage/DirtyFloorGrid.h"

#include <memory>

namespace game {

namespace {
constexpr auto kAddress = Hide("Stage/DirtyFloor");
constexpr auto kObjectName = Hide("DirtyFloor");
} // namespace

std::string DirtyFloorTemplate::Address() {
    return kAddress.Reveal();
}

void DirtyFloorTemplate::EnsureRegistered() {
    const std::string address = Address();
    // Makes repeated calls harmless: a second one keeps the recipe already there.
    if (engine::AssetRegistry::IsRegistered(address)) return;
    // The quad is made per instance: the registration outlives every engine, a mesh must not.
    engine::AssetRegistry::RegisterPrefab(address, [](engine::Transform* parent) {
        engine::GameObject* tile = engine::GameObject::Create(kObjectName.Reveal(), parent);
        auto* filter = tile->AddComponent<engine::MeshFilter>();
        filter->SetSharedMesh(engine::Mesh::CreateQuad(DirtyFloorGrid::kTileSize, DirtyFloorGrid::kTileSize));
        auto* renderer = tile->AddComponent<engine::MeshRenderer>();
        renderer->SetSortingOrder(draw_order::kFloor);
        auto* box = tile->AddComponent<engine::BoxCollider>();
        // As a trigger the box reports contacts without blocking movement.
        box->SetIsTrigger(true);
        box->SetSize({DirtyFloorGrid::kTileSize, DirtyFloor::kTriggerHeight, DirtyFloorGrid::kTileSize});
        // Added last because it is handed the three components made above.
        tile->AddComponent<DirtyFloor>()->SetReferences(filter, renderer, box);
        return tile;
    });
}

} // namespace game
