// The player controller with the slime's caught things: a swallowed scrap's dirt goes into the
// tank, an opened treasure box is passed on, a reward's collection item is made by the registered
// maker and released at once, caught valuables reach the balances, and the stage-clear effect
// shows 0.65 s after the stage clear, even while play is paused.

#include "engine/assets/AssetRegistry.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data/MasterManager.h"
#include "game/base/GameClock.h"
#include "game/player/CatchableItem.h"
#include "game/player/CollectionItemPort.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSlimeTemplate.h"
#include "game/player/SlimeContacts.h"
#include "game/player/SlimeViewController.h"
#include "game/save/StageProgressData.h"
#include "game/save/UserData.h"
#include "tests/game/player/SlimeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using game::PlayerController;

// Worth dirt when swallowed, as a scrap is.
class FakeScrap final : public engine::Behaviour, public game::ICaughtDirtItem {
public:
    float dirt = 0.0f;
    float DirtCount() const override { return dirt; }
};

// Opens as a treasure box does: through the view's finisher, once pulled in.
class FakeBox final : public engine::Behaviour, public game::CatchableItem {
public:
    bool IsCatchable() const override { return false; }
    void HideFromWorld() override {}
    void Release(int, int, bool, engine::Transform*, engine::Vector3, engine::CancellationToken,
                 ReleaseCompleted) override {}
    void OnCatchCompleted() override {}
    // The box hands itself to the finisher's callback, so the pointer that comes out of the
    // player's event can be compared with the box the test created.
    void FinishCatch(game::CatchFinisher& finisher) override { finisher.TreasureBoxOpened()(*this); }
    engine::Component& ItemComponent() override { return *this; }
};

// A collection item as the maker makes it: records the controller's preparation and the release.
class FakeCollectionItem final : public engine::Behaviour,
                                 public game::CatchableItem,
                                 public game::IDirectReleaseItem {
public:
    // One call of Release as the item saw it. The field parent is only the argument passed in,
    // while parentAtRelease is the transform the item really hung under at that moment, and the
    // two may differ.
    struct ReleaseCall {
        int index;
        int total;
        engine::Transform* parent;
        engine::Transform* parentAtRelease;
        engine::Vector3 worldScale;
        engine::Vector3 localPosition;
    };
    int colliderDestroyed = 0;
    std::vector<ReleaseCall> releases;

    bool IsCatchable() const override { return true; }
    void HideFromWorld() override {}
    void Release(int index, int total, bool, engine::Transform* parent, engine::Vector3,
                 engine::CancellationToken, ReleaseCompleted) override {
        // The transform is read inside the call, because its parent, scale and position could
        // change in later frames and the test needs them as they stood at the release.
        engine::Transform& t = GetTransform();
        releases.push_back({index, total, parent, t.Parent(), t.LossyScale(), t.LocalPosition()});
    }
    void OnCatchCompleted() override {}
    engine::Component& ItemComponent() override { return *this; }
    void DestroyCollider() override { ++colliderDestroyed; }
};

// Stands in for the registered maker: it notes each request, waits a set number of frames as a
// load would, then creates the item under the requested parent.
class FakeCollectionPort final : public game::ICollectionItemPort {
public:
    struct Call {
        uint32_t uid;
        int32_t rowId;
        engine::Transform* parent;
    };
    std::vector<Call> calls;
    // Stays null until the waiting is over, so a null here after enough frames means that the load
    // was ended early.
    FakeCollectionItem* made = nullptr;
    int loadFrames = 1;

    engine::Task<engine::GameObject*> InstantiateCollectionItemAsync(uint32_t mapUId,
                                                                     game::CollectionMasterRow row,
                                                                     engine::Transform* parent,
                                                                     engine::CancellationToken ct) override {
        // Noted before the first wait, so a test can check the request straight after the player's
        // call, without stepping a frame.
        calls.push_back({mapUId, row.ID, parent});
        // Each pass waits one frame on the caller's token. When that token is cancelled during the
        // wait, the coroutine goes no further and no item is created.
        for (int i = 0; i < loadFrames; ++i) {
            engine::Task<> frame = engine::NextFrame(ct);
            co_await frame;
        }
        engine::GameObject* object = engine::GameObject::Create("CollectionItem", parent);
        // Far from the slime, which stands at (3, 0, 4). A local position of zero at the release
        // therefore shows that the controller moved the item, and not that it happened to be
        // created there.
        object->GetTransform().SetPosition({30, 4, -2});
        made = object->AddComponent<FakeCollectionItem>();
        co_return object;
    }
};

