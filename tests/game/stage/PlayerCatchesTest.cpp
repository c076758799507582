// The real player slime, set up by its controller, with the stage's catchable things: a swallowed
// scrap fills the tank by its dirt times the dirt rate, an opened treasure box reaches the
// controller's listeners, the pickup sphere put on the slime brings caught money and gems into the
// balances, the stage clear pays the pieces still lying through the controller, and a reward's
// collection item is released from inside the slime and counted into the collection.

#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterManagerAccess.h"
#include "game/base/GameClock.h"
#include "game/player/CollectionItemPort.h"
#include "game/player/MapCollectionItemData.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRegistration.h"
#include "game/player/PlayerSlimeTemplate.h"
#include "game/player/SlimeViewController.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"
#include "game/save/UserDataNeighbours.h"
#include "game/services/AssetLoader.h"
#include "game/stage/MapTreasureBox.h"
#include "game/stage/MoneyDropSpawner.h"
#include "game/stage/ScrapObject.h"
#include "game/stage/StageAreas.h"
#include "game/stage/StageItemTemplates.h"
#include "game/stage/ValuableItem.h"
#include "tests/game/stage/MapItemTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::Vector3;

// Makes a reward's collection item from its row's template, as the collection layer's generator
// does: a catchable item with its collection data, after a frame.
class TemplateCollectionPort final : public game::ICollectionItemPort {
public:
    // Lets a test check that one reward asks for exactly one item.
    int calls = 0;
    // A coroutine that goes on a frame after the call, so it holds its row by value: a reference
    // to the caller's row could be dead by then.
    engine::Task<engine::GameObject*> InstantiateCollectionItemAsync(uint32_t mapUId,
                                                                     game::CollectionMasterRow row,
                                                                     engine::Transform* parent,
                                                                     engine::CancellationToken ct) override {
        ++calls;
        engine::Task<> frame = engine::NextFrame(ct);
        co_await frame;
        game::EnsureCollectionItemTemplate(row);
        engine::GameObject* object = game::AssetLoader::Instantiate(row.AddressName, ct, parent);
        // A failed instantiation is handed on as null, without placing it or giving it data.
        if (object != nullptr) {
            // Far from the slime, which stands at (5, 0, 5), so the item does not start out in its
            // reach.
            object->GetTransform().SetPosition({40, 0, 40});
            object->AddComponent<game::MapCollectionItemData>()->Setup(mapUId, row);
        }
        co_return object;
    }
};

// Works on a user data of its own, built from the registered parts with only the collection
// replaced by a recording one. It is not the one behind Items(), which the base fixture still
// creates: what the slime earns has to be read from user and collection.
class PlayerCatchesTest : public stage_test::MapItemFixture {
protected:
    static constexpr float kDirtRate = 2.0f;

    PlayerCatchesTest() {
        engine::Physics::SetGravity({0, -9.81f, 0});
        game::RegisterValuableItemTemplates();
        // Silences the sounds of the stage areas by replacing both ways of playing them with
        // functions that do nothing.
        game::StageAreaSound::SetForTests([](game::SoundId) {}, [](game::SoundId, float) {});
        masters = std::make_shared<game::MasterManager>();
        engine::Task<> load = masters->LoadAsync({});
        // Loading needs frames to finish, so it is stepped for at most five; the check after the
        // loop fails if that was not enough.
        for (int frame = 0; frame < 5 && !load.IsCompleted(); ++frame)
            Step();
        EXPECT_EQ(load.Status(), engine::TaskStatus::Succeeded);
        game::MasterManagerAccess::Set(masters);
        game::RegisterPlayer();
        game::UserDataNeighbours parts = game::UserDataNeighbours::Registered();
        parts.MakeCollectionProgress = [this] {
            auto c = std::make_unique<stage_test::RecordingCollection>();
            collection = c.get();
            return std::unique_ptr<game::ICollectionProgress>(std::move(c));
        };
        user = std::make_unique<game::UserData>(parts);
        user->Load();
    }
    // The port is a member, so it is withdrawn before it goes away. The scene is shut down next,
    // while the user data that the slime was set up on still exists. The base destructor runs
    // after this one and calls Shutdown again.
    ~PlayerCatchesTest() override {
        game::ICollectionItemPort::Clear(&port);
        Shutdown();
        user->Dispose();
        user.reset();
        game::StageAreaSound::ResetForTests();
        game::UserDataNeighbours::ResetForTests();
        game::MasterManagerAccess::ResetForTests();
    }

