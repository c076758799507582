#pragma once
// The skin icons the skin master rows name, drawn in code: the slime's blob in the shape,
// face, topping or colour of each skin. Registered by address as sprites; the shop's cells
// and the claim popup load them like any other icon.

namespace game {

// Registers, from the loaded skin table, every icon address not registered yet.
void EnsureSkinIconsRegistered();

} // namespace game
