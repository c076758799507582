#include "game/base/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace game {

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // Should demangling fail, the mangled name still tells types apart.
    return status == 0 && name != nullptr ? std::string(name.get()) : std::string(type.name());
}

} // namespace game
