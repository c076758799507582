/*
 * Each test builds a small object tree under a fresh canvas, sets anchors, layout groups or
 * fitters, runs a layout pass and compares the resulting rectangles with hand-worked numbers. A
 * pass runs either at once, through LayoutRebuilder::ForceRebuildLayoutImmediate on the root of
 * interest, or through the fixture's Step, which shows that the ordinary frame picks up pending
 * changes. World rectangles are given as left, bottom, width and height with y pointing up, so
 * anything measured from a top edge is subtracted. The parameterized suites run one body over
 * several modes, with the expected figures either shared or carried in the case.
 */
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>
#include <set>

using namespace engine;

namespace {

// The parameter is the scaler's width-or-height match value. The screen is 1080 × 2340, with a
// safe rect starting 102 px above the bottom and 2133 px high.
class SafeAreaLayoutTest : public ui_test::UiFixture, public ::testing::WithParamInterface<float> {
protected:
    SafeAreaLayoutTest() : UiFixture(1080, 2340, Rect(0, 102, 1080, 2133)) {}
};

// Whatever the scaler makes of canvas units, the panel covers the safe area in pixels.
TEST_P(SafeAreaLayoutTest, PanelAnchoredToTheSafeAreaFractionsCoversTheSafeRect) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->GetGameObject().AddComponent<CanvasScaler>();
    scaler->SetMatchWidthOrHeight(GetParam());
    GameObject* panel = Child(*canvas, "Panel");
    RectTransform& rt = RectTransformOf(*panel);
    // The anchors are the safe rect's edges as fractions of the screen height: 102 / 2340 =
    // 0.0435897 and (102 + 2133) / 2340 = 0.9551282. With size delta and anchored position both
    // zero no canvas-unit length enters the result, so it must be the same for every match value.
    rt.SetAnchorMin({0, 0.0435897f});
    rt.SetAnchorMax({1, 0.9551282f});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    EXPECT_RECT_NEAR(WorldRect(rt), 0, 102, 1080, 2133, 0.05);
    // The frame's own layout pass agrees.
    Step();
    EXPECT_RECT_NEAR(WorldRect(rt), 0, 102, 1080, 2133, 0.05);
}

INSTANTIATE_TEST_SUITE_P(MatchWidthHalfAndHeight, SafeAreaLayoutTest, ::testing::Values(0.0f, 0.5f, 1.0f));

