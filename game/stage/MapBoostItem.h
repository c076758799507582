#pragma once
// Boost items: a spinning pick-up that offers the player a boost, and the empty places authored in
// the stage where one may appear. At set-up at most one generator makes its item; the item can be
// taken again and again: after each boost ends or is declined it returns home and becomes
// catchable five seconds (engine time) later.

#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/data/WorldServiceMasters.h"
#include "game/save/BoostEvent.h"
#include "game/stage/DirtyItem.h"
#include "game/stage/MapObject.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class UserData;

class MapBoostItem final : public DirtyItem {
public:
    static constexpr float kSpinSpeed = 45.0f;   // degrees per second of game time
    static constexpr float kRePopSeconds = 5.0f; // engine time

    static std::string AppearEffectAddress();

    // Follows the boost events of the user data (when given) for the item's life, then takes the id.
    void Setup(UserData* userData, uint32_t id);
    // Back home, shown, catchable again 5 s later.
    void RePop();
    void OnBoostEvent(BoostEvent e);

    bool IsCatchable() const override { return false; }
    void OnCatched() override;
    // Leaves the world; the boost count is published and the boost offer follows.
    void FinishCatch(CatchFinisher& finisher) override;

    engine::Transform* HomeParent() const { return _homeParent.Get(); }
    bool IsPlacementRecorded() const { return _recorded; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Task<> StartAsync();

    engine::Ref<engine::Transform> _ownTransform;
    engine::Ref<engine::Transform> _homeParent;
    engine::Vector3 _homeLocalPosition;
    engine::Vector3 _homeLocalScale = engine::Vector3::One();
    bool _recorded = false;
};

class MapBoostItemGenerator final : public MapObject {
public:
    // The boost item's template address.
    static std::string ItemAddress();

    // Destroys the generator's children (deferred during play, at once outside it).
    void DestroyChildren();
    void ProhibitCreation() { _creationProhibited = true; }
    bool IsCreationProhibited() const { return _creationProhibited; }
    // Starts the set-up and returns at once; worldData may be none.
    void SetupAsync(UserData* userData, const WorldMasterRow* worldData);
    // Not prohibited, and the world row's column for the remote boost-item pattern allows it.
    bool CanCreate(const WorldMasterRow* worldData) const;
    engine::Task<engine::GameObject*> CreateItemAsync(UserData* userData);

    // What the stage manager's set-up does with all the stage's generators: a new stage lets one
    // of them, drawn at random, make its item (a drawn entry that is missing ends it with
    // engine::NullReferenceError); a resumed stage lets exactly those in the record make theirs
    // again, passing missing entries over.
    static void SetupAll(const std::vector<engine::Ref<MapBoostItemGenerator>>& generators,
                         UserData* userData, const WorldMasterRow* worldData);

protected:
    void Awake() override;

private:
    engine::Task<> SetupTask(UserData* userData, std::optional<WorldMasterRow> worldData);

    bool _creationProhibited = false;
};

} // namespace game
