#pragma once
// The full, namespace-qualified name of a type as the program spells it ("game::Foo"),
// for names of scene objects and log lines.

#include <string>
#include <typeinfo>

namespace game {

std::string DemangledTypeName(const std::type_info& type);

template <class T> std::string TypeName() {
    return DemangledTypeName(typeid(T));
}

} // namespace game