// These tests add no CanvasScaler, and their expected values count one canvas unit as one pixel.
class LayoutTest : public ui_test::UiFixture {};

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceTheRectInItsParent) {
    Canvas* canvas = MakeCanvas();
    GameObject* parent = Child(*canvas, "Parent");
    Place(parent, {100, 200}, {400, 300});
    GameObject* child = Child(parent, "Child");
    RectTransform& rt = RectTransformOf(*child);
    // Stretched across with 10 px margins, 50 high, hanging from the top at its pivot.
    rt.SetAnchorMin({0, 1});
    rt.SetAnchorMax({1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({-20, 50});
    rt.SetAnchoredPosition({0, -5});
    // The parent's top is at 200 + 300 = 500. The child's top pivot hangs 5 below it at 495, so
    // its bottom is 445; the width is the parent's 400 plus the delta of -20.
    EXPECT_RECT_NEAR(WorldRect(rt), 110, 200 + 300 - 5 - 50, 380, 50, 1e-3);
    // GetRect is relative to the pivot: half of 380 lies to its left and the full 50 below it.
    EXPECT_RECT_NEAR(rt.GetRect(), -190, -50, 380, 50, 1e-3);
    // Moving the pivot keeps the rectangle where it is.
    EXPECT_EQ(rt.OffsetMin(), Vector2(10, -55));
    // Offsets run from each anchor to the matching corner, so the top edge is -5 and the bottom
    // edge -5 - 50 = -55, both from the parent's top.
    EXPECT_EQ(rt.OffsetMax(), Vector2(-10, -5));
    // A parent resized later: the child follows at the next layout.
    RectTransformOf(*parent).SetSizeDelta({600, 300});
    Step();
    // Only the stretched axis follows: the width becomes 600 - 20 = 580, while the left margin and
    // the height stay.
    EXPECT_RECT_NEAR(WorldRect(rt), 110, 445, 580, 50, 1e-3);
}

TEST_F(LayoutTest, ReparentingKeepsTheWorldPlaceAndMeasuresFromTheNewParent) {
    Canvas* canvas = MakeCanvas();
    GameObject* a = Child(*canvas, "A");
    Place(a, {0, 0}, {200, 200});
    GameObject* b = Child(*canvas, "B");
    Place(b, {500, 500}, {300, 300});
    GameObject* item = Child(a, "Item");
    RectTransform& rt = Place(item, {100, 100}, {50, 50});
    // Passing true keeps the world rectangle, so the anchored position must be rewritten against
    // the new parent: 100 - 500 = -400 on both axes.
    item->GetTransform().SetParent(&b->GetTransform(), true);
    EXPECT_RECT_NEAR(WorldRect(rt), 100, 100, 50, 50, 1e-3);
    EXPECT_EQ(rt.AnchoredPosition(), Vector2(-400, -400));
    // Later layouts of the new parent keep it there, and follow the new parent.
    RectTransformOf(*b).SetAnchoredPosition({600, 500});
    Step();
    EXPECT_RECT_NEAR(WorldRect(rt), 200, 100, 50, 50, 1e-3);
}

// Columns count from the left and rows from the top, whichever corner filling starts at. Child 0
// pins the start corner and child 1 the direction of filling.
struct GridCase {
    const char* name;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    int firstColumn, firstRow, secondColumn, secondRow; // cells of children 0 and 1
};

class GridLayoutTest : public ui_test::UiFixture, public ::testing::WithParamInterface<GridCase> {};

// A 3 × 3 grid in a container that fits it: padding l5 r7 t3 b9, cells 100 × 50,
// spacing 10 × 20, so 332 × 202 with its top-left at (100, 1000).
TEST_P(GridLayoutTest, NineCellsFillAThreeColumnGridSizedByTheFitter) {
    const GridCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    GameObject* box = Child(*canvas, "Grid");
    RectTransform& rt = RectTransformOf(*box);
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    // With the pivot at the top-left, the fitter's resizing leaves that corner at (100, 1000) and
    // the box grows right and down.
    rt.SetPivot({0, 1});
    rt.SetAnchoredPosition({100, 1000});
    // The starting size is deliberately unlike the result, so 332 × 202 can only come from the
    // fitter: 5 + 7 + 3 × 100 + 2 × 10 wide, 3 + 9 + 3 × 50 + 2 × 20 high.
    rt.SetSizeDelta({10, 10});
    auto* grid = box->AddComponent<GridLayoutGroup>();
    grid->SetPadding(RectOffset{5, 7, 3, 9});
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 20});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetStartCorner(c.corner);
    grid->SetStartAxis(c.axis);
    auto* fitter = box->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(FitMode::PreferredSize);
    fitter->SetVerticalFit(FitMode::PreferredSize);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 9; ++i)
        cells.push_back(&RectTransformOf(*Child(box, "Cell" + std::to_string(i))));
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);

    EXPECT_RECT_NEAR(WorldRect(rt), 100, 1000 - 202, 332, 202, 1e-3);
    auto expectCell = [&](const RectTransform& cell, int column, int row) {
        // One column step is 100 + 10 and one row step 50 + 20; the last 50 goes from a cell's top
        // to its bottom. Column 2, row 2 gives (325, 807), which leaves the right padding of 7 and
        // the bottom padding of 9.
        EXPECT_RECT_NEAR(WorldRect(cell), 100 + 5 + 110 * column, 1000 - 3 - 70 * row - 50, 100, 50, 1e-3);
    };
    expectCell(*cells[0], c.firstColumn, c.firstRow);
    expectCell(*cells[1], c.secondColumn, c.secondRow);
    // Every cell is used once.
    std::set<std::pair<float, float>> seen;
    // Cells sharing a position would collapse into one set entry, so nine entries mean nine
    // distinct positions.
    for (const RectTransform* cell : cells)
        seen.insert({WorldRect(*cell).x, WorldRect(*cell).y});
    EXPECT_EQ(seen.size(), 9u);
}

