/*
 * Keeps the lists of a stage's objects and prepares them for a fresh or a resumed play. Reset
 * gathers the objects from the children and gives them ids; Setup then works from those lists, so
 * Reset has to come first. Setup asks the interruption store once whether the stage is resumed,
 * and that answer decides how treasure boxes, boost items and enemies start. The ids tie it
 * together: stored records and shower events find their objects by them. During play the class
 * passes floor queries to the floor manager and stage events to the enemies.
 */
#include "game/flow/StageManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSettings.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManagerAccess.h"
#include "game/data/RemoteDefaults.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/StageProgressData.h"
#include "game/save/UserData.h"
#include "game/services/AppServices.h"
#include "game/services/GameRemoteConfig.h"
#include "game/stage/DirtyFloorArea.h"
#include "game/stage/DirtyFloorManager.h"
#include "game/stage/DirtyObject.h"
#include "game/stage/DirtyObjectInvariantCheck.h"
#include "game/stage/EnemyController.h"
#include "game/stage/EnemyModel.h"
#include "game/stage/Human.h"
#include "game/stage/MapBoostItem.h"
#include "game/stage/MapTreasureBox.h"
#include "game/stage/ScrapObject.h"
#include "game/stage/ShowerUnlock.h"
#include "game/stage/StageAreas.h"
#include "game/stage/StagePlaceMarker.h"

#include <algorithm>
#include <set>

