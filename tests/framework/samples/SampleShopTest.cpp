/*
 * Opens the sample shop scene and checks its pages through the presenter: how entries are laid out
 * and locked, how the choice behaves, and how a tab brings in another page. The constructor opens
 * the scene and runs two frames before a test reads anything. Tests pick a page by index, then an
 * entry on it by id, and tap it with injected pointer events. A tap runs one frame, so a slide
 * needs further steps to end.
 */
#include "framework/samples/SampleShop.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/framework/samples/SampleFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using framework::SampleShopPresenter;
using framework::ShopItem;

namespace {

class SampleShopTest : public sample_testing::SampleFixture {
protected:
    SampleShopTest() {
        Open(framework::SampleSceneNames::Shop);
        Step(2);
        presenter = Object::FindFirstObjectByType<SampleShopPresenter>();
    }
    framework::ItemDisplayView* Page(int i) const {
        return presenter->_tabViewController->Pages().at(i).Get();
    }
    static std::vector<ShopItem*> Items(const framework::ItemDisplayView* page) {
        return page->Content()->GetComponentsInChildren<ShopItem>(true);
    }
    // The page is part of the lookup because ids repeat: 102 is on page 0 and on page 2. An id the
    // page lacks gives null, so callers pass ids known to be there.
    static ShopItem* Item(const framework::ItemDisplayView* page, int id) {
        for (auto* item : Items(page))
            if (item->ItemId() == id) return item;
        return nullptr;
    }

    SampleShopPresenter* presenter = nullptr;
};

TEST_F(SampleShopTest, TheFirstPageHoldsTenEntriesInRowsOfThreeWithOnlyTheUnlockedOnesOpen) {
    ASSERT_NE(presenter, nullptr);
    const Transform& content = Page(0)->Content()->GetTransform();
    // Ten entries in rows of three make 3 + 3 + 3 + 1, so the last row is short and is not padded.
    ASSERT_EQ(content.ChildCount(), 4);
    std::vector<int> rowSizes;
    for (int r = 0; r < content.ChildCount(); ++r) {
        EXPECT_EQ(content.GetChild(r)->GetGameObject().Name(), SampleShopPresenter::RowName);
        rowSizes.push_back(content.GetChild(r)->ChildCount());
    }
    EXPECT_EQ(rowSizes, (std::vector<int>{3, 3, 3, 1}));

    std::vector<int> ids, open, on;
    for (auto* item : Items(Page(0))) {
        ids.push_back(item->ItemId());
        if (item->_itemToggle->Interactable()) open.push_back(item->ItemId());
        EXPECT_EQ(item->_lockImage->Enabled(), !item->_itemToggle->Interactable());
        if (item->_itemToggle->IsOn()) on.push_back(item->ItemId());
    }
    EXPECT_EQ(ids, (std::vector<int>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110}));
    EXPECT_EQ(open, (std::vector<int>{102, 105, 110}));
    EXPECT_EQ(on, (std::vector<int>{102}));
    // The other pages are filled only when first shown.
    EXPECT_TRUE(Items(Page(1)).empty());
}

TEST_F(SampleShopTest, EntriesOfAPageExcludeEachOtherAndALockedEntryCannotBeChosen) {
    TapOn(Item(Page(0), 105)->GetGameObject());
    EXPECT_TRUE(Item(Page(0), 105)->_itemToggle->IsOn());
    EXPECT_FALSE(Item(Page(0), 102)->_itemToggle->IsOn());

    // 103 is locked, so the tap changes nothing: it neither turns on nor clears the choice of 105.
    TapOn(Item(Page(0), 103)->GetGameObject());
    EXPECT_FALSE(Item(Page(0), 103)->_itemToggle->IsOn());
    EXPECT_TRUE(Item(Page(0), 105)->_itemToggle->IsOn());
}

TEST_F(SampleShopTest, ChoosingATabSlidesItsPageInAndFillsIt) {
    auto& tabs = presenter->_tabViewController->_tabGroup->GetGameObject();
    TapOn(tabs.GetTransform().GetChild(2)->GetGameObject());
    EXPECT_TRUE(Page(2)->GetGameObject().ActiveSelf());
    EXPECT_GT(Page(2)->GetTransform().LocalPosition().x, 0); // comes in from the right
    // 40 frames at 64 a second are 0.625 s, long enough for the slide to end and the old page to
    // be switched off.
    Step(40);
    EXPECT_FALSE(Page(0)->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Page(2)->GetTransform().LocalPosition().x, 0);
    EXPECT_EQ(Items(Page(2)).size(), 10u);
    EXPECT_TRUE(Item(Page(2), 102)->_itemToggle->IsOn());
    EXPECT_TRUE(Item(Page(0), 102)->_itemToggle->IsOn()); // each page has its own group
}

} // namespace
