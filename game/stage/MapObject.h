#pragma once
// Base of every stage object the interrupted-stage record speaks about: it carries the one stable
// id the record's dictionaries and sets are keyed by. Ids are given while the stage is authored,
// distinct within one class on one stage; a generator passes its own id to the item it makes.

#include "engine/core/Component.h"

#include <cstdint>

namespace game {

class MapObject : public engine::Behaviour {
public:
    // No id: what a new component starts with.
    static constexpr uint32_t kNoUId = 0xFFFFFFFFu;

    virtual void SetUId(uint32_t id) { _uid = id; }
    uint32_t UId() const { return _uid; }

private:
    uint32_t _uid = kNoUId;
};

} // namespace game
