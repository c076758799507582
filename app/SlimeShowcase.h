#pragma once
// With --slime-scene: a developer's look at the player slime until the stage places it. Once
// the game's first play scene is built and uncovered, a scene opens beside it with a row of
// slimes on a floor, seen from the front: the player's slime (its saved skin, its view and
// talents from a user data of its own that is never saved) whose tank turns full after a
// moment (the sad face and the full-dirt mark), and slimes of other skins showing the
// normal and smiling faces at other sizes.

#include <string_view>

namespace app {

inline constexpr std::string_view SlimeShowcaseSceneName = "SlimeShowcase";

// Registers the scene and puts its opener in the active scene.
void CreateSlimeShowcaseOpener();

} // namespace app
