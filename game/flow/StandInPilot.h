#pragma once
// Stands in for a person at the stick until one takes it: it writes a serpentine over the floor's
// rows into the stick control that the "Move" action reads, so the player slime walks (and a run
// without input, headless, cleans) only through the player's input. Once the stick or the keys
// carry a value it did not write, it lets go for good. While it steers it also empties a full
// tank at once (it does not walk to the trade areas), so cleaning goes on. Every few seconds of play, and
// when it goes, it logs the stage's clean rate.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
} // namespace engine

namespace game {

class DirtyFloorManager;
class FloorCleaner;
class UserData;

// The stick value that walks the slime along direction (ground plane, normalised): the slime reads
// the stick along the main camera's ground axes. For whatever holds the stick in a person's place.
engine::Vector2 StickForGroundDirection(engine::Vector3 direction);

class StandInPilot final : public engine::Behaviour {
public:
    // Seconds of play between two clean-rate lines.
    static constexpr float kReportSeconds = 5.0f;
    // A path point counts as reached this close (ground plane).
    static constexpr float kReachRadius = 0.35f;
    // Neighbouring rows overlap by this share of the cleaning width.
    static constexpr float kRowOverlap = 0.8f;

    // The pilot of slime (whose floor cleaner is set up), over the rows of the floors (set up).
    static StandInPilot& Create(engine::Transform* parent, engine::Transform& slime, FloorCleaner& cleaner,
                                UserData& userData, const DirtyFloorManager& floors);

    const std::vector<engine::Vector3>& Path() const { return _path; }
    bool IsSteered() const { return _steered; }
    // "stand-in cleaner: clean rate 12.5%".
    std::string CleanRateLine() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void BuildPath(float rowStep);

    UserData* _userData = nullptr;
    engine::Ref<engine::Transform> _slime;
    engine::Ref<FloorCleaner> _cleaner;
    std::vector<engine::Vector3> _path;
    engine::Vector3 _min;
    engine::Vector3 _max;
    std::size_t _next = 0;
    int _direction = 1;
    engine::Vector2 _written;
    bool _steered = false;
    float _sinceReport = 0.0f;
};

} // namespace game
