#pragma once
// The check a stage loader runs on a stage's dirty objects once they have woken: the run time
// relies on these without testing them, so a break is logged (one error line per mismatch, naming
// the object's id) and play goes on unchanged.
//
// Per object: its mesh has as many colours as vertices; every vertex starts dirty (a resumed stage
// repaints every vertex without its bit as dirty, so one authored clean would come back dirty);
// its id is set. Over the stage: no two objects share an id.

#include <span>
#include <string>
#include <vector>

namespace game {

class DirtyObject;

class DirtyObjectInvariantCheck {
public:
    // The mismatches found, each also logged as an error; empty when the objects hold. Null
    // entries are passed over.
    static std::vector<std::string> Check(std::span<const DirtyObject* const> objects);
};

} // namespace game
