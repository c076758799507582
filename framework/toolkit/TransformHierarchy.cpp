/*
 * Every entry point first turns its argument into a Transform or GameObject reference through a
 * null-checking helper, then asks the engine for the actual work. The component overloads reach
 * the same transform or object and mostly hand over to the game object form, so the behaviour sits
 * in one place. Layer calls resolve the name and check the number before the first object is
 * written. DestroyChildren works from the list that GetChildren builds, and no state is kept here
 * between calls.
 */
#include "framework/toolkit/TransformHierarchy.h"

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"

#include <string>

namespace framework::TransformExtensions {

namespace {

// Valid layers are 0 to 31. The message in CheckLayer spells out the upper bound as text, so the
// two have to change together.
constexpr int kLayerCount = 32;

engine::Transform& TransformOf(const engine::GameObject* object) {
    return engine::Deref(object, "TransformExtensions: object").GetTransform();
}
engine::Transform& TransformOf(const engine::Component* component) {
    return engine::Deref(component, "TransformExtensions: component").GetTransform();
}
engine::GameObject& ObjectOf(engine::Component* component) {
    return engine::Deref(component, "TransformExtensions: component").GetGameObject();
}

// A negative number from the engine stands for an unknown name. It is turned into an exception
// here, so that it never reaches an object as a layer.
int LayerNumber(std::string_view layerName) {
    const int layer = engine::LayerMask::NameToLayer(layerName);
    if (layer < 0)
        throw engine::ArgumentError("TransformExtensions: no layer is named '" + std::string(layerName) +
                                    "'");
    return layer;
}

// Lets 0 and 31 through; -1 and 32 throw.
void CheckLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount)
        throw engine::ArgumentOutOfRangeError("TransformExtensions: layer " + std::to_string(layer) +
                                              " is outside 0..31");
}

// Writes the object before going down to its children: a root with children A and B, where A has a
// child A1, is set in the order root, A, A1, B. The recursion is as deep as the hierarchy. The
// layer is not checked here, so callers must pass a valid one.
void SetLayerTree(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (int i = 0; i < object.ChildCount(); ++i)
        SetLayerTree(*object.Child(i), layer);
}

} // namespace

// Both ends are dereferenced, so a null parent is an error and not a way to detach the child to
// the top of the hierarchy. The other three overloads keep the same rule.
void SetParent(engine::GameObject* child, engine::GameObject* parent, bool worldPositionStays) {
    TransformOf(child).SetParent(&TransformOf(parent), worldPositionStays);
}
void SetParent(engine::GameObject* child, engine::Component* parent, bool worldPositionStays) {
    TransformOf(child).SetParent(&TransformOf(parent), worldPositionStays);
}
void SetParent(engine::Component* child, engine::GameObject* parent, bool worldPositionStays) {
    TransformOf(child).SetParent(&TransformOf(parent), worldPositionStays);
}
void SetParent(engine::Component* child, engine::Component* parent, bool worldPositionStays) {
    TransformOf(child).SetParent(&TransformOf(parent), worldPositionStays);
}

bool HasChildren(const engine::GameObject* object) {
    return TransformOf(object).ChildCount() > 0;
}
bool HasChildren(const engine::Component* component) {
    return TransformOf(component).ChildCount() > 0;
}
bool HasParent(const engine::GameObject* object) {
    return TransformOf(object).Parent() != nullptr;
}
bool HasParent(const engine::Component* component) {
    return TransformOf(component).Parent() != nullptr;
}

// The index goes unchecked to the engine's GetChild, which does the range check; a null child is
// passed on as null.
engine::GameObject* GetChildObject(const engine::GameObject* object, int index) {
    engine::Transform* child = TransformOf(object).GetChild(index);
    return child != nullptr ? &child->GetGameObject() : nullptr;
}
engine::GameObject* GetChildObject(const engine::Component* component, int index) {
    return GetChildObject(&TransformOf(component).GetGameObject(), index);
}

engine::GameObject* GetParentObject(const engine::GameObject* object) {
    engine::Transform* parent = TransformOf(object).Parent();
    return parent != nullptr ? &parent->GetGameObject() : nullptr;
}
engine::GameObject* GetParentObject(const engine::Component* component) {
    return GetParentObject(&TransformOf(component).GetGameObject());
}

engine::GameObject* GetRootObject(const engine::GameObject* object) {
    engine::Transform* root = TransformOf(object).Root();
    return root != nullptr ? &root->GetGameObject() : nullptr;
}
engine::GameObject* GetRootObject(const engine::Component* component) {
    return GetRootObject(&TransformOf(component).GetGameObject());
}

void SetLayer(engine::GameObject* object, std::string_view layerName) {
    // The object is checked before the name is looked up, so a null object is the error reported
    // even if the name is unknown too.
    engine::GameObject& target = engine::Deref(object, "TransformExtensions: object");
    target.SetLayer(LayerNumber(layerName));
}
void SetLayer(engine::Component* component, std::string_view layerName) {
    SetLayer(&ObjectOf(component), layerName);
}

void SetLayerRecursively(engine::GameObject* object, int layer) {
    engine::GameObject& root = engine::Deref(object, "TransformExtensions: object");
    // One check covers the whole tree, because SetLayerTree hands the same number to each object
    // below.
    CheckLayer(layer);
    SetLayerTree(root, layer);
}
void SetLayerRecursively(engine::Component* component, int layer) {
    SetLayerRecursively(&ObjectOf(component), layer);
}
void SetLayerRecursively(engine::GameObject* object, std::string_view layerName) {
    // The result is dropped on purpose: without this line LayerNumber would run first, and an
    // unknown name would hide a null object.
    engine::Deref(object, "TransformExtensions: object");
    SetLayerRecursively(object, LayerNumber(layerName)); // the name is looked up once
}
void SetLayerRecursively(engine::Component* component, std::string_view layerName) {
    SetLayerRecursively(&ObjectOf(component), layerName);
}

std::vector<engine::Transform*> GetChildren(const engine::Transform* transform) {
    const engine::Transform& parent = engine::Deref(transform, "TransformExtensions: transform");
    std::vector<engine::Transform*> children;
    children.reserve(static_cast<std::size_t>(parent.ChildCount()));
    for (int i = 0; i < parent.ChildCount(); ++i)
        children.push_back(parent.GetChild(i));
    return children;
}

// Walks a separate list, so the loop does not depend on the parent's own child list staying the
// same. Destruction waits for the end of the frame, so the objects still exist when this returns.
void DestroyChildren(const engine::Transform* transform) {
    for (engine::Transform* child : GetChildren(transform))
        engine::Object::Destroy(&child->GetGameObject());
}

// Starts with the transform's own name and puts each ancestor in front: "Hand", then "Arm/Hand",
// then "Body/Arm/Hand". A root gives just its name, with no separator.
std::string GetPath(const engine::Transform* transform) {
    const engine::Transform& self = engine::Deref(transform, "TransformExtensions: transform");
    std::string path = self.GetGameObject().Name();
    for (const engine::Transform* ancestor = self.Parent(); ancestor != nullptr;
         ancestor = ancestor->Parent())
        path = ancestor->GetGameObject().Name() + std::string(kPathSeparator) + path;
    return path;
}

} // namespace framework::TransformExtensions
