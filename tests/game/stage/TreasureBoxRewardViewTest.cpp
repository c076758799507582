// The treasure-box popup: which cells it fills from the rolled totals, the box picture by kind,
// one pause of play per opening, and the pressed button reported with its sound.

#include "game/stage/TreasureBoxRewardView.h"
#include "engine/core/GameObject.h"
#include "game/base/GameClock.h"
#include "tests/game/stage/StageAreaTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using game::RewardItemSlot;
using game::TreasureBoxKind;
using game::TreasureBoxRewardViewData;

// Builds the popup by hand: a root with the view, four cells with an icon and a text each, and the
// box picture. The sprites are distinct objects, so a test can tell by pointer which one the view
// chose.
class TreasureBoxRewardViewTest : public stage_test::StageAreaFixture {
protected:
    TreasureBoxRewardViewTest() {
        engine::GameObject* root = engine::GameObject::Create("RewardView");
        view = root->AddComponent<game::TreasureBoxRewardView>();
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* cell = engine::GameObject::Create("Cell", &root->GetTransform());
            engine::GameObject* iconObject = engine::GameObject::Create("Icon", &cell->GetTransform());
            engine::GameObject* textObject = engine::GameObject::Create("Value", &cell->GetTransform());
            icons[static_cast<std::size_t>(i)] = iconObject->AddComponent<engine::Image>();
            texts[static_cast<std::size_t>(i)] = textObject->AddComponent<engine::Text>();
            cells[static_cast<std::size_t>(i)] = cell->AddComponent<game::TreasureBoxRewardItem>();
            cells[static_cast<std::size_t>(i)]->SetParts(icons[static_cast<std::size_t>(i)],
                                                         texts[static_cast<std::size_t>(i)]);
            // The loop index doubles as the slot value, so cells[i], icons[i] and texts[i] belong
            // to slot i in the checks.
            view->SetItem(static_cast<RewardItemSlot>(i), cells[static_cast<std::size_t>(i)]);
        }
        boxIcon = engine::GameObject::Create("Box", &root->GetTransform())->AddComponent<engine::Image>();
        // The view is given raw pointers here; the shared pointers in the fixture are what keep
        // the sprites alive.
        view->SetBoxIcon(boxIcon, {boxSprites[0].get(), boxSprites[1].get(), boxSprites[2].get()});
        view->SetItemSprites(
            {itemSprites[0].get(), itemSprites[1].get(), itemSprites[2].get(), itemSprites[3].get()});
        clicked =
            view->OnClicked().Subscribe([this](const game::RewardReceiveMode& m) { clicks.push_back(m); });
    }
    // Shown, icon, value of a cell.
    std::string Cell(int i) const {
        // A cell that is switched off may still hold an old icon and text, so those are read only
        // when it is shown.
        if (!cells[static_cast<std::size_t>(i)]->GetGameObject().ActiveSelf()) return "hidden";
        // Stays "?" when the icon is none of the four item sprites, which makes a wrong picture
        // visible in the failure message.
        std::string kind = "?";
        // The names follow the order in which the sprites were passed to SetItemSprites; change
        // both together.
        for (int k = 0; k < 4; ++k)
            if (icons[static_cast<std::size_t>(i)]->GetSprite() ==
                itemSprites[static_cast<std::size_t>(k)].get())
                kind = std::array{"money", "gem", "collection", "building"}[k];
        return kind + " " + texts[static_cast<std::size_t>(i)]->GetText();
    }

    game::TreasureBoxRewardView* view = nullptr;
    std::array<game::TreasureBoxRewardItem*, 4> cells{};
    std::array<engine::Image*, 4> icons{};
    std::array<engine::Text*, 4> texts{};
    engine::Image* boxIcon = nullptr;
    static std::shared_ptr<engine::Sprite> Blank() {
        return engine::Sprite::CreateBlank("S", 4, 4, {1, 1, 1, 1});
    }
    // One Blank() call per element gives each a separate sprite; copies of one pointer would make
    // the pointer checks meaningless.
    std::array<std::shared_ptr<engine::Sprite>, 3> boxSprites{Blank(), Blank(), Blank()};
    std::array<std::shared_ptr<engine::Sprite>, 4> itemSprites{Blank(), Blank(), Blank(), Blank()};
    std::vector<game::RewardReceiveMode> clicks;
    // Last member, so the subscription ends before the clicks vector it writes to is destroyed.
    engine::Subscription clicked;
};