// Builds a real slime from the template for each test but leaves the player's own set-up to
// SetUpPlayer, so a test can choose the dirt rate first.
class PlayerControllerItemsTest : public player_test::SlimeFixture {
protected:
    void SetUp() override {
        // The pause belongs to the whole process, not to one slime, so it is reset before and
        // after each test; otherwise a paused test would leave the next one paused.
        game::GameClock::ResetPause();
        LoadMasters();
        slime = game::PlayerSlimeTemplate::Build(nullptr);
        // Away from the origin, so that world and local positions differ and the checks for a zero
        // local position mean something.
        slime->GetTransform().SetPosition({3, 0, 4});
        player = slime->GetComponent<PlayerController>();
        view = slime->GetComponent<game::SlimeViewController>();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        // The registration holds the address of a member of this fixture, so it has to be
        // withdrawn before the fixture is destroyed. This also runs for tests that registered
        // nothing.
        game::ICollectionItemPort::Clear(&port);
        game::GameClock::ResetPause();
    }

    // Runs the asynchronous set-up to its end by stepping frames. The status is checked as well as
    // the completion, so that a set-up that ended without success stops the test here.
    void SetUpPlayer(float dirtRate = 1.0f) {
        game::WorldMasterRow row;
        row.DirtRate = dirtRate;
        row.SlimeColliderMaxRate = 1.5f;
        engine::Task<> task = player->SetupAsync(&User(), row, 10, 0, {});
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
        ASSERT_EQ(task.Status(), engine::TaskStatus::Succeeded);
        User().DirtTankData().SetCapacity(100000.0f);
    }

    // The effect objects now under the slime.
    std::vector<engine::Transform*> Effects() const {
        // Looks at the direct children and matches them by object name, so an effect placed
        // anywhere else is not counted and one shown twice gives a size of 2.
        std::vector<engine::Transform*> found;
        engine::Transform& t = slime->GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i)
            if (t.GetChild(i)->GetGameObject().Name() == "StageClearEffect") found.push_back(t.GetChild(i));
        return found;
    }

    // Shared by the running and the paused test, so both are held to the same frame counts.
    void ExpectStageClearEffectAfterDelay(bool paused) {
        SetUpPlayer();
        User().StageProgressData().SetPhase(game::GamePhase::Playing);
        // The pause starts before the stage clear, so the whole delay passes while the game clock
        // stands still. A delay measured on that clock would not run out here.
        if (paused) game::GameClock::SetPause(true);
        User().StageProgressData().SetPhase(game::GamePhase::StageClear);
        // 0.65 s is 41.6 frames of 1/64 s.
        Step(41);
        EXPECT_TRUE(Effects().empty()) << "not before 0.65 s";
        // Now 43 frames, about 0.672 s, have passed since the clear; the 41 before were about
        // 0.641 s. The two checks enclose the 0.65 s from both sides.
        Step(2);
        const std::vector<engine::Transform*> effects = Effects();
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects[0]->LocalPosition(), engine::Vector3::Zero());
        EXPECT_EQ(effects[0]->LocalScale(), engine::Vector3::One() * 0.6f);
        Step(10);
        EXPECT_EQ(Effects().size(), 1u) << "shown once";
    }

    engine::GameObject* slime = nullptr;
    PlayerController* player = nullptr;
    game::SlimeViewController* view = nullptr;
    FakeCollectionPort port;
};

