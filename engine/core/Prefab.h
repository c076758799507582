#pragma once
// An object template: a factory registered in code. Instantiating it builds the
// tree with callbacks held back, then wakes it.

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;

class Prefab {
public:
    using Factory = std::function<GameObject*(Transform* parent)>;
    Prefab() = default;
    Prefab(std::string address, Factory build) : _address(std::move(address)), _build(std::move(build)) {}
    const std::string& Address() const { return _address; }
    bool IsValid() const { return static_cast<bool>(_build); }
    // Builds the tree; engine-internal (Object::Instantiate wraps it).
    GameObject* Build(Transform* parent) const { return _build ? _build(parent) : nullptr; }

private:
    std::string _address;
    Factory _build;
};

} // namespace engine
