#pragma once
// The store of an interrupted stage: one flag and two records, so that a stage left while it is
// played (the app closed or killed) resumes where it stopped at the next start. The stage's
// components write into the records as things change; the store only loads, saves and clears
// them, always through the one process-wide Instance, which every stage set-up replaces.
//
// Stored under three keys of the save store: the flag (bool) and each record as compact JSON
// text. Save writes memory only; the stage flow flushes the store's file after saving every
// user-data section. A stored record text that does not parse, or does not have the record's
// shape, or does not fit the stage it would resume, and a set flag without a stage record, load as
// no interruption: the flag false and two fresh records, with one error logged (a fresh record with
// the flag still set would mark every scrap as taken on resume); a refused text is kept beside the
// save file. A set flag with a stage record but no player record resumes with a fresh player
// record.
//
// Main thread only.

#include "game/save/InterruptionPlayerData.h"
#include "game/save/InterruptionStageData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace game {

class StageInterruptionStore {
public:
    // Stored save-format versions up to this one predate the current record layout; their stored
    // interruption is discarded when the user data is built.
    static constexpr int32_t kLastOutdatedSaveFormatVersion = 2;

    // The current store; null before the first stage set-up.
    static StageInterruptionStore* Instance();
    // A new store (flag false, no records until Load) made the Instance, replacing any earlier one.
    static StageInterruptionStore& CreateInstance();
    static void ResetInstanceForTests();

    // Reads the flag (false when absent) and both records (fresh when absent or empty); see the
    // top of the file for the stored states that load as no interruption. Given the shape of the
    // stage about to be built, an interruption whose stage record does not match it is refused
    // too. A refused record is logged once (the save file, the member and what is wrong), kept
    // beside the save file as SaveStore::KeepAside keeps it, and cleared from the store.
    void Load(const InterruptionStageShape* stage = nullptr);
    // Stores the flag and, only while it is set, both records. Does not write the file. Throws
    // engine::NullReferenceError when the flag is set before any Load (no records to store).
    void Save();
    // Marks the run as interrupted, in memory only (the stage start does it before play).
    void MarkInterrupted() { _interrupted = true; }
    // Stores false and two empty record texts; the instance in memory is left alone.
    static void Reset3();
    // Reset3, then Load: flag false and two fresh records (stage clear).
    void ResetAndReload2();

    // For the user data's construction: when the stored save-format version is outdated (a fresh
    // install's -1 included), clears the stored interruption with Reset3 and answers true.
    static bool DiscardIfSaveFormatOutdated(int32_t storedSaveFormatVersion);

    bool IsInterrupted() const { return _interrupted; }
    // The records; a Load or a reset replaces both objects, so callers keep no reference across
    // one. Throw engine::NullReferenceError before the first Load.
    InterruptionStageData& GetStageData();
    InterruptionPlayerData& GetPlayerData();

    // The record stored under key: fresh when the key is absent or its text missing or empty; else
    // the text parsed into a new record. Throws engine::SerializationError for a text that does not
    // parse or does not have the record's shape.
    template <class T> static std::unique_ptr<T> LoadRecord(std::string_view key);

    // The three keys of the save store (hidden texts, revealed here).
    static std::string FlagKey();
    static std::string StageRecordKey();
    static std::string PlayerRecordKey();

private:
    void Refuse(const std::string& why, const InterruptionStageShape* stage);

    bool _interrupted = false;
    std::unique_ptr<InterruptionStageData> _stageData;
    std::unique_ptr<InterruptionPlayerData> _playerData;
};

} // namespace game