namespace game {

namespace {
constexpr auto kNoStore = Hide("StageManager: the interrupted-stage store");
constexpr auto kNoUserData = Hide("StageManager: the user data");
constexpr auto kNoSettingsRow = Hide("StageManager: settings row 0");
constexpr auto kNoFloorManager = Hide("StageManager: the stage's floor manager");
constexpr auto kNoHuman = Hide("StageManager: a stage character of the list is missing");
constexpr auto kNoBoostPlace = Hide("StageManager: the drawn boost place is missing");
constexpr auto kManyEnemies =
    Hide("StageManager: a stage holds at most one enemy; its enemies share one model");
constexpr auto kFloorManagerName = Hide("DirtyFloorManager");
constexpr auto kSlimeStart = Hide("SlimeStart");

// Dead references stay in the result as null, so users of it have to allow for null entries.
template <class T> std::vector<MapObject*> AsMapObjects(const std::vector<engine::Ref<T>>& list) {
    std::vector<MapObject*> out;
    out.reserve(list.size());
    for (const engine::Ref<T>& ref : list)
        out.push_back(ref.Get());
    return out;
}
} // namespace

// Gives each object in next a unique id while objects already in previous keep theirs. Example: A
// and B are known and both carry 3, C is new and carries 7. The first pass clears B as a
// duplicate, the second clears C as new and finds 3 as the highest kept id, and the third gives B
// 4 and C 5.
void StageManager::AssignIds(const std::vector<MapObject*>& previous, const std::vector<MapObject*>& next) {
    std::set<uint32_t> seen;
    for (MapObject* object : next) {
        if (object == nullptr || object->UId() == MapObject::kNoUId) continue;
        if (!seen.insert(object->UId()).second) object->SetUId(MapObject::kNoUId);
    }
    // Only kept ids count towards the highest, and numbering goes on above it without filling
    // gaps: kept ids 1 and 5 make the next one 6.
    uint32_t highest = 0;
    for (MapObject* object : next) {
        if (object == nullptr) continue;
        if (std::find(previous.begin(), previous.end(), object) == previous.end())
            object->SetUId(MapObject::kNoUId);
        else if (object->UId() != MapObject::kNoUId)
            highest = std::max(highest, object->UId());
    }
    for (MapObject* object : next) {
        if (object == nullptr || object->UId() != MapObject::kNoUId) continue;
        // Incremented before use, so with no kept ids the first object gets 1.
        object->SetUId(++highest);
    }
}

// Refreshes one list from the children. The old list is copied before it is replaced, because
// AssignIds needs it to tell known objects from new ones.
template <class T> void StageManager::Gather(std::vector<engine::Ref<T>>& list, bool keepAuthoredIds) {
    const std::vector<T*> found = GetGameObject().GetComponentsInChildren<T>();
    std::vector<MapObject*> previous = AsMapObjects(list);
    // Built from its layout, the stage already carries the ids its record is keyed by.
    if (keepAuthoredIds) {
        // Counts objects with an authored id as known. On the first gathering the list may still
        // be empty, and without this they would be renumbered in child order and no longer match
        // their stored records.
        for (T* object : found)
            if (object->UId() != MapObject::kNoUId) previous.push_back(object);
    }
    std::vector<MapObject*> next(found.begin(), found.end());
    AssignIds(previous, next);
    list.assign(found.begin(), found.end());
}

// Can be called again when the stage's children change; each list is rebuilt from what is there
// now.
void StageManager::Reset() {
    engine::GameObject& root = GetGameObject();
    _floorManager = root.GetComponentInChildren<DirtyFloorManager>();
    const std::vector<TradeArea*> trades = root.GetComponentsInChildren<TradeArea>();
    _tradeAreas.assign(trades.begin(), trades.end());
    const std::vector<PowerupArea*> powerUps = root.GetComponentsInChildren<PowerupArea>();
    _powerUpAreas.assign(powerUps.begin(), powerUps.end());
    const std::vector<EnemyController*> enemies = root.GetComponentsInChildren<EnemyController>();
    _enemies.assign(enemies.begin(), enemies.end());

    // Authored ids are trusted on the first call only. Later, an object not yet in the list counts
    // as new and gets a fresh id, so a copy cannot keep the id of its source.
    const bool first = !_wasReset;
    _wasReset = true;
    Gather(_dirtyObjects, first);
    // (Collection-item generators: none are built yet.)
    Gather(_treasureBoxGenerators, first);
    Gather(_scrapObjects, first);
    Gather(_humans, first);
    Gather(_boostItemGenerators, first);
    Gather(_showerUnlockObjects, first);

    // Remembers the scene's lighting as it is now; Setup puts it back as its last step.
    _skybox = engine::RenderSettings::Skybox();
    _ambientColor = engine::RenderSettings::AmbientSkyColor();

    _slimeInitPosition = nullptr;
    for (StagePlaceMarker* marker : root.GetComponentsInChildren<StagePlaceMarker>()) {
        // The first marker of this kind wins. With none, the reference stays null and
        // GetSlimeInitPosition reports failure.
        if (marker->Kind() != kSlimeStart.Reveal()) continue;
        _slimeInitPosition = &marker->GetTransform();
        break;
    }

    // The rest runs only for a stage whose floor areas have no manager: one is created and the
    // areas are moved under it. A stage without areas keeps a null floor manager, which the query
    // methods below allow for.
    if (_floorManager) return;
    const std::vector<DirtyFloorArea*> areas = root.GetComponentsInChildren<DirtyFloorArea>();
    if (areas.empty()) return;
    engine::Transform& firstArea = areas.front()->GetTransform();
    engine::Transform* parent = firstArea.Parent();
    // Read before any area is moved, so that the new object can take the first area's place among
    // its siblings.
    const int siblingIndex = firstArea.GetSiblingIndex();
    engine::GameObject* object = engine::GameObject::Create(kFloorManagerName.Reveal(), parent);
    object->GetTransform().SetSiblingIndex(siblingIndex);
    std::vector<engine::Ref<DirtyFloorArea>> refs;
    for (DirtyFloorArea* area : areas) {
        // The true keeps the area's world position, so the floor does not shift under its new
        // parent. The loop runs over a list gathered beforehand, so moving children does not
        // disturb it.
        area->GetTransform().SetParent(&object->GetTransform(), true);
        refs.emplace_back(area);
    }
    auto* manager = object->AddComponent<DirtyFloorManager>();
    manager->SetAreas(std::move(refs));
    _floorManager = manager;
}

DirtyFloorManager* StageManager::FloorManager() const {
    return _floorManager.Get();
}

// False without a floor manager, and then the three outputs are left untouched; read them only on
// true.
bool StageManager::FindBuddyDirt(engine::Vector3 position, int& areaIndex, int& floorIndex,
                                 engine::Vector3& nearest) {
    DirtyFloorManager* floors = _floorManager.Get();
    return floors != nullptr && floors->FindNearestPosition(position, areaIndex, floorIndex, nearest);
}

RouteRelayPoint* StageManager::FindNearestRelayPoint(engine::Vector3 position) const {
    const DirtyFloorManager* floors = _floorManager.Get();
    if (floors == nullptr) return nullptr;
    RouteRelayPoint* point = nullptr;
    floors->FindNearestRouteRelayPosition2(position, point);
    return point;
}

// A negative floorIndex, or a stage without a floor manager, makes this do nothing.
void StageManager::ReleaseBuddyFloor(int areaIndex, int floorIndex) {
    if (DirtyFloorManager* floors = _floorManager.Get(); floors != nullptr && floorIndex >= 0)
        floors->RemoveFloorIndex(areaIndex, floorIndex);
}

// Always writes position: the marker's place on true, zero on false, so zero alone does not tell
// whether a marker exists.
bool StageManager::GetSlimeInitPosition(engine::Vector3& position) const {
    const engine::Transform* start = _slimeInitPosition.Get();
    if (start == nullptr) {
        position = engine::Vector3::Zero();
        return false;
    }
    position = start->Position();
    return true;
}

// Decides from its arguments alone. A null config falls back to RemoteDefaults. Pattern 1 needs
// the row's EnemySpawnType1 and pattern 2 its EnemySpawnType2; other patterns put no condition on
// the row.
bool StageManager::ShouldEnemiesAppear(const GameRemoteConfig* config, const WorldEnemyMasterRow& row,
                                       bool resumed, int32_t recordedEnemyLevel) {
    const bool enabled = config != nullptr ? config->IsEnemyEnabled() : RemoteDefaults::IsEnemyEnabled;
    if (!enabled) return false;
    const int64_t pattern =
        config != nullptr ? config->EnemySpawnPattern() : RemoteDefaults::EnemySpawnPattern;
    if (pattern == 2 && !row.EnemySpawnType2) return false;
    if (pattern == 1 && !row.EnemySpawnType1) return false;
    // A negative recorded level marks a resumed stage as having no enemy: resumed with -1 gives
    // false, resumed with 0 gives true. In a fresh stage the level is ignored.
    return !(resumed && recordedEnemyLevel < 0);
}

// Keeps the userData pointer, so the user data must outlive this object's use of it. The world row
// is moved into a member because characters and boost generators are given a pointer to it, which
// has to stay valid after this method returns.
void StageManager::Setup(UserData* userData, WorldMasterRow worldRow, WorldEnemyMasterRow worldEnemyRow) {
    // 1.
    UserData& user = engine::Deref(userData, kNoUserData.Reveal());
    _userData = userData;
    _worldRow = std::move(worldRow);
    StageInterruptionStore& store = engine::Deref(StageInterruptionStore::Instance(), kNoStore.Reveal());
    // Read once here and used for the whole set-up, so all steps agree on whether the stage is
    // resumed.
    const bool resumed = store.IsInterrupted();

    // 2, 3.
    const std::vector<TradeArea*> trades = GetGameObject().GetComponentsInChildren<TradeArea>();
    _tradeAreas.assign(trades.begin(), trades.end());
    if (!_tradeAreas.empty()) {
        _tradeAreaPositions.clear();
        for (std::size_t i = 0; i < trades.size(); ++i) {
            _tradeAreaPositions.push_back(trades[i]->GetTransform().Position());
            // The index given to the area is also its place in _tradeAreaPositions, so both have
            // to be filled in the same order. The power-up areas below follow the same rule.
            trades[i]->Setup(static_cast<int32_t>(i));
        }
    }
    const std::vector<PowerupArea*> powerUps = GetGameObject().GetComponentsInChildren<PowerupArea>();
    _powerUpAreas.assign(powerUps.begin(), powerUps.end());
    if (!_powerUpAreas.empty()) {
        _powerUpAreaPositions.clear();
        for (std::size_t i = 0; i < powerUps.size(); ++i) {
            _powerUpAreaPositions.push_back(powerUps[i]->GetTransform().Position());
            powerUps[i]->Setup(static_cast<int32_t>(i));
        }
    }

    // 4.
    std::vector<const DirtyObject*> dirty;
    for (const engine::Ref<DirtyObject>& ref : _dirtyObjects)
        if (const DirtyObject* object = ref.Get()) dirty.push_back(object);
    // The run time relies on the objects' vertex counts without testing them: say so when they do
    // not hold. As authored, before a resumed stage brings back what was cleaned.
    DirtyObjectInvariantCheck::Check(dirty);
    for (const engine::Ref<DirtyObject>& ref : _dirtyObjects)
        if (DirtyObject* object = ref.Get()) object->ApplyInterruptionData();

    // 5. Collection-item generators: none are built yet.

    // 6.
    for (const engine::Ref<MapTreasureBoxGenerator>& ref : _treasureBoxGenerators) {
        MapTreasureBoxGenerator* generator = ref.Get();
        if (generator == nullptr) continue;
        // Invalid is what a fresh stage passes on, meaning that no kind was recorded. A resumed
        // stage always replaces it.
        TreasureBoxKind kind = TreasureBoxKind::Invalid;
        if (resumed) {
            int32_t stored = 0;
            if (store.GetStageData().TreasureBoxDict().TryGetValue(generator->UId(), stored)) {
                kind = static_cast<TreasureBoxKind>(stored);
            } else {
                // A resumed stage without a record for this id must not produce a box. Creation is
                // prohibited before SetupAsync starts, and the kind passed along is then only a
                // valid filler.
                generator->ProhibitCreation();
                kind = TreasureBoxKind::Sliver;
            }
        }
        generator->SetupAsync(userData, kind);
    }

    // 7.
    if (!_scrapObjects.empty()) {
        const MasterManager* masters = MasterManagerAccess::Get();
        // The settings row and the floor manager are demanded only when the stage has scraps, so a
        // stage without them can be set up without either.
        const SettingsMasterRow& settings = engine::Deref(
            masters != nullptr && masters->Settings() != nullptr ? masters->Settings()->GetRow(0) : nullptr,
            kNoSettingsRow.Reveal());
        const DirtyFloorManager& floors = engine::Deref(_floorManager.Get(), kNoFloorManager.Reveal());
        // Worked out once from the whole stage's dirt and the number of listed scraps, so each
        // scrap gets the same share.
        const float share =
            ScrapObject::DirtCountPerScrap(settings.StageScrapPercent, floors.CalcTotalDirtCount(),
                                           static_cast<int32_t>(_scrapObjects.size()));
        for (const engine::Ref<ScrapObject>& ref : _scrapObjects) {
            ScrapObject* scrap = ref.Get();
            if (scrap == nullptr) continue;
            scrap->Setup(share);
            // Comes after Setup, so that the stored state is applied on top of the fresh one and
            // not overwritten by it.
            scrap->ApplyInterruptionData();
        }
    }

    // 8. Every listed character must exist.
    for (const engine::Ref<Human>& ref : _humans)
        engine::Deref(ref.Get(), kNoHuman.Reveal()).Setup(user, &*_worldRow);

    // 9.
    if (!_boostItemGenerators.empty()) {
        if (!resumed) {
            // The draw is used directly as an index, so it has to stay below the list's size:
            // three places give 0, 1 or 2. Only the drawn generator is set up in a fresh stage.
            const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(_boostItemGenerators.size()));
            engine::Deref(_boostItemGenerators[static_cast<std::size_t>(pick)].Get(), kNoBoostPlace.Reveal())
                .SetupAsync(userData, &*_worldRow);
        } else {
            const auto& made = store.GetStageData().BoostItemHashSet();
            for (const engine::Ref<MapBoostItemGenerator>& ref : _boostItemGenerators) {
                MapBoostItemGenerator* generator = ref.Get();
                if (generator == nullptr) continue;
                // When resumed there is no new draw: the generators whose ids were recorded may
                // create their item, and the others are prohibited before their set-up starts.
                if (!made.Contains(generator->UId())) generator->ProhibitCreation();
                generator->SetupAsync(userData, &*_worldRow);
            }
        }
    }

