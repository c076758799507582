/*
 * Keeps one process-wide set of factories: Register replaces the whole set, so a factory missing
 * from the new one is dropped.
 */
#include "game/save/UserDataNeighbours.h"

namespace game {

namespace {
UserDataNeighbours& Slot() {
    static UserDataNeighbours slot;
    return slot;
}
} // namespace

const UserDataNeighbours& UserDataNeighbours::Registered() {
    return Slot();
}

void UserDataNeighbours::Register(UserDataNeighbours neighbours) {
    Slot() = std::move(neighbours);
}

void UserDataNeighbours::ResetForTests() {
    Slot() = UserDataNeighbours{};
}

} // namespace game
