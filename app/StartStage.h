#pragma once
// The check of --start-at before the game starts: a stage the shipped tables do not hold would
// boot to a world scene that cannot be built, so the command line is refused instead.

#include <string>

namespace app {

// Empty when the world table under the assets root has a row for world W, stage S and the stage
// record it names ships and is sound; otherwise the reason, for the user.
std::string FindStartStageProblem(int world, int stage);

} // namespace app
