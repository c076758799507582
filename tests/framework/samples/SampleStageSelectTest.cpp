/*
 * Opens the stage select scene and checks its two pages: page 0 with one stage group and its
 * progress, and page 1 with the stages themselves. The group's button slides from the first to the
 * second, while a tab goes back without a slide. The constructor opens the scene and runs two
 * frames before looking up the presenter, through which the tests reach the pages and tabs. Both
 * pages are told apart by their active state, and a slide by the page's local x.
 */
#include "framework/samples/SampleStageSelect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/framework/samples/SampleFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using framework::SampleStageSelectPresenter;
using framework::StageGroup;
using framework::StageIcon;

namespace {

class SampleStageSelectTest : public sample_testing::SampleFixture {
protected:
    SampleStageSelectTest() {
        Open(framework::SampleSceneNames::StageSelect);
        Step(2);
        presenter = Object::FindFirstObjectByType<SampleStageSelectPresenter>();
    }
    framework::ItemDisplayView* Page(int i) const {
        return presenter->_tabViewController->Pages().at(i).Get();
    }
    StageGroup* Group() const { return Page(0)->Content()->GetComponentInChildren<StageGroup>(true); }

    SampleStageSelectPresenter* presenter = nullptr;
};

TEST_F(SampleStageSelectTest, TheGroupPageShowsOneGroupWithItsProgress) {
    ASSERT_NE(presenter, nullptr);
    EXPECT_EQ(Page(0)->Content()->GetTransform().ChildCount(), 1);
    auto* group = Group();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->StageGroupText(), SampleStageSelectPresenter::GroupTitle);
    EXPECT_EQ(group->_slider->MaxValue(), 10);
    EXPECT_EQ(group->_slider->Value(), 4);
    EXPECT_EQ(group->_sliderText->GetText(), "4 / 10");
    EXPECT_FALSE(Page(1)->GetGameObject().ActiveSelf());
}

TEST_F(SampleStageSelectTest, TheGroupsButtonSlidesToThirtyStagesInEightRowsOfFour) {
    TapOn(Group()->Button()->GetGameObject());
    EXPECT_TRUE(Page(1)->GetGameObject().ActiveSelf());
    EXPECT_GT(Page(1)->GetTransform().LocalPosition().x, 0); // from the right
    Step(40);
    EXPECT_FALSE(Page(0)->GetGameObject().ActiveSelf());

    const Transform& content = Page(1)->Content()->GetTransform();
    // Thirty stages in rows of four need eight rows, or 32 cells, so two cells are left for
    // spacers.
    ASSERT_EQ(content.ChildCount(), 8);
    std::vector<std::string> numbers;
    // Spacers carry no StageIcon, so the 32 cells yield only 30 numbers, in the order of the rows.
    for (auto* icon : Page(1)->Content()->GetComponentsInChildren<StageIcon>(true))
        numbers.push_back(icon->StageId());
    // Stops the test before the loop below indexes 30 elements of a shorter list.
    ASSERT_EQ(numbers.size(), 30u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(numbers[i], std::to_string(i + 1));
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(content.GetChild(r)->ChildCount(), 4);

    // The eighth row: stages 29 and 30, then two spacers of an icon's size.
    const Transform& last = *content.GetChild(7);
    ASSERT_EQ(last.ChildCount(), 4);
    EXPECT_EQ(last.GetChild(1)->GetGameObject().GetComponent<StageIcon>()->StageId(), "30");
    const Vector2 iconSize = RectTransformOf(last.GetChild(0)->GetGameObject()).SizeDelta();
    for (int k = 2; k < 4; ++k) {
        const auto& spacer = last.GetChild(k)->GetGameObject();
        EXPECT_EQ(spacer.Name(), SampleStageSelectPresenter::SpacerName);
        EXPECT_EQ(spacer.GetComponent<StageIcon>(), nullptr);
        EXPECT_EQ(RectTransformOf(spacer).SizeDelta(), iconSize);
    }
    // The four cells of the last row line up under those of the rows above.
    const auto cellX = [](const Transform& t) { return t.Position().x; };
    // The cells compared are the second spacer and the icon of stage 4; half a unit of difference
    // is allowed.
    EXPECT_NEAR(cellX(*last.GetChild(3)), cellX(*content.GetChild(0)->GetChild(3)), 0.5f);
}

TEST_F(SampleStageSelectTest, AnyTabShowsTheGroupPageAtOnce) {
    // Called directly to reach the stage page without tapping the group's button; 40 frames let
    // the slide end.
    presenter->ShowStageList();
    Step(40);
    ASSERT_TRUE(Page(1)->GetGameObject().ActiveSelf());
    auto& tabs = presenter->_tabViewController->_tabGroup->GetGameObject();
    // The second tab leads to page 0, not page 1, so a tab's index does not choose the page here.
    // TapOn runs a single frame, so a position of 0 right after it shows that the page did not
    // slide in.
    TapOn(tabs.GetTransform().GetChild(1)->GetGameObject());
    EXPECT_TRUE(Page(0)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Page(1)->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Page(0)->GetTransform().LocalPosition().x, 0);
    // The group page was built once.
    EXPECT_EQ(Page(0)->Content()->GetTransform().ChildCount(), 1);
}

} // namespace
