// The clean-sweep effects: sparkles around the slime while the sweep runs, golden for the
// ad sweep. Each removes itself once its particles have died.

#include "engine/assets/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/GameManager.h"

namespace game {

namespace {

using namespace engine;

// Shared by both sweep effects, which differ only in colour. Play on awake is off, so emission
// starts at the explicit Play call, once duration, rate, size and colour are all set.
GameObject* BuildSweepEffect(Transform* parent, Color color) {
    GameObject* go = GameObject::Create("CleanSweepEffect", parent);
    auto* system = go->AddComponent<ParticleSystem>();
    system->SetPlayOnAwake(false);
    system->SetLoop(false);
    system->SetDuration(GameManager::kSweepSeconds);
    system->SetRateOverTime(MinMax(40));
    system->SetStartLifetime(MinMax(0.6f, 1.0f));
    system->SetStartSpeed(MinMax(2.0f, 4.0f));
    system->SetStartSize(MinMax(0.2f, 0.4f));
    system->SetStartColor(MinMaxColor(color));
    system->SetShapeRadius(1.0f);
    // This depends on SetLoop(false): a looping system never comes to its end, so the stop action
    // would not fire. Particles live up to 1.0 s, so the object outlasts kSweepSeconds by about a
    // second.
    system->SetStopAction(ParticleSystemStopAction::Destroy);
    system->Play();
    return go;
}

} // namespace

void RegisterGameManagerTemplates() {
    const std::string plain = GameManager::CleanSweepEffectAddress(false);
    // The test lets this function run twice without registering an address a second time.
    if (!AssetRegistry::IsRegistered(plain))
        AssetRegistry::RegisterPrefab(
            plain, [](Transform* parent) { return BuildSweepEffect(parent, Color(0.75f, 0.95f, 1.0f, 1)); });
    const std::string ad = GameManager::CleanSweepEffectAddress(true);
    if (!AssetRegistry::IsRegistered(ad))
        AssetRegistry::RegisterPrefab(
            ad, [](Transform* parent) { return BuildSweepEffect(parent, Color(1.0f, 0.85f, 0.3f, 1)); });
}

} // namespace game
