#pragma once
// The enemy and the stage characters as a stage builds them: their object templates (drawn from
// shapes and colours), registered by address, and the calls that make one at a layout's marker.
//
// A stage builder: RegisterStageCharacters() once at start-up; for an "Enemy" marker
// MakeEnemy, then (only when the stage has an enemy) SetupEnemy without awaiting it and the phase
// calls on the controller; for a "Human" marker MakeHuman with the dirty objects it owns, after
// the dirty objects have been set up, then Human::Setup.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/data/PlayerEnemyMasters.h"
#include "game/stage/DirtyObject.h"

#include <string>
#include <vector>

namespace game {

class EnemyController;
class Human;
class StagePlaceMarker;
class UserData;

// Puts the enemy model into every user data made afterwards and registers the templates (each
// address unless something is there already).
void RegisterStageCharacters();

class StageCharacters {
public:
    static std::string EnemyAddress();
    static std::string HumanAddress();
    // The enemy colour materials (normal, weak).
    static std::string EnemyMaterialAddress(bool weak);

    // The enemy from its template at the marker's place, living in floorAreaIndex (the area the
    // marker stands in: FloorAreaAt). Null when the template is missing (logged).
    static EnemyController* MakeEnemy(const StagePlaceMarker& marker, int floorAreaIndex,
                                      engine::Transform* parent = nullptr);
    // The first floor area whose tile-centre box holds position; 0 when none does (or no manager).
    static int FloorAreaAt(engine::Vector3 position);
    // How many of the markers are enemies; more than one is logged as an error, since a stage's
    // enemies share one model.
    static int CountEnemyMarkers(const std::vector<const StagePlaceMarker*>& markers);

    // A character at the marker with its UId; a "Quest" of "clean" in the marker's parameters makes
    // it the owner of dirtyObjects, anything else an onlooker.
    static Human* MakeHuman(const StagePlaceMarker& marker,
                            std::vector<engine::Ref<DirtyObject>> dirtyObjects,
                            engine::Transform* parent = nullptr);
};

} // namespace game