    // 10.
    SetupEnemies(worldEnemyRow, resumed);

    // 11, 12.
    SetupShowerUnlocks();
    // Locks are read only now, after the areas' own Setup and the showers' stored state, so the
    // list starts from the resumed situation.
    RecomputeUnlockTradeAreaPositions();

    // 13.
    if (_skybox != nullptr) engine::RenderSettings::SetSkybox(_skybox);
    // Written unconditionally, while the skybox is put back only if one was remembered.
    engine::RenderSettings::SetAmbientSkyColor(_ambientColor);
}

void StageManager::SetupEnemies(const WorldEnemyMasterRow& worldEnemyRow, bool resumed) {
    StageInterruptionStore& store = engine::Deref(StageInterruptionStore::Instance(), kNoStore.Reveal());
    // A fresh stage has no record; the 0 is only a neutral value that cannot be taken for "no
    // enemy".
    const int32_t recordedLevel = resumed ? store.GetStageData().EnemyLevel() : 0;
    const bool appear =
        ShouldEnemiesAppear(AppServices::RemoteConfig(), worldEnemyRow, resumed, recordedLevel);
    int existing = 0;
    for (const engine::Ref<EnemyController>& ref : _enemies)
        existing += ref ? 1 : 0;
    // Reported but not stopped: all enemies would share one model, so a level set for one holds
    // for the others too.
    if (existing > 1) engine::Debug::LogError(kManyEnemies.Reveal(), this);
    for (const engine::Ref<EnemyController>& ref : _enemies) {
        EnemyController* enemy = ref.Get();
        if (enemy == nullptr) continue;
        if (!appear) {
            engine::Object::Destroy(&enemy->GetGameObject());
            continue;
        }
        // The task is started, not awaited. The recorded position and level below are therefore
        // written without waiting for the set-up to finish.
        RunTask(enemy->SetupAsync(_userData, worldEnemyRow, GetCancellationTokenOnDestroy()));
        if (!resumed) continue;
        const engine::Vector3 recorded = store.GetStageData().EnemyPosition();
        engine::Transform& t = enemy->GetTransform();
        // Only x and z come from the record; the height stays the enemy's own. A record of (3, 9,
        // -2) and an enemy at height 0.5 give (3, 0.5, -2).
        t.SetPosition({recorded.x, t.Position().y, recorded.z});
        if (EnemyModel* model = EnemyModel::Of(*_userData)) model->SetLevel(recordedLevel);
    }
    // The objects were handed to Destroy above, so the list is emptied to keep the later stage
    // events from reaching them.
    if (!appear) _enemies.clear();
}

