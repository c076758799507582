#pragma once
// What the player slime adds at start-up: the talents as parts of the user data, the skin
// parts by their addresses and the player slime's object template.

namespace game {

void RegisterPlayer();

} // namespace game
