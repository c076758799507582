#pragma once
// What the game adds to the framework's boot before the first frame: the templates of the
// application manager and the start-up logo manager (listed in the project settings), the
// game's start-up, world and town scenes (the start-up scene in place of the framework's
// stand-in, so call this after framework::RegisterBootScenes), the player's parts (talents,
// skin parts, the player slime's template), the stage's item templates, the shipped stages and
// their floor materials, the string tables and the sound clips under assets/audio.

namespace game {

void RegisterGameFlow();

} // namespace game
