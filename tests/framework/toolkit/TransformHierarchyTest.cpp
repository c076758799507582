/*
 * Checks the helpers that reparent objects, query and walk the hierarchy, destroy children and set
 * layers. Most helpers accept a game object or a component, and the tests run both forms over the
 * same small trees. The first fixture builds parents with rotation, scale and offset, so that
 * local and world placement differ clearly; the second builds a four-object tree and reads all its
 * layers at once. Destroying children takes effect only after a frame step.
 */
#include "framework/toolkit/TransformHierarchy.h"

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "tests/framework/toolkit/TransformTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
namespace tx = framework::TransformExtensions;
using toolkit_test::ExpectNear;
using toolkit_test::ExpectSameRotation;

namespace {

// An empty component, used just to call the overloads that take a component in place of its
// object.
class Marker : public Behaviour {};

class TransformHierarchyTest : public toolkit_test::TransformTest {
protected:
    // Two levels of rotated, uniformly scaled and moved parents, and a placed child at the root.
    TransformHierarchyTest() {
        // The scales are uniform on purpose: under rotated parents, a uniform scale multiplies
        // through exactly. The inner object's world scale is therefore 2 * 3 = 6 on each axis.
        outer = Make("Outer");
        T(outer)->SetPosition({3, -2, 5});
        T(outer)->SetRotation(Quaternion::Euler(10, 40, 25));
        T(outer)->SetLocalScale({2, 2, 2});
        inner = Make("Inner", outer);
        T(inner)->SetLocalPosition({1, 4, -3});
        T(inner)->SetLocalRotation(Quaternion::Euler(-30, 15, 70));
        T(inner)->SetLocalScale({3, 3, 3});
        // Made without a parent, so its local and world placement agree until a test attaches it.
        child = Make("Child");
        T(child)->SetLocalPosition({7, 1, 2});
        T(child)->SetLocalRotation(Quaternion::Euler(5, 80, -20));
        T(child)->SetLocalScale({1.5f, 1.5f, 1.5f});
    }
    GameObject* outer = nullptr;
    GameObject* inner = nullptr;
    GameObject* child = nullptr;
};

// The four object/component combinations of the parent call, with and without the flag.
enum class Form { ObjectObject, ObjectComponent, ComponentObject, ComponentComponent };

// Calls the overload that the form names. An empty flag leaves the argument out, so the overload's
// own default is tested too and not just the two explicit values.
void Reparent(Form form, GameObject* c, GameObject* p, std::optional<bool> stays) {
    // Each call adds one more Marker to both objects. The shared parent collects them over the
    // passes, which does no harm because nothing here counts them.
    Component* cc = c->AddComponent<Marker>();
    Component* pc = p->AddComponent<Marker>();
    switch (form) {
    case Form::ObjectObject:
        stays ? tx::SetParent(c, p, *stays) : tx::SetParent(c, p);
        break;
    case Form::ObjectComponent:
        stays ? tx::SetParent(c, pc, *stays) : tx::SetParent(c, pc);
        break;
    case Form::ComponentObject:
        stays ? tx::SetParent(cc, p, *stays) : tx::SetParent(cc, p);
        break;
    case Form::ComponentComponent:
        stays ? tx::SetParent(cc, pc, *stays) : tx::SetParent(cc, pc);
        break;
    }
}

TEST_F(TransformHierarchyTest, EveryParentFormKeepsTheWorldPlacementUnlessToldToKeepTheLocalOne) {
    for (Form form :
         {Form::ObjectObject, Form::ObjectComponent, Form::ComponentObject, Form::ComponentComponent}) {
        for (std::optional<bool> stays :
             {std::optional<bool>(), std::optional<bool>(true), std::optional<bool>(false)}) {
            SCOPED_TRACE(testing::Message() << "form " << static_cast<int>(form) << ", flag "
                                            << (stays ? (*stays ? "true" : "false") : "none"));
            // A fresh object for each pass, at the same placement, so that no pass starts from the
            // result of an earlier one.
            GameObject* c = Make("C");
            T(c)->SetLocalPosition({7, 1, 2});
            T(c)->SetLocalRotation(Quaternion::Euler(5, 80, -20));
            T(c)->SetLocalScale({1.5f, 1.5f, 1.5f});
            // Both placements are recorded before the call, since only one of them may survive it.
            const Vector3 worldPos = T(c)->Position();
            const Quaternion worldRot = T(c)->Rotation();
            const Vector3 worldScale = T(c)->LossyScale();
            const Vector3 localPos = T(c)->LocalPosition();
            const Quaternion localRot = T(c)->LocalRotation();
            const Vector3 localScale = T(c)->LocalScale();

            Reparent(form, c, inner, stays);

            ASSERT_EQ(T(c)->Parent(), T(inner));
            // No flag counts as true. Keeping the world scale of 1.5 under a parent of world scale
            // 6 forces the local scale to 0.25, while keeping the local scale makes the world
            // scale 9.
            if (stays.value_or(true)) {
                ExpectNear(T(c)->Position(), worldPos);
                ExpectSameRotation(T(c)->Rotation(), worldRot);
                ExpectNear(T(c)->LossyScale(), worldScale);
                EXPECT_GT((T(c)->LocalPosition() - localPos).Magnitude(),
                          1.0f); // it really moved in local terms
            } else {
                // Exact comparison is right here: the local values must be left alone, not
                // computed back from the world placement.
                EXPECT_EQ(T(c)->LocalPosition(), localPos);
                EXPECT_EQ(T(c)->LocalRotation(), localRot);
                EXPECT_EQ(T(c)->LocalScale(), localScale);
                // The world placement follows the parents: the local placement seen through both of them.
                ExpectNear(T(c)->Position(), T(inner)->TransformPoint(localPos));
                ExpectSameRotation(T(c)->Rotation(), T(inner)->Rotation() * localRot);
                ExpectNear(T(c)->LossyScale(), Vector3::Scale(T(inner)->LossyScale(), localScale));
            }
            // Removed at once and not at the end of the frame, so the shared parent has no
            // leftover child in the next pass.
            Object::DestroyImmediate(c);
        }
    }
}

TEST_F(TransformHierarchyTest, NullArgumentsRaiseANullReferenceError) {
    // Typed null pointers choose the object or the component overload; a bare nullptr would fit
    // both and not compile.
    GameObject* none = nullptr;
    Component* noComponent = nullptr;
    EXPECT_THROW(tx::SetParent(child, none), NullReferenceError);
    EXPECT_THROW(tx::SetParent(noComponent, outer), NullReferenceError);
    EXPECT_THROW((void)tx::HasChildren(none), NullReferenceError);
    EXPECT_THROW((void)tx::GetChildObject(noComponent, 0), NullReferenceError);
    EXPECT_THROW((void)tx::GetPath(nullptr), NullReferenceError);
    // The refused calls must not have attached the child anywhere.
    EXPECT_EQ(T(child)->Parent(), nullptr);
}

TEST_F(TransformHierarchyTest, QueriesAnswerForObjectsAndComponentsAlike) {
    GameObject* leaf = Make("Leaf", inner);
    Component* leafMark = leaf->AddComponent<Marker>();
    Component* outerMark = outer->AddComponent<Marker>();

    EXPECT_TRUE(tx::HasChildren(outer));
    EXPECT_TRUE(tx::HasChildren(outerMark));
    EXPECT_FALSE(tx::HasChildren(leaf));
    EXPECT_FALSE(tx::HasChildren(leafMark));
    EXPECT_TRUE(tx::HasParent(leaf));
    EXPECT_TRUE(tx::HasParent(leafMark));
    EXPECT_FALSE(tx::HasParent(outer));
    EXPECT_FALSE(tx::HasParent(outerMark));

    EXPECT_EQ(tx::GetParentObject(leaf), inner);
    EXPECT_EQ(tx::GetParentObject(leafMark), inner);
    // A root has no parent object, so the answer is null and not an error, whereas the root query
    // below returns the object itself.
    EXPECT_EQ(tx::GetParentObject(outer), nullptr);
    EXPECT_EQ(tx::GetRootObject(leaf), outer);
    EXPECT_EQ(tx::GetRootObject(leafMark), outer);
    EXPECT_EQ(tx::GetRootObject(outer), outer);
    EXPECT_EQ(tx::GetRootObject(outerMark), outer);

    // Created after Leaf, so it takes index 1; a Transform also works as the component argument.
    GameObject* second = Make("Second", inner);
    EXPECT_EQ(tx::GetChildObject(inner, 0), leaf);
    EXPECT_EQ(tx::GetChildObject(T(inner), 1), second);
    // Two children make 0 and 1 the valid indices, and the calls here test the first value outside
    // at either end.
    EXPECT_THROW((void)tx::GetChildObject(inner, 2), IndexOutOfRangeError);
    EXPECT_THROW((void)tx::GetChildObject(inner, -1), IndexOutOfRangeError);
}

TEST_F(TransformHierarchyTest, PathsRunFromTheRootDown) {
    GameObject* leaf = Make("Leaf", inner);
    EXPECT_EQ(tx::GetPath(T(outer)), "Outer");
    EXPECT_EQ(tx::GetPath(T(inner)), "Outer/Inner");
    // Names are joined by a slash with none in front, and the object's own name comes last.
    EXPECT_EQ(tx::GetPath(T(leaf)), "Outer/Inner/Leaf");
}

TEST_F(TransformHierarchyTest, ChildListsAreInChildOrderAndDestroyChildrenTakesThemAtTheEndOfTheFrame) {
    GameObject* a = Make("A", child);
    GameObject* b = Make("B", child);
    GameObject* c = Make("C", child);
    // One level deeper, so it must not show up in the list of direct children.
    Make("Grandchild", b);
    const std::vector<Transform*> expected = {T(a), T(b), T(c)};
    EXPECT_EQ(tx::GetChildren(T(child)), expected);
    EXPECT_TRUE(tx::GetChildren(T(a)).empty());

    // These references turn false once their object is destroyed, so they can be tested after the
    // step, when the raw pointers a, b and c must no longer be used.
    Ref<GameObject> ra(a), rb(b), rc(c), self(child);
    tx::DestroyChildren(T(child));
    EXPECT_TRUE(ra); // deferred
    Step();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_FALSE(rc);
    // Only the children go; the object they hung from stays alive, with a child count of zero.
    EXPECT_TRUE(self);
    EXPECT_EQ(T(child)->ChildCount(), 0);
}

class TransformLayerTest : public toolkit_test::TransformTest {
protected:
    TransformLayerTest() {
        // Name lookups need a registered name, so layer 9 gets one before any test uses it.
        Physics::SetLayerName(9, "DirtyObject");
        root = Make("Root");
        a = Make("A", root);
        b = Make("B", root);
        grandchild = Make("Grandchild", a);
    }
    // The order is root, a, b, grandchild. The grandchild hangs under a, so a change to that
    // branch shows at the second and fourth places.
    std::vector<int> Layers() const { return {root->Layer(), a->Layer(), b->Layer(), grandchild->Layer()}; }
    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* grandchild = nullptr;
};

TEST_F(TransformLayerTest, RecursiveLayersReachEveryDescendantByNumberAndByName) {
    tx::SetLayerRecursively(root, 5);
    EXPECT_EQ(Layers(), (std::vector<int>{5, 5, 5, 5}));
    // Starting from a component on a, the change covers a and its grandchild, while root and b
    // keep 5.
    tx::SetLayerRecursively(a->AddComponent<Marker>(), "DirtyObject");
    EXPECT_EQ(Layers(), (std::vector<int>{5, 9, 5, 9}));
    // Puts the whole tree back to 0, so the next call shows that a leaf such as b changes nothing
    // but itself.
    tx::SetLayerRecursively(root->AddComponent<Marker>(), 0);
    tx::SetLayerRecursively(b, "DirtyObject");
    EXPECT_EQ(Layers(), (std::vector<int>{0, 0, 9, 0}));
}

TEST_F(TransformLayerTest, SetLayerChangesOnlyTheOneObject) {
    tx::SetLayer(root, "DirtyObject");
    EXPECT_EQ(Layers(), (std::vector<int>{9, 0, 0, 0}));
    // The grandchild gets layer 0 by name and must still have it after its parent a moves to 9 on
    // the next line.
    tx::SetLayer(grandchild->AddComponent<Marker>(), "Default");
    tx::SetLayer(a->AddComponent<Marker>(), "DirtyObject");
    EXPECT_EQ(Layers(), (std::vector<int>{9, 9, 0, 0}));
}

TEST_F(TransformLayerTest, AnUnknownNameOrALayerOutOfRangeChangesNothing) {
    // A starting layer other than 0 makes any partial change or reset by a refused call visible.
    tx::SetLayerRecursively(root, 3);
    EXPECT_THROW(tx::SetLayer(a, "NoSuchLayer"), ArgumentError);
    EXPECT_THROW(tx::SetLayerRecursively(root, "NoSuchLayer"), ArgumentError);
    // 32 and -1 lie just outside the valid layers 0 to 31, and the number must be refused before
    // any object in the tree changes.
    EXPECT_THROW(tx::SetLayerRecursively(root, 32), ArgumentOutOfRangeError);
    EXPECT_THROW(tx::SetLayerRecursively(root, -1), ArgumentOutOfRangeError);
    EXPECT_EQ(Layers(), (std::vector<int>{3, 3, 3, 3}));
}

} // namespace
