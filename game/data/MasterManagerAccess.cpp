/*
 * Keeps one process-wide shared pointer to the published master manager. Set replaces it, and Get
 * and Require hand out access without ownership, so a caller must not keep the result past a later
 * Set or Clear.
 */
#include "game/data/MasterManagerAccess.h"

#include "engine/core/Errors.h"
#include "game/base/HiddenText.h"

#include <utility>

namespace game {
namespace {
std::shared_ptr<const MasterManager>& Slot() {
    static std::shared_ptr<const MasterManager> slot;
    return slot;
}
} // namespace

const MasterManager* MasterManagerAccess::Get() {
    return Slot().get();
}

void MasterManagerAccess::Set(std::shared_ptr<const MasterManager> manager) {
    Slot() = std::move(manager);
}

void MasterManagerAccess::Clear(const MasterManager* manager) {
    // Comparing first keeps a late Clear from an old owner from removing a manager that was
    // published after it.
    if (Slot().get() == manager) Slot().reset();
}

void MasterManagerAccess::ResetForTests() {
    Slot().reset();
}

const MasterManager& MasterManagerAccess::Require() {
    static constexpr auto kNone = Hide("the application has no master manager");
    return engine::Deref(Get(), kNone.Reveal());
}

} // namespace game
