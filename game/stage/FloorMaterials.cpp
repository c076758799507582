/*
 * Lists the address and two colours of each floor material and registers a factory for every
 * address not yet taken. Registering builds no material: the factory looks up the shader and sets
 * both colours when it is run. EnsureRegistered can be called again, since addresses already
 * present are passed over.
 */
#include "game/stage/FloorMaterials.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Errors.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"
#include "game/base/HiddenText.h"

#include <memory>

namespace game {

namespace {
constexpr auto kGarden = Hide("Materials/Floor_Garden");
constexpr auto kBeach = Hide("Materials/Floor_Beach");
constexpr auto kFactory = Hide("Materials/Floor_Factory");
constexpr auto kNight = Hide("Materials/Floor_Night");
constexpr auto kShader = Hide("Engine/DirtWeights");
constexpr auto kNoShader = Hide("FloorMaterials: the dirt-weights shader");
} // namespace

std::vector<FloorMaterials::Entry> FloorMaterials::All() {
    return {
        {kGarden.Reveal(), engine::Color(0.62f, 0.78f, 0.50f, 1.0f),
         engine::Color(0.40f, 0.29f, 0.17f, 1.0f)},
        {kBeach.Reveal(), engine::Color(0.94f, 0.87f, 0.68f, 1.0f), engine::Color(0.47f, 0.42f, 0.30f, 1.0f)},
        {kFactory.Reveal(), engine::Color(0.70f, 0.72f, 0.76f, 1.0f),
         engine::Color(0.24f, 0.21f, 0.17f, 1.0f)},
        {kNight.Reveal(), engine::Color(0.38f, 0.42f, 0.62f, 1.0f), engine::Color(0.15f, 0.12f, 0.19f, 1.0f)},
    };
}

void FloorMaterials::EnsureRegistered() {
    // All returns a new list on each call, so the entries may be changed here and the address
    // moved out.
    for (Entry& entry : All()) {
        if (engine::AssetRegistry::IsRegistered(entry.Address)) continue;
        // Copied out because the factory outlives this temporary list; capturing the entry by
        // reference would leave it dangling.
        const engine::Color floor = entry.FloorColor;
        const engine::Color dirt = entry.DirtColor;
        // Made per load: a material must not outlive the engine, the registration does.
        engine::AssetRegistry::RegisterDataAssetFactory<engine::Material>(
            std::move(entry.Address), [floor, dirt]() -> std::shared_ptr<const engine::Material> {
                // Looked up when the factory runs, so a missing shader raises its error then and
                // not during registration.
                const engine::Shader* shader =
                    &engine::Deref(engine::Shader::Find(kShader.Reveal()), kNoShader.Reveal());
                auto material = std::make_shared<engine::Material>(shader);
                material->SetColor(engine::ShaderProperties::FloorColor(), floor);
                material->SetColor(engine::ShaderProperties::DirtColor(), dirt);
                return material;
            });
    }
}

} // namespace game
