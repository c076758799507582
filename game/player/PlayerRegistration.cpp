/*
 * Adds the talent factory to the registered user data parts and registers the player slime's
 * template.
 */
#include "game/player/PlayerRegistration.h"

#include "game/player/PlayerSlimeTemplate.h"
#include "game/player/Talent.h"
#include "game/save/UserDataNeighbours.h"

namespace game {

void RegisterPlayer() {
    // The other parts other layers registered stay.
    UserDataNeighbours neighbours = UserDataNeighbours::Registered();
    neighbours.MakeTalent = [](TalentKind kind) -> std::unique_ptr<ITalent> { return MakeTalent(kind); };
    // The change above sits in a local copy until this call.
    UserDataNeighbours::Register(std::move(neighbours));
    PlayerSlimeTemplate::EnsureRegistered();
}

} // namespace game
