#pragma once
// Where a later stage object stands: an empty object at the place a layout names, carrying the
// object's kind ("TradeArea", "DirtyObject", ...), its map-object id and the layout's parameters.
// The objects themselves replace these markers as they are built.

#include "engine/core/Component.h"
#include "engine/serial/Json.h"

#include <cstdint>
#include <string>

namespace game {

class StagePlaceMarker final : public engine::Behaviour {
public:
    const std::string& Kind() const { return _kind; }
    uint32_t Id() const { return _id; }
    // An object, or null when the layout gave none.
    const engine::Json& Params() const { return _params; }
    void Set(std::string kind, uint32_t id, engine::Json params) {
        _kind = std::move(kind);
        _id = id;
        _params = std::move(params);
    }

private:
    std::string _kind;
    uint32_t _id = 0;
    engine::Json _params;
};

} // namespace game
