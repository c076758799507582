/*
 * Checks two helpers that look for components of one type from a starting component downwards. One
 * collects the active matches in order; the other fills a reference only when it holds no live
 * component. Both run on the small tree built before each test, whose root carries both the
 * starting component and a match.
 */
#include "game/base/ChildComponents.h"

#include "engine/core/Kernel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// The type searched for; Searcher mostly serves as the place a search starts from.
class Marker : public engine::Behaviour {};
class Searcher : public engine::Behaviour {};

class ChildComponentsTest : public testing_support::EngineFixture {
protected:
    // root (Searcher, Marker)
    //   a (Marker)
    //     a1 (Marker)
    //   hidden, inactive (Marker)
    //   b (Marker, Marker)
    void SetUp() override {
        root = engine::GameObject::Create("root");
        searcher = root->AddComponent<Searcher>();
        onRoot = root->AddComponent<Marker>();
        auto* a = engine::GameObject::Create("a", &root->GetTransform());
        onA = a->AddComponent<Marker>();
        onA1 = engine::GameObject::Create("a1", &a->GetTransform())->AddComponent<Marker>();
        auto* hidden = engine::GameObject::Create("hidden", &root->GetTransform());
        hidden->AddComponent<Marker>();
        hidden->SetActive(false);
        auto* b = engine::GameObject::Create("b", &root->GetTransform());
        onB1 = b->AddComponent<Marker>();
        onB2 = b->AddComponent<Marker>();
    }

    engine::GameObject* root = nullptr;
    Searcher* searcher = nullptr;
    Marker *onRoot = nullptr, *onA = nullptr, *onA1 = nullptr, *onB1 = nullptr, *onB2 = nullptr;
};

TEST_F(ChildComponentsTest, CollectsActiveComponentsInSearchOrder) {
    // The starting object comes first, then each child with its own children before the next
    // sibling, so onA1 precedes onB1. The marker under the inactive object is left out.
    EXPECT_EQ(game::CollectChildComponents<Marker>(*searcher),
              (std::vector<Marker*>{onRoot, onA, onA1, onB1, onB2}));

    auto* lone = engine::GameObject::Create("lone")->AddComponent<Searcher>();
    EXPECT_TRUE(game::CollectChildComponents<Marker>(*lone).empty());

    // An inactive root makes everything below it inactive too, so no marker is left to find.
    root->SetActive(false);
    EXPECT_TRUE(game::CollectChildComponents<Marker>(*searcher).empty());
}

TEST_F(ChildComponentsTest, FindOnceKeepsALiveComponentAndSearchesAgainAfterItWasDestroyed) {
    engine::Ref<Marker> field;
    game::FindChildComponentOnce(*searcher, field);
    EXPECT_EQ(field.Get(), onRoot);

    engine::Ref<Marker> preset = onB2;
    game::FindChildComponentOnce(*searcher, preset);
    EXPECT_EQ(preset.Get(), onB2) << "a live component is left alone";

    engine::Object::Destroy(onRoot);
    // Destruction takes effect during the step, after which the reference reads as empty.
    Step();
    ASSERT_FALSE(field);
    game::FindChildComponentOnce(*searcher, field);
    EXPECT_EQ(field.Get(), onA);

    engine::Ref<Searcher> none;
    auto* lone = engine::GameObject::Create("lone")->AddComponent<Marker>();
    game::FindChildComponentOnce(*lone, none);
    EXPECT_FALSE(none);
}

} // namespace
