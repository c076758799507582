#pragma once
// Scene-graph chores on objects and components: reparenting, hierarchy queries, layers, child lists
// and path names. Each object-level operation takes either a game object or a component (acting on
// the component's object). A null argument raises engine::NullReferenceError.

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class GameObject;
class Transform;
} // namespace engine

namespace framework::TransformExtensions {

// Between the names of GetPath.
inline constexpr std::string_view kPathSeparator = "/";

// Makes the parent's transform the parent of the child's. With worldPositionStays (the default) the
// child keeps its world position, rotation and scale; without, it keeps its local ones and its world
// placement follows the parent.
void SetParent(engine::GameObject* child, engine::GameObject* parent, bool worldPositionStays = true);
void SetParent(engine::GameObject* child, engine::Component* parent, bool worldPositionStays = true);
void SetParent(engine::Component* child, engine::GameObject* parent, bool worldPositionStays = true);
void SetParent(engine::Component* child, engine::Component* parent, bool worldPositionStays = true);

bool HasChildren(const engine::GameObject* object);
bool HasChildren(const engine::Component* component);
bool HasParent(const engine::GameObject* object);
bool HasParent(const engine::Component* component);
// The child's object at index; an index outside 0..count-1 raises engine::IndexOutOfRangeError.
engine::GameObject* GetChildObject(const engine::GameObject* object, int index);
engine::GameObject* GetChildObject(const engine::Component* component, int index);
// None at a root.
engine::GameObject* GetParentObject(const engine::GameObject* object);
engine::GameObject* GetParentObject(const engine::Component* component);
// The root of the hierarchy; the object itself at a root.
engine::GameObject* GetRootObject(const engine::GameObject* object);
engine::GameObject* GetRootObject(const engine::Component* component);

// The layer of this one object, by the engine's layer name. An unknown name raises
// engine::ArgumentError and changes nothing.
void SetLayer(engine::GameObject* object, std::string_view layerName);
void SetLayer(engine::Component* component, std::string_view layerName);
// The object, then each child in child order, each with its own children first (depth first). A
// layer outside 0..31 raises engine::ArgumentOutOfRangeError and an unknown name engine::ArgumentError,
// before anything changes.
void SetLayerRecursively(engine::GameObject* object, int layer);
void SetLayerRecursively(engine::Component* component, int layer);
void SetLayerRecursively(engine::GameObject* object, std::string_view layerName);
void SetLayerRecursively(engine::Component* component, std::string_view layerName);

// A new list of the direct children in child order.
std::vector<engine::Transform*> GetChildren(const engine::Transform* transform);
// Destroys each direct child's object, at the end of the frame.
void DestroyChildren(const engine::Transform* transform);
// The names from the root down to this transform, joined by kPathSeparator.
std::string GetPath(const engine::Transform* transform);

} // namespace framework::TransformExtensions