    // The slime at (5, 0, 5) with a pickup sphere, set up on the test's user data.
    void MakePlayer() {
        slime = game::PlayerSlimeTemplate::Build(nullptr);
        slime->GetTransform().SetPosition({5, 0, 5});
        player = slime->GetComponent<game::PlayerController>();
        // Attached before SetupAsync, which is the call here that passes the user data to the
        // slime; the collector gets no Setup of its own from the test.
        collector = &game::ValuableItemCollector::AttachTo(*player);
        game::WorldMasterRow row;
        row.DirtRate = kDirtRate;
        row.SlimeColliderMaxRate = 1.5f;
        engine::Task<> setup = player->SetupAsync(user.get(), row, 10, 0, {});
        // The ASSERT macros leave the enclosing function with a plain return, so this helper has
        // to return void.
        ASSERT_TRUE(StepUntil([&] { return setup.IsCompleted(); }, 20));
        ASSERT_EQ(setup.Status(), engine::TaskStatus::Succeeded);
        // Large enough that the scrap's 240 can never be cut off by a full tank.
        user->DirtTankData().SetCapacity(100000.0f);
    }
    game::SlimeViewController& View() { return *slime->GetComponent<game::SlimeViewController>(); }

    // A piece of kind worth value, held in the air at position (the tests place it).
    game::ValuableItem& MakePiece(game::CurrencyKind kind, int32_t value, Vector3 position) {
        const std::string address = kind == game::CurrencyKind::Gem
                                        ? game::MoneyDropSpawner::GemAddress()
                                        : game::MoneyDropSpawner::SmallMoneyAddress();
        engine::GameObject* object = game::AssetLoader::Instantiate(address);
        EXPECT_NE(object, nullptr);
        auto* piece = object->GetComponent<game::ValuableItem>();
        piece->Setup(value);
        piece->Release();
        // Comes after Release, so that the released piece hangs where the test puts it and does
        // not fall.
        piece->Body()->SetIsKinematic(true);
        piece->Body()->SetUseGravity(false);
        object->GetTransform().SetPosition(position);
        return *piece;
    }

    std::shared_ptr<game::MasterManager> masters;
    std::unique_ptr<game::UserData> user;
    // Owned by user; the pointer is good only until the destructor resets it.
    stage_test::RecordingCollection* collection = nullptr;
    engine::GameObject* slime = nullptr;
    game::PlayerController* player = nullptr;
    game::ValuableItemCollector* collector = nullptr;
    TemplateCollectionPort port;
};

TEST_F(PlayerCatchesTest, APulledInScrapFillsTheTankByItsDirtTimesTheDirtRate) {
    MakePlayer();
    engine::GameObject* root = engine::GameObject::Create("Stage");
    game::MapObjectPlacement p;
    p.UId = 7;
    game::ScrapObject& scrap = game::StageMapObjects::CreateScrap(root->GetTransform(), p);
    scrap.Setup(120.0f);
    scrap.ApplyInterruptionData();
    Step(2);
    // Turns null when the scrap is destroyed, which marks the end of the swallowing. The plain
    // reference must not be used after that.
    const engine::Ref<game::ScrapObject> held(&scrap);
    const float before = user->DirtTankData().GetLoad();
    // Hands the scrap straight to the view, so the test does not depend on the slime touching it.
    View().UpdateCatchedDirtyItem(&scrap.GetGameObject());
    ASSERT_TRUE(StepUntil([&] { return !held; }, 120));
    // 120 of dirt at the rate 2 adds 240. Only the difference is compared, so the load before the
    // catch does not matter.
    EXPECT_FLOAT_EQ(user->DirtTankData().GetLoad() - before, 120.0f * kDirtRate);
}

TEST_F(PlayerCatchesTest, AnOpenedTreasureBoxReachesTheControllersListeners) {
    MakePlayer();
    engine::GameObject* root = engine::GameObject::Create("Stage");
    game::TreasureBoxPlacement p;
    p.UId = 8;
    // At 100 percent the box is certain to appear, so the test does not hang on chance.
    p.AppearPercent = 100;
    game::MapTreasureBoxGenerator& g =
        game::StageMapObjects::CreateTreasureBoxGenerator(root->GetTransform(), p);
    g.SetupAsync(&Items(), game::TreasureBoxKind::Sliver);
    Step(3);
    game::MapTreasureBox* box = nullptr;
    // The generator puts its box among its own children; the search stops at the first child that
    // carries one.
    for (int i = 0; i < g.GetTransform().ChildCount() && box == nullptr; ++i)
        box = g.GetTransform().GetChild(i)->GetGameObject().GetComponent<game::MapTreasureBox>();
    ASSERT_NE(box, nullptr);
    std::vector<engine::Component*> opened;
    engine::Subscription listening =
        player->OnTreasureBoxOpenedEvent.Add([&opened](engine::Component* b) { opened.push_back(b); });
    View().UpdateCatchedDirtyItem(&box->GetGameObject());
    ASSERT_TRUE(StepUntil([&] { return !opened.empty(); }, 240));
    // The wait ends with the first report, and a second one in the same frame would show here.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], box);
    listening.Dispose();
}

