// A derived transform hears of every change of its parent and of its place among its
// siblings, once, after the change, and of nothing else.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

class RecordingTransform final : public Transform {
public:
    // A snapshot taken during the hook. Reading the transform after the test's move could not tell
    // whether the hook ran before or after the change.
    struct Call {
        Transform* oldParent;
        Transform* parentThen;
        int indexThen;
    };
    std::vector<Call> calls;

protected:
    void OnHierarchyChanged(Transform* oldParent) override {
        calls.push_back(Call{oldParent, Parent(), GetSiblingIndex()});
    }
};

class TransformParentHookTest : public testing_support::EngineFixture {
protected:
    // The game object takes ownership of the transform, so the plain pointer is taken before the
    // move empties t. The returned reference is good only while that object lives.
    RecordingTransform& Make(const std::string& name, Transform* parent = nullptr) {
        auto t = std::make_unique<RecordingTransform>();
        RecordingTransform* raw = t.get();
        GameObject::CreateWithTransform(name, parent, std::move(t));
        return *raw;
    }
};

TEST_F(TransformParentHookTest, ReparentingReportsTheOldParentAfterTheMove) {
    Transform& a = GameObject::Create("A")->GetTransform();
    Transform& b = GameObject::Create("B")->GetTransform();
    RecordingTransform& t = Make("T", &a);
    EXPECT_TRUE(t.calls.empty()) << "creation under a parent is not a change of parent";

    t.SetParent(&b, false);
    ASSERT_EQ(t.calls.size(), 1u);
    EXPECT_EQ(t.calls[0].oldParent, &a);
    EXPECT_EQ(t.calls[0].parentThen, &b);

    // Moving to the scene root counts as a change of parent; null stands for the root here, and as
    // oldParent in the move back below.
    t.SetParent(nullptr, true);
    ASSERT_EQ(t.calls.size(), 2u);
    EXPECT_EQ(t.calls[1].oldParent, &b);
    EXPECT_EQ(t.calls[1].parentThen, nullptr);

    t.SetParent(&a);
    ASSERT_EQ(t.calls.size(), 3u);
    EXPECT_EQ(t.calls[2].oldParent, nullptr);
    EXPECT_EQ(t.calls[2].parentThen, &a);
}

TEST_F(TransformParentHookTest, NoChangeMeansNoCall) {
    Transform& a = GameObject::Create("A")->GetTransform();
    RecordingTransform& t = Make("T", &a);
    // Placed under t so that the third call below would make a cycle.
    RecordingTransform& child = Make("Child", &t);
    t.SetParent(&a);      // the same parent
    // t is the only child of A, so index 0 is where it already stands.
    t.SetSiblingIndex(0); // already first
    t.SetParent(&child);  // refused: its own descendant (logged)
    EXPECT_TRUE(log.Contains("descendant"));
    EXPECT_TRUE(t.calls.empty());
    EXPECT_TRUE(child.calls.empty()) << "only the moved transform hears of it";
}

TEST_F(TransformParentHookTest, ANewPlaceAmongTheSiblingsReportsTheSameParent) {
    Transform& a = GameObject::Create("A")->GetTransform();
    RecordingTransform& first = Make("First", &a);
    // Without siblings First would already be last, and moving it would change nothing.
    Make("Second", &a);
    Make("Third", &a);
    first.SetAsLastSibling();
    ASSERT_EQ(first.calls.size(), 1u);
    // Equal old and current parents mark a reorder, as opposed to a move to another parent.
    EXPECT_EQ(first.calls[0].oldParent, &a);
    EXPECT_EQ(first.calls[0].parentThen, &a);
    // First goes from index 0 to the end of three siblings, which is 2; the next call puts it
    // between Second and Third, at 1.
    EXPECT_EQ(first.calls[0].indexThen, 2);
    first.SetSiblingIndex(1);
    ASSERT_EQ(first.calls.size(), 2u);
    EXPECT_EQ(first.calls[1].indexThen, 1);
}

} // namespace
