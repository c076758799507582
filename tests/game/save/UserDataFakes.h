/*
 * Replaces the talents, collection model and town behind the user data's interfaces with versions
 * whose results a test can work out by hand. A talent folds its level, bonus and town rate into
 * one published float, which its subscribers follow through Value(). The collection keeps its
 * cards in memory and raises one subject after a count is stored and another when lines are shown
 * to the player. The town counts calls and answers rate lookups from a map. Public counters and a
 * few methods outside the interfaces let tests drive and inspect the fakes.
 */
#pragma once
// Small stand-ins for the parts of the user data that later layers build: talents with a
// linear level table, a collection model with one card per category, and the town's save
// data with fixed building rates. They follow the contracts the user data relies on.

#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "framework/core/SaveStore.h"
#include "game/save/CollectionProgressModel.h"
#include "game/save/TalentSection.h"
#include "game/save/TownSaveData.h"
#include "game/save/UserDataNeighbours.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace save_test {

// rate of level L = L (levels 1..10), scale 1, multiplier 1, final multiplier 2.
class FakeTalent final : public game::ITalent {
public:
    explicit FakeTalent(game::TalentKind kind) : _kind(kind) {}
    static constexpr int32_t kMaxLevel = 10;

    void Load() override {
        // A stored level below 1 is raised to 1, but there is no upper limit here because Rate()
        // clamps later. Publishing at the end means that a second Load() on a live talent also
        // updates its observable value.
        _level = std::max(1, framework::SaveStore::GetOr(game::TalentLevelStore::LevelKey(_kind), 1));
        Publish();
    }
    void Save() override { framework::SaveStore::SetInt(game::TalentLevelStore::LevelKey(_kind), _level); }
    void OnEvent(game::UserDataEvent kind) override {
        // Resets the stored level only: _level and the published value stay as they are until the
        // next Load(), and a Save() before that would write the old level back.
        if (kind == game::UserDataEvent::WorldStart) game::TalentLevelStore::ResetStoredLevel(_kind);
        if (kind == game::UserDataEvent::StageClear) Save();
    }
    void Dispose() override { _value.Dispose(); }

    game::TalentKind Kind() const override { return _kind; }
    int32_t GetLevel() const override { return _level; }
    // Doubles the published sum: level 3 alone gives 6, and with a town rate of 2 it gives 10.
    float GetValue() const override { return 2.0f * _value.Value(); }
    const engine::ReadOnlyReactiveProperty<float>& Value() const override { return _value; }
    void SetTownStatusRate(float rate) override {
        _town = rate;
        Publish();
    }
    void SetBonus(float bonus) override {
        _bonus = bonus;
        Publish();
    }
    // Leaves out _bonus and _town, so a caller can combine this talent's table with bonuses of its
    // own.
    float ComputeValueWithBonus(int32_t level, float a) const override { return Rate(level) + a; }
    float ComputeValueWithBonuses(int32_t level, float a, float b) const override {
        return Rate(level) + a + b;
    }
    float ComputeValueAt(int32_t level) const override { return Rate(level) + _bonus + _town; }

    void LevelUp() {
        // The level may pass kMaxLevel; the rate then stays at 10.
        ++_level;
        Publish();
    }
    float Bonus() const { return _bonus; }
    float Town() const { return _town; }

private:
    static float Rate(int32_t level) { return static_cast<float>(std::clamp(level, 1, kMaxLevel)); }
    void Publish() { _value.SetValue(ComputeValueAt(_level)); }

    game::TalentKind _kind;
    int32_t _level = 1;
    float _bonus = 0;
    float _town = 0;
    engine::ReactiveProperty<float> _value{0.0f};
};