// Links showers to the progress data in both directions: a shower's callback notifies the progress
// data, and a ShowerUnlocked event from there unlocks the shower with the same id. A stage without
// showers gets no subscription.
void StageManager::SetupShowerUnlocks() {
    if (_showerUnlockObjects.empty()) return;
    StageProgressData* progress = &_userData->StageProgressData();
    for (const engine::Ref<ShowerUnlock>& ref : _showerUnlockObjects) {
        ShowerUnlock* unlock = ref.Get();
        if (unlock == nullptr) continue;
        // The callback holds a reference that can turn null instead of a bare pointer, so a call
        // after the shower is gone does nothing. The progress pointer has no such guard and must
        // outlive the callback.
        engine::Ref<ShowerUnlock> self(unlock);
        unlock->Setup([progress, self] {
            if (const ShowerUnlock* u = self.Get()) progress->NotifyOnArea(u->UId(), u->UnlockType());
        });
        unlock->ApplyInterruptionData();
    }
    if (engine::Subject<AreaEvent>* events = progress->AreaEvents()) {
        events->Subscribe(*this, [this](const AreaEvent& e) {
            if (e.Kind != AreaEventKind::ShowerUnlocked) return;
            for (const engine::Ref<ShowerUnlock>& ref : _showerUnlockObjects) {
                // Matching by id relies on AssignIds having made the ids unique, as the search
                // stops at the first hit.
                if (ShowerUnlock* unlock = ref.Get(); unlock != nullptr && unlock->UId() == e.AreaId) {
                    unlock->Unlock();
                    break;
                }
            }
            // Runs after the unlock, so that areas it has opened are included.
            RecomputeUnlockTradeAreaPositions();
        });
    }
}