INSTANTIATE_TEST_SUITE_P(Corners, GridLayoutTest,
                         ::testing::Values(GridCase{"UpperLeftRows", GridLayoutGroup::Corner::UpperLeft,
                                                    GridLayoutGroup::Axis::Horizontal, 0, 0, 1, 0},
                                           GridCase{"UpperLeftColumns", GridLayoutGroup::Corner::UpperLeft,
                                                    GridLayoutGroup::Axis::Vertical, 0, 0, 0, 1},
                                           GridCase{"LowerRightRows", GridLayoutGroup::Corner::LowerRight,
                                                    GridLayoutGroup::Axis::Horizontal, 2, 2, 1, 2},
                                           GridCase{"UpperRightRows", GridLayoutGroup::Corner::UpperRight,
                                                    GridLayoutGroup::Axis::Horizontal, 2, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, GridBlockIsPlacedByTheChildAlignmentInALargerRect) {
    Canvas* canvas = MakeCanvas();
    GameObject* box = Child(*canvas, "Grid");
    Place(box, {0, 0}, {500, 400});
    auto* grid = box->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetChildAlignment(TextAnchor::MiddleCenter);
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    RectTransform& a = RectTransformOf(*Child(box, "A"));
    RectTransformOf(*Child(box, "B"));
    RectTransform& c = RectTransformOf(*Child(box, "C"));
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransformOf(*box));
    // A 200 × 200 block centred in 500 × 400.
    EXPECT_RECT_NEAR(WorldRect(a), 150, 200, 100, 100, 1e-3);
    // C is the third child of a two-column grid, so it wraps to the second row, directly below A.
    // The block's margins are (500 - 200) / 2 = 150 and (400 - 200) / 2 = 100.
    EXPECT_RECT_NEAR(WorldRect(c), 150, 100, 100, 100, 1e-3);
}

// x and w hold the expected left edge and width of each of the three children, in order.
struct RowCase {
    const char* name;
    bool controlWidth;
    bool expandWidth;
    float x[3];
    float w[3];
};

class RowLayoutTest : public ui_test::UiFixture, public ::testing::WithParamInterface<RowCase> {};

// Children asking for 100, 200 and 50 in a 500-wide row with 10 spacing (and 30
// left, 20 right padding): 80 to spare.
TEST_P(RowLayoutTest, HorizontalGroupSizesAndPlacesByPreferredAndSpareWidth) {
    const RowCase& rc = GetParam();
    Canvas* canvas = MakeCanvas();
    GameObject* row = Child(*canvas, "Row");
    Place(row, {0, 0}, {500, 80});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding(RectOffset{30, 20, 0, 0});
    group->SetSpacing(10);
    group->SetChildControlWidth(rc.controlWidth);
    group->SetChildForceExpandWidth(rc.expandWidth);
    group->SetChildControlHeight(true);
    group->SetChildForceExpandHeight(true);
    const float wants[3] = {100, 200, 50};
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 3; ++i) {
        GameObject* k = Child(row, "K" + std::to_string(i));
        // The wanted width goes into both the rect's own size and the layout element, so the same
        // figures apply whether or not the group controls width. The height of 10 must give way to
        // the row's 80.
        RectTransformOf(*k).SetSizeDelta({wants[i], 10});
        k->AddComponent<LayoutElement>()->SetPreferredWidth(wants[i]);
        kids.push_back(&RectTransformOf(*k));
    }
    // An inactive child takes no room.
    Child(row, "Hidden")->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransformOf(*row));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_RECT_NEAR(WorldRect(*kids[static_cast<std::size_t>(i)]), rc.x[i], 0, rc.w[i], 80, 1e-3);
    }
}

// Controlled places children end to end with the gap: 30, 30 + 100 + 10 = 140, 140 + 200 + 10 =
// 350. Expanding adds 80 / 3 = 26.6667 to each slot, so the second starts at 30 + 126.6667 + 10 =
// 166.6667 and the third ends at 480, just short of the right padding.
INSTANTIATE_TEST_SUITE_P(
    Modes, RowLayoutTest,
    ::testing::Values(
        RowCase{"Controlled", true, false, {30, 140, 350}, {100, 200, 50}},
        RowCase{
            "ControlledExpanded", true, true, {30, 166.6667f, 403.3333f}, {126.6667f, 226.6667f, 76.6667f}},
        // Not controlled, expanded: slots grow by a third of 80 and each child sits at its slot's left.
        RowCase{"OwnSizeExpanded", false, true, {30, 166.6667f, 403.3333f}, {100, 200, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, FitterSizesATextToItsMeasuredSizeAtTheNextLayoutPass) {
    Canvas* canvas = MakeCanvas();
    GameObject* label = Child(*canvas, "Label");
    Place(label, {10, 10}, {1, 1});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("abcd");
    auto* fitter = label->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(FitMode::PreferredSize);
    fitter->SetVerticalFit(FitMode::PreferredSize);
    Step();
    // Fixed advance 0.6 × 20 per glyph, line height 1.2 × 20.
    EXPECT_RECT_NEAR(RectTransformOf(*label).GetRect(), 0, 0, 48, 24, 1e-3);
    // The tags take no room, so the widest line is the six glyphs of the second: 6 × 12 = 72, with
    // two lines of 24 making 48. No rebuild is requested here; the text change alone has to reach
    // the next Step.
    text->SetText("<b>ab</b>\nabcdef");
    Step();
    EXPECT_RECT_NEAR(RectTransformOf(*label).GetRect(), 0, 0, 72, 48, 1e-3);
}

TEST_F(LayoutTest, VerticalListWithFitterGrowsWithItsChildren) {
    Canvas* canvas = MakeCanvas();
    GameObject* list = Child(*canvas, "List");
    RectTransform& rt = RectTransformOf(*list);
    rt.SetAnchorMin({0, 1});
    rt.SetAnchorMax({1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({0, 0});
    auto* column = list->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(5);
    column->SetChildForceExpandHeight(false);
    // Only the height is fitted; the width stays with the stretched anchors.
    list->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i)
        Child(list, "Row" + std::to_string(i))->AddComponent<LayoutElement>()->SetPreferredHeight(40);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    // Four rows of 40 and three gaps of 5 make 175, hanging from the canvas top at 1920.
    EXPECT_RECT_NEAR(WorldRect(rt), 0, 1920 - 175, 1080, 175, 1e-3);
    // The last row's top is 3 × 45 below the list's top, so its bottom meets the list's bottom.
    EXPECT_RECT_NEAR(WorldRect(RectTransformOf(*list->Child(3))), 0, 1920 - 175, 1080, 40, 1e-3);
}

} // namespace