TEST_F(PlayerControllerItemsTest, ASwallowedScrapFillsTheTankByItsDirtTimesTheDirtRate) {
    struct Case {
        float dirtRate;
        float dirt;
        bool scrap;
        float expected;
    };
    // The expected load is dirt times rate: 40 x 2.5 = 100. In the last case no scrap component is
    // added, so its 80 is not used and the tank stays as it was.
    const Case cases[] = {
        {1.0f, 150.0f, true, 150.0f}, {2.5f, 40.0f, true, 100.0f}, {2.0f, 80.0f, false, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The rate is the world row's of the set-up.
        engine::GameObject* other = game::PlayerSlimeTemplate::Build(nullptr);
        auto* controller = other->GetComponent<PlayerController>();
        game::WorldMasterRow row;
        row.DirtRate = c.dirtRate;
        engine::Task<> setup = controller->SetupAsync(&User(), row, 10, 0, {});
        ASSERT_TRUE(StepUntil([&] { return setup.IsCompleted(); }));
        User().DirtTankData().SetCapacity(100000.0f);
        // The same user serves all the cases and its load adds up, 150 and then 250, so each case
        // measures the change and not the total.
        const float before = User().DirtTankData().GetLoad();

        engine::GameObject* item = engine::GameObject::Create("Item");
        item->GetTransform().SetPosition({6, 0, 4});
        if (c.scrap) item->AddComponent<FakeScrap>()->dirt = c.dirt;
        int pulledIn = 0;
        engine::Subscription seen =
            other->GetComponent<game::SlimeViewController>()->OnCachedDirtyItemEvent.Add(
                [&pulledIn](engine::GameObject*) { ++pulledIn; });
        other->GetComponent<game::SlimeViewController>()->UpdateCatchedDirtyItem(item);
        EXPECT_FLOAT_EQ(User().DirtTankData().GetLoad(), before) << "nothing before the pull ends";
        ASSERT_TRUE(StepUntil([&] { return pulledIn > 0; }));
        EXPECT_FLOAT_EQ(User().DirtTankData().GetLoad() - before, c.expected);
        // The handler refers to the local counter, so it is detached before that counter goes out
        // of scope at the end of the pass.
        seen.Dispose();
        engine::Object::Destroy(other);
        engine::Object::Destroy(item);
        Step();
    }
}

TEST_F(PlayerControllerItemsTest, AnOpenedTreasureBoxIsPassedOnWithTheBox) {
    SetUpPlayer();
    std::vector<engine::Component*> opened;
    engine::Subscription listening =
        player->OnTreasureBoxOpenedEvent.Add([&opened](engine::Component* box) { opened.push_back(box); });
    auto* box = engine::GameObject::Create("Box")->AddComponent<FakeBox>();
    // The box goes in through the view, just as scrap does. Once the pull ends, its FinishCatch
    // calls back, and the player passes the box on through its own event.
    view->UpdateCatchedDirtyItem(&box->GetGameObject());
    ASSERT_TRUE(StepUntil([&] { return !opened.empty(); }));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], box);
    listening.Dispose();
}

