/*
 * Labels that fit themselves to their texts are built under one root, and their sizes are compared
 * before and after a layout rebuild. The rebuild takes either a list of fitters or the root alone,
 * and the new sizes must be readable right after the call, without stepping a frame.
 */
#include "game/common/LayoutUtil.h"

#include "engine/core/Kernel.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::ContentSizeFitter;
using engine::RectTransform;
using engine::Vector2;

// A reward view: a root with labels that size themselves to their texts.
class LayoutUtilTest : public testing_support::EngineFixture {
protected:
    LayoutUtilTest() : root(engine::RectTransformOf(*engine::CreateUIObject("reward"))) {}

    // Both axes use the preferred size, so the text and font size decide how large the label
    // becomes once a layout pass has run.
    ContentSizeFitter* Label(const char* name, const char* text) {
        auto* go = engine::CreateUIObject(name, &root);
        auto* label = go->AddComponent<engine::Text>();
        label->SetFontSize(20);
        label->SetText(text);
        auto* fitter = go->AddComponent<ContentSizeFitter>();
        fitter->SetHorizontalFit(engine::FitMode::PreferredSize);
        fitter->SetVerticalFit(engine::FitMode::PreferredSize);
        return fitter;
    }
    static Vector2 SizeOf(const ContentSizeFitter* fitter) {
        return engine::RectTransformOf(fitter->GetGameObject()).GetRect().Size();
    }

    RectTransform& root;
};

TEST_F(LayoutUtilTest, ListedFittersAreRebuiltAtOnceAndAnEmptyListDoesNothing) {
    ContentSizeFitter* money = Label("money", "abcd");
    ContentSizeFitter* gems = Label("gems", "ab");
    // Taken before a rebuild, this is the size the object was created with, not that of its text.
    const Vector2 unsized = SizeOf(money);

    game::LayoutUtil::RebuildLayouts(root, {});
    EXPECT_EQ(SizeOf(money), unsized);

    // The null comes first, so money is resized only if the rebuild skips it and goes on.
    const std::vector<ContentSizeFitter*> fitters{nullptr, money};
    game::LayoutUtil::RebuildLayouts(root, fitters);
    EXPECT_NE(SizeOf(money), unsized);
    // Four characters against two at the same font size give twice the width.
    EXPECT_NEAR(SizeOf(money).x, 2 * SizeOf(gems).x, 1e-3) << "without a frame in between";
}

TEST_F(LayoutUtilTest, TheRootAloneUsesTheFittersOfItsActiveDescendants) {
    ContentSizeFitter* money = Label("money", "abcd");
    ContentSizeFitter* hidden = Label("hidden", "abcdefgh");
    // An inactive label must keep its old size, although its longer text would need a different
    // one.
    hidden->GetGameObject().SetActive(false);
    const Vector2 unsized = SizeOf(hidden);

    game::LayoutUtil::RebuildLayouts(root);
    EXPECT_NE(SizeOf(money), unsized);
    EXPECT_EQ(SizeOf(hidden), unsized);
}

} // namespace
