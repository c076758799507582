#pragma once
// The part of the game's start-up the save loaders rely on, made once per fuzzing process: a
// headless engine, the shipped master tables loaded by the master manager and published as the
// application's, and the parts later layers add to the user data (talents, the enemy model, the
// treasure-box roller), registered as the game registers them.

namespace fuzz {

// Idempotent; aborts when the shipped content does not load.
void StartGameContent();

} // namespace fuzz