// Cells are filled from the front, so a missing reward moves the later ones up: with 0 gems the
// collection item takes the third cell instead of the fourth. The collection cell reads 1, an
// amount and not the id 7, and it is shown for id 0 as well.
TEST_F(TreasureBoxRewardViewTest, TheCellsFillFromTheTotalsWithoutGaps) {
    struct Case {
        const char* name;
        TreasureBoxRewardViewData data;
        std::array<std::string, 4> cells;
        // The shown cells apart from the plain money: four shown cells give 3, the town box's two
        // give 1.
        int adItems;
    };
    const std::vector<Case> cases{
        {"stage box without gems",
         TreasureBoxRewardViewData::ForStage(TreasureBoxKind::Sliver, 50, 150, 0, 7),
         {"money 50", "money 150", "collection 1", "hidden"},
         2},
        {"stage box with gems and no collection row",
         TreasureBoxRewardViewData::ForStage(TreasureBoxKind::Gold, 50, 150, 4, 0),
         {"money 50", "money 150", "gem 4", "collection 1"},
         3},
        {"town box",
         TreasureBoxRewardViewData::ForTown(1000, 3005),
         {"building 1000", "building 3005", "hidden", "hidden"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Task<> run = view->RunAsync(c.data);
        // The opening completes within the call, so the cells can be read without stepping a
        // frame.
        EXPECT_TRUE(run.IsCompleted());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Cell(i), c.cells[static_cast<std::size_t>(i)]) << "cell " << i;
        EXPECT_EQ(view->AdItemCount(), c.adItems);
        EXPECT_EQ(view->Settings(), c.data);
        // Ends this opening and its pause before the next case reuses the same view.
        view->Hide();
    }
}

// The sprite index follows the order given to SetBoxIcon. All four kinds go through ForStage, so
// the kind is the only thing that differs between the cases.
TEST_F(TreasureBoxRewardViewTest, TheBoxPictureFollowsTheKindAndAnUnknownKindHidesIt) {
    struct Case {
        TreasureBoxKind kind;
        bool shown;
        int sprite;
    };
    for (const Case& c : std::vector<Case>{{TreasureBoxKind::Sliver, true, 0},
                                           {TreasureBoxKind::Gold, true, 1},
                                           {TreasureBoxKind::STown, true, 2},
                                           {TreasureBoxKind::Invalid, false, -1}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        engine::Task<> run = view->RunAsync(TreasureBoxRewardViewData::ForStage(c.kind, 1, 3, 0, -1));
        EXPECT_EQ(boxIcon->GetGameObject().ActiveSelf(), c.shown);
        // The row that hides the box carries -1, which is no index into boxSprites.
        if (c.shown) {
            EXPECT_EQ(boxIcon->GetSprite(), boxSprites[static_cast<std::size_t>(c.sprite)].get());
        }
        view->Hide();
    }
}

// Pauses are counted, not switched: two openings give 2, the first Hide leaves 1 and play stays
// paused, the second reaches 0. Each RunAsync therefore needs a Hide of its own, even when the
// view was already open.
TEST_F(TreasureBoxRewardViewTest, EachOpeningHoldsOnePauseUntilItsHide) {
    engine::Task<> a = view->RunAsync(TreasureBoxRewardViewData::ForTown(10, 30));
    engine::Task<> b = view->RunAsync(TreasureBoxRewardViewData::ForTown(10, 30));
    EXPECT_EQ(game::GameClock::PauseCount(), 2);
    view->Hide();
    EXPECT_TRUE(game::GameClock::IsPaused());
    view->Hide();
    EXPECT_FALSE(game::GameClock::IsPaused());
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
}

// Publish stands in for the button press. Two presses in a row both arrive, in order, because the
// view neither closes nor blocks itself after the first; hiding it is left to the caller.
TEST_F(TreasureBoxRewardViewTest, APressIsPublishedWithItsSoundAndTheViewStaysOpen) {
    engine::Task<> run =
        view->RunAsync(TreasureBoxRewardViewData::ForStage(TreasureBoxKind::Gold, 1, 3, 0, -1));
    view->Publish(game::RewardReceiveMode::Ad);
    view->Publish(game::RewardReceiveMode::Normal);
    EXPECT_EQ(clicks, (std::vector<game::RewardReceiveMode>{game::RewardReceiveMode::Ad,
                                                            game::RewardReceiveMode::Normal}));
    EXPECT_EQ(CountSound("play", game::SoundId::SE_SelectReward), 1);
    EXPECT_EQ(CountSound("play", game::SoundId::SE_SelectYes), 1);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    // Gives back the pause that this opening took.
    view->Hide();
}

} // namespace