// One card per category; a card's bonus is its summed counts / 100, for the status type equal
// to its category index. A line counts as achieved when a cell holds at least one item.
class FakeCollection final : public game::ICollectionProgress {
public:
    explicit FakeCollection(int32_t categories) : _cards(static_cast<std::size_t>(categories)) {
        for (int32_t c = 0; c < categories; ++c)
            _cards[static_cast<std::size_t>(c)].CategoryIndex = c;
    }
    void SetCellCount(int32_t category, int32_t cell, int32_t count) override {
        // Positions outside the cards or the nine cells are ignored and raise nothing.
        if (category < 0 || category >= static_cast<int32_t>(_cards.size()) || cell < 0 || cell > 8) return;
        _cards[static_cast<std::size_t>(category)].CellCounts[static_cast<std::size_t>(cell)] = count;
        // The count is stored first, so a handler that calls StatusBonus() already gets the new
        // sum. AchievedLines stays as it was until RefreshBingoLines() runs.
        _cardChanged.OnNext(_cards[static_cast<std::size_t>(category)]);
    }
    void RefreshBingoLines() override {
        ++refreshes;
        for (auto& card : _cards)
            card.AchievedLines = card.CellCounts[0] > 0 ? 1 : 0;
    }
    void AddCollected(const game::CollectionMasterRow& row, int32_t count) override {
        // CategoryId counts from 1 and cards from 0, so id 1 goes to card 0.
        const int32_t category = row.CategoryId - 1;
        const int32_t cell = row.IndexInCategory;
        // SetCellCount() has the same check, but the old count is read before that call, so the
        // range must be known here too.
        if (category < 0 || category >= static_cast<int32_t>(_cards.size()) || cell < 0 || cell > 8) return;
        const auto& cells = _cards[static_cast<std::size_t>(category)].CellCounts;
        SetCellCount(category, cell, cells[static_cast<std::size_t>(cell)] + count);
    }
    // Stores the mask without raising an event, unlike SeeLines().
    void SetSeenLines(int32_t category, int32_t mask) override {
        if (category >= 0 && category < static_cast<int32_t>(_cards.size()))
            _cards[static_cast<std::size_t>(category)].SeenLines = mask;
    }
    float StatusBonus(game::CollectionStatusType type) const override {
        const auto index = static_cast<std::size_t>(type);
        // A type beyond the last card has no bonus. Counts 2 and 1 on one card give 0.03.
        if (index >= _cards.size()) return 0;
        int32_t sum = 0;
        for (int32_t count : _cards[index].CellCounts)
            sum += count;
        return static_cast<float>(sum) / 100.0f;
    }
    const engine::Observable<game::CollectionCategoryCard>& CardChanged() const override {
        return _cardChanged;
    }
    const engine::Observable<game::CollectionCategoryCard>& BingoStateChanged() const override {
        return _bingo;
    }
    void Dispose() override {
        _cardChanged.Dispose();
        _bingo.Dispose();
    }

    // Catches one item of a cell.
    void Collect(int32_t category, int32_t cell) {
        // This read has no range check, so the category and cell must exist.
        auto& card = _cards[static_cast<std::size_t>(category)];
        SetCellCount(category, cell, card.CellCounts[static_cast<std::size_t>(cell)] + 1);
    }
    // The player is shown the card's lines.
    void SeeLines(int32_t category, int32_t mask) {
        auto& card = _cards[static_cast<std::size_t>(category)];
        card.SeenLines = mask;
        _bingo.OnNext(card);
    }
    const game::CollectionCategoryCard& Card(int32_t category) const {
        return _cards[static_cast<std::size_t>(category)];
    }

    int refreshes = 0;

private:
    std::vector<game::CollectionCategoryCard> _cards;
    engine::Subject<game::CollectionCategoryCard> _cardChanged;
    engine::Subject<game::CollectionCategoryCard> _bingo;
};

class FakeTown final : public game::ITownSaveData {
public:
    void Load() override { ++loads; }
    void Save() override { ++saves; }
    // Buildings are indexed by status kind; a saved list shorter than the master's lacks the
    // buildings from index `buildings` on.
    std::optional<float> StatusValueRate(game::STownStatusKind kind) const override {
        // An empty result means the building is not in the list, while 0 means it is there without
        // a rate. With buildings = 2, kind 2 is absent even if rates has an entry for it.
        if (static_cast<int32_t>(kind) >= buildings) return std::nullopt;
        const auto it = rates.find(kind);
        return it != rates.end() ? std::optional<float>(it->second) : std::optional<float>(0.0f);
    }
    void AddStageCleared() override { ++stageCleared; }
    void OnVisit(int32_t money) override { visits.push_back(money); }
    int32_t VisitedCount() const override { return static_cast<int32_t>(visits.size()); }
    void Dispose() override { disposed = true; }

    std::map<game::STownStatusKind, float> rates;
    int32_t buildings = game::kSTownBuildingCount;
    int loads = 0;
    int saves = 0;
    int stageCleared = 0;
    std::vector<int32_t> visits;
    bool disposed = false;
};

} // namespace save_test
