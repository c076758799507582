/*
 * Builds the player and buddy objects the stage area tests act on and records the area sounds they
 * cause. The constructor resets the global clock and random state and installs sound hooks that
 * append to the fixture's list, and the destructor takes the hooks out again. Objects get
 * kinematic bodies and trigger spheres, so they report contacts without being pushed.
 */
#include "tests/game/stage/StageAreaTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "game/data/WorldServiceMasters.h"
#include "game/base/GameClock.h"
#include "game/base/GameConstants.h"
#include "game/stage/MoneyDropSpawner.h"

#include <algorithm>

namespace stage_test {

StageAreaFixture::StageAreaFixture() {
    game::GameClock::ResetPause();
    engine::Random::ResetForTests();
    game::RegisterValuableItemTemplates();
    // Both hooks capture this, so they must not outlive the fixture. A play has no fade and is
    // stored with 0.
    game::StageAreaSound::SetForTests(
        [this](game::SoundId id) {
            sounds.push_back({"play", id, 0.0f});
        },
        [this](game::SoundId id, float fade) {
            sounds.push_back({"stop", id, fade});
        });
}

StageAreaFixture::~StageAreaFixture() {
    game::StageAreaSound::ResetForTests();
    game::GameClock::ResetPause();
}

FakeAreaPlayer& StageAreaFixture::MakePlayer(engine::Vector3 position, float capacity, float load) {
    // The tank belongs to the fixture's user, so a second player's call overwrites these values.
    User().DirtTankData().SetCapacity(capacity);
    User().DirtTankData().SetLoad(load);
    engine::GameObject* slime = engine::GameObject::Create("Player");
    slime->SetTag(game::GameConstants::PlayerTag());
    slime->GetTransform().SetPosition(position);
    auto* body = slime->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* sphere = slime->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(0.5f);
    auto* cleaner = slime->AddComponent<game::FloorCleaner>();
    cleaner->SetSphereCollider(sphere);
    game::WorldMasterRow row;
    row.DirtRate = 1.0f;
    cleaner->Setup(User(), row);
    auto* player = slime->AddComponent<FakeAreaPlayer>();
    player->cleaner = cleaner;
    player->userData = &User();
    return *player;
}

FakeAreaBuddy& StageAreaFixture::MakeBuddy(const std::string& name, engine::Vector3 position, float load) {
    engine::GameObject* buddy = engine::GameObject::Create(name);
    buddy->GetTransform().SetPosition(position);
    auto* body = buddy->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* sphere = buddy->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(0.3f);
    auto* fake = buddy->AddComponent<FakeAreaBuddy>();
    // Each trade step takes 1 and stops at 0: a load of 2.5 lasts three steps.
    fake->load = load;
    return *fake;
}

int StageAreaFixture::CountSound(const std::string& what, game::SoundId id) const {
    // The fade is not compared.
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                          [&](const SoundCall& c) { return c.what == what && c.id == id; }));
}

} // namespace stage_test