TEST_F(PlayerControllerItemsTest, ValuablesReachTheBalancesWithGemsRoundedUpAndSaturated) {
    SetUpPlayer();
    struct Case {
        game::CurrencyKind kind;
        float value;
        int32_t gems;
        float money;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Gems round up, so 2.1 pays 3 while a whole 3.0 stays 3. A value that is not a number pays
    // nothing in either currency, and the kind cast from 7 reaches neither balance.
    const Case cases[] = {
        {game::CurrencyKind::Gem, 2.1f, 3, 0.0f},  {game::CurrencyKind::Gem, 3.0f, 3, 0.0f},
        {game::CurrencyKind::Gem, nan, 0, 0.0f},   {game::CurrencyKind::Money, 12.5f, 0, 12.5f},
        {game::CurrencyKind::Money, nan, 0, 0.0f}, {static_cast<game::CurrencyKind>(7), 5.0f, 0, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const int32_t gems = User().GemData().GetGems();
        const float money = User().MoneyData().Amount();
        // Called through the interface, the way a collector that knows only this type would reach
        // the player.
        game::IValuableItemPlayer& asCollectorSees = *player;
        asCollectorSees.OnValuableItemGeted(c.kind, c.value);
        EXPECT_EQ(User().GemData().GetGems() - gems, c.gems);
        EXPECT_FLOAT_EQ(User().MoneyData().Amount() - money, c.money);
    }
    // A value past the 32-bit range saturates instead of wrapping the balance to a loss.
    const int32_t gems = User().GemData().GetGems();
    player->OnValuableItemGeted(game::CurrencyKind::Gem, 1e12f);
    // 1e12 is far above the largest 32-bit integer, 2147483647. The check only asks that the
    // balance does not drop, so it leaves open the exact value at which it stops.
    EXPECT_GE(User().GemData().GetGems(), gems);
}

TEST_F(PlayerControllerItemsTest, TheStageClearEffectShowsAfterItsDelay) {
    ExpectStageClearEffectAfterDelay(false);
}

TEST_F(PlayerControllerItemsTest, TheStageClearEffectRunsOnFrameTimeWhilePopupsPausePlay) {
    ExpectStageClearEffectAfterDelay(true);
}

TEST_F(PlayerControllerItemsTest, AStageClearEffectThatCannotBeMadeShowsNothing) {
    SetUpPlayer();
    // Armed after the set-up, so that loads made during the set-up cannot use up the failure, and
    // before the clear that starts the delay.
    engine::AssetRegistry::FailNextLoad(PlayerController::StageClearEffectAddress());
    User().StageProgressData().SetPhase(game::GamePhase::StageClear);
    // 50 frames are about 0.78 s, past the 0.65 s at which the effect would otherwise have
    // appeared.
    Step(50);
    EXPECT_TRUE(Effects().empty());
}

TEST_F(PlayerControllerItemsTest, TheStageClearEffectEndsWithTheController) {
    SetUpPlayer();
    User().StageProgressData().SetPhase(game::GamePhase::StageClear);
    Step(20);
    // Only the controller component is destroyed, 20 frames (about 0.31 s) into the delay. The
    // slime object remains, so Effects can still search its children after 60 frames, about 0.94
    // s.
    engine::Object::Destroy(player);
    Step(40);
    EXPECT_TRUE(Effects().empty());
}

TEST_F(PlayerControllerItemsTest, ARewardCollectionItemIsMadeOutsideAnySlotAndReleasedFromInsideTheSlime) {
    SetUpPlayer();
    game::ICollectionItemPort::SetInstance(&port);
    const game::CollectionMasterRow& row = masters->Collection()->Rows().at(2);
    player->DirectCollectionItemAsync(row.ID);
    ASSERT_EQ(port.calls.size(), 1u);
    // An item outside any slot is asked for with the largest unsigned 32-bit value as its uid and
    // without a parent.
    EXPECT_EQ(port.calls[0].uid, 0xFFFFFFFFu);
    EXPECT_EQ(port.calls[0].rowId, row.ID);
    EXPECT_EQ(port.calls[0].parent, nullptr);
    // The pointer is tested first because made is null while the load runs. One frame of loading
    // leaves ample room within the limit of 10.
    ASSERT_TRUE(StepUntil([&] { return port.made != nullptr && !port.made->releases.empty(); }, 10));
    FakeCollectionItem& item = *port.made;
    EXPECT_EQ(item.colliderDestroyed, 1);
    ASSERT_EQ(item.releases.size(), 1u);
    const FakeCollectionItem::ReleaseCall& call = item.releases[0];
    EXPECT_EQ(call.index, 0);
    EXPECT_EQ(call.total, 1);
    // Compares the real parent at the time of the call, not the argument, since the item has to
    // start from inside the slime.
    EXPECT_EQ(call.parentAtRelease, view->RootCatchedItem());
    // Half size in the world: the scale is set before the parenting, which keeps it.
    EXPECT_NEAR(call.worldScale.x, 0.5f, 1e-5f);
    EXPECT_NEAR(call.worldScale.y, 0.5f, 1e-5f);
    EXPECT_NEAR(call.worldScale.z, 0.5f, 1e-5f);
    EXPECT_EQ(call.localPosition, engine::Vector3::Zero());
}

TEST_F(PlayerControllerItemsTest, NoRowOrNoMakerDeliversNothing) {
    SetUpPlayer();
    game::ICollectionItemPort::SetInstance(&port);
    player->DirectCollectionItemAsync(-4242);
    Step(3);
    EXPECT_TRUE(port.calls.empty());
    EXPECT_GE(log.Count(engine::LogType::Error), 1) << "the table names the missing id";

    game::ICollectionItemPort::Clear(&port);
    // Drops the error about the missing id, so that the next check can only be met by the message
    // about the maker.
    log.Clear();
    // This id does exist, so the absent maker is the one thing left that can stop the delivery.
    player->DirectCollectionItemAsync(masters->Collection()->Rows().at(0).ID);
    Step(3);
    EXPECT_TRUE(port.calls.empty());
    EXPECT_TRUE(log.Contains("no collection item maker is registered"));
}

TEST_F(PlayerControllerItemsTest, ADeliveryStillLoadingEndsWithTheController) {
    SetUpPlayer();
    game::ICollectionItemPort::SetInstance(&port);
    // Three frames of loading, so that destroying the controller after one frame falls in the
    // middle of the load.
    port.loadFrames = 3;
    player->DirectCollectionItemAsync(masters->Collection()->Rows().at(0).ID);
    ASSERT_EQ(port.calls.size(), 1u);
    Step(1);
    engine::Object::Destroy(player);
    // More frames than the load had left, so an item that was still going to be made would have
    // appeared by now.
    Step(5);
    EXPECT_EQ(port.made, nullptr) << "the load ends with the controller's token";
}

} // namespace