TEST_F(PlayerCatchesTest, ThePickupSphereOnTheSlimeBringsCaughtMoneyAndGemsIntoTheBalances) {
    MakePlayer();
    ASSERT_EQ(collector->GetTransform().Parent(), &slime->GetTransform());
    ASSERT_EQ(collector->GetGameObject().Tag(), game::ValuableItem::CollectorTag());
    const float money = user->MoneyData().Amount();
    const int32_t gems = user->GemData().GetGems();
    // Both pieces hang half a unit to the side of the slime and half a unit up, near enough for
    // the sphere to draw them in.
    game::ValuableItem& coin = MakePiece(game::CurrencyKind::Money, 25, {5.5f, 0.5f, 5});
    game::ValuableItem& gem = MakePiece(game::CurrencyKind::Gem, 3, {5, 0.5f, 5.5f});
    const engine::Ref<game::ValuableItem> coinRef(&coin);
    const engine::Ref<game::ValuableItem> gemRef(&gem);
    ASSERT_TRUE(StepUntil([&] { return !coinRef && !gemRef; }, 240));
    EXPECT_FLOAT_EQ(user->MoneyData().Amount() - money, 25.0f);
    EXPECT_EQ(user->GemData().GetGems() - gems, 3);
}

TEST_F(PlayerCatchesTest, TheStageClearPaysTheLyingPiecesThroughTheControllerOnce) {
    MakePlayer();
    game::ValuableItemTracker tracker;
    // Far beyond the pickup sphere until the stage clear grows it.
    game::ValuableItem& coin = MakePiece(game::CurrencyKind::Money, 40, {25, 0.5f, 25});
    game::ValuableItem& gem = MakePiece(game::CurrencyKind::Gem, 2, {-15, 0.5f, 5});
    tracker.Add(coin);
    tracker.Add(gem);
    // Gives the pieces time to become catchable while they lie out of reach; both must still be
    // there afterwards.
    Step(70);
    ASSERT_EQ(tracker.Count(), 2);
    const float money = user->MoneyData().Amount();
    const int32_t gems = user->GemData().GetGems();
    // Pays before the phase changes, so that the grown sphere meets pieces that are already paid.
    tracker.GiveAllToPlayer(player);
    EXPECT_FLOAT_EQ(user->MoneyData().Amount() - money, 40.0f);
    EXPECT_EQ(user->GemData().GetGems() - gems, 2);
    user->StageProgressData().SetPhase(game::GamePhase::StageClear);
    // The radius grows at once with the phase. The coin is about 28 from the slime and the gem 20,
    // and both now lie within it.
    EXPECT_FLOAT_EQ(collector->SphereCollider()->Radius(), game::ValuableItemCollector::kStageClearRadius);
    ASSERT_TRUE(StepUntil([&] { return tracker.Count() == 0; }, 600));
    EXPECT_FLOAT_EQ(user->MoneyData().Amount() - money, 40.0f) << "caught after being paid: nothing more";
    EXPECT_EQ(user->GemData().GetGems() - gems, 2);
}

TEST_F(PlayerCatchesTest, ARewardCollectionItemIsReleasedFromInsideTheSlimeAndCounted) {
    MakePlayer();
    game::ICollectionItemPort::SetInstance(&port);
    const game::CollectionMasterRow& row = masters->Collection()->Rows().at(4);
    // Only the id is passed; the item itself comes through the port, and the wait ends when it has
    // been counted.
    player->DirectCollectionItemAsync(row.ID);
    ASSERT_TRUE(StepUntil([&] { return !collection->added.empty(); }, 600));
    EXPECT_EQ(port.calls, 1);
    ASSERT_EQ(collection->added.size(), 1u);
    EXPECT_EQ(collection->added[0], std::make_pair(row.ID, 1));
    // The reward goes into the collection without ever joining the items the catcher holds.
    EXPECT_EQ(slime->GetComponent<game::ItemCatcher>()->CaughtCount(), 0) << "never held";
}

TEST_F(PlayerCatchesTest, AReleasedRewardItemCannotBeCaughtAgain) {
    MakePlayer();
    game::ICollectionItemPort::SetInstance(&port);
    player->DirectCollectionItemAsync(masters->Collection()->Rows().at(0).ID);
    game::DirtyItem* item = nullptr;
    // Looks for the item in every frame, so as to get hold of it while it still hangs under the
    // slime's root for caught items.
    ASSERT_TRUE(StepUntil(
        [&] {
            item = View().RootCatchedItem()->GetGameObject().GetComponentInChildren<game::DirtyItem>(true);
            return item != nullptr;
        },
        10));
    // Without a collider the catcher's sphere has nothing to touch, so the item on its way out is
    // not swallowed and counted a second time.
    EXPECT_EQ(item->ItemCollider(), nullptr);
    EXPECT_FALSE(item->IsColliderActive());
}

} // namespace
