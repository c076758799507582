#pragma once
// Registers what the stage's areas and money pieces need: the piece templates and the user
// data's treasure-box roller.

namespace game {

void RegisterStageAreas();

} // namespace game
