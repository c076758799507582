#pragma once
// The master manager of the live application manager, for the lookups that fetch their
// tables themselves (world and stage counts, random collection items). The application
// manager publishes the manager it created here and withdraws it when it is destroyed;
// its MasterManager property reads the same slot.

#include "game/data/MasterManager.h"

#include <memory>

namespace game {

class MasterManagerAccess {
public:
    // Null while no application manager holds one.
    static const MasterManager* Get();
    static void Set(std::shared_ptr<const MasterManager> manager);
    // Withdraws manager when it is the one published (a later one stays).
    static void Clear(const MasterManager* manager);
    static void ResetForTests();

    // The master manager; engine::NullReferenceError when there is none.
    static const MasterManager& Require();
};

} // namespace game