// Holds only the unlocked areas, so its indices differ from those of _tradeAreaPositions: with
// areas 0, 1 and 2 and area 1 locked, entry 1 is the position of area 2.
void StageManager::RecomputeUnlockTradeAreaPositions() {
    if (_tradeAreas.empty()) return;
    _unlockTradeAreaPositions.clear();
    for (const engine::Ref<TradeArea>& ref : _tradeAreas) {
        if (const TradeArea* area = ref.Get(); area != nullptr && !area->IsLocked())
            _unlockTradeAreaPositions.push_back(area->GetTransform().Position());
    }
}

// Does nothing when no enemy appears, since SetupEnemies has emptied the list; the two events
// below behave the same.
void StageManager::OnStageStart() {
    for (const engine::Ref<EnemyController>& ref : _enemies)
        if (EnemyController* enemy = ref.Get()) enemy->OnStageStart();
}

void StageManager::OnCleanSweep() {
    for (const engine::Ref<EnemyController>& ref : _enemies)
        if (EnemyController* enemy = ref.Get()) enemy->OnCleanSweep();
}

void StageManager::OnStageClear() {
    for (const engine::Ref<EnemyController>& ref : _enemies)
        if (EnemyController* enemy = ref.Get()) enemy->OnStageClear();
}

// Needs Setup to have run, because the collected dirt goes to the tank of the user data stored
// there.
void StageManager::CollectAllScrapObject() {
    UserData& user = engine::Deref(_userData, kNoUserData.Reveal());
    const float dirtRate = _worldRow ? _worldRow->DirtRate : 0.0f;
    ScrapObject::CollectAll(_scrapObjects, user.DirtTankData(), dirtRate);
}

} // namespace game
