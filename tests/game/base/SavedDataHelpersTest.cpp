/*
 * Exercises two save-data helpers: one appends a newly made section to a vector of owning
 * pointers, the other rebuilds a record from JSON text held in SaveStore. The section tests need
 * nothing but local vectors. The record tests share a fixture that opens the store over an
 * in-memory file system, put text in under a key, then load it back by that key. Missing text
 * yields a default record, while text that is present but unreadable throws.
 */
#include "game/base/SavedRecord.h"
#include "game/base/SectionList.h"

#include "engine/core/Errors.h"
#include "engine/storage/MemoryFileSystem.h"
#include "framework/core/SaveStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using framework::SaveStore;

namespace {

struct Section {
    virtual ~Section() = default;
    virtual std::string Name() const = 0;
};
struct MoneySection : Section {
    std::string Name() const override { return "money"; }
    int balance = 5;
};
struct GemSection : Section {
    std::string Name() const override { return "gems"; }
};

// Templated on the pointer type so that the same check serves unique_ptr and shared_ptr vectors.
template <class Ptr> std::vector<std::string> Names(const std::vector<Ptr>& sections) {
    std::vector<std::string> names;
    for (const auto& s : sections)
        names.push_back(s->Name());
    return names;
}

TEST(SectionListTest, AddSectionAppendsInOrderAndReturnsTheNewSection) {
    std::vector<std::unique_ptr<Section>> owned;
    MoneySection& money = game::AddSection<MoneySection>(owned);
    game::AddSection<GemSection>(owned);
    EXPECT_EQ(Names(owned), (std::vector<std::string>{"money", "gems"}));
    // The reference was taken before the second append; it still holds because growing the vector
    // moves the pointers, not the sections.
    EXPECT_EQ(&money, owned[0].get());
    EXPECT_EQ(money.balance, 5) << "made by its parameterless constructor";

    std::vector<std::shared_ptr<Section>> shared;
    game::AddSection<GemSection>(shared);
    game::AddSection<MoneySection>(shared);
    EXPECT_EQ(Names(shared), (std::vector<std::string>{"gems", "money"}));
}

struct StageRecord {
    int32_t _stageId = 1;
    std::vector<float> _times;
    // These names are the JSON member names, so they have to match the stored texts used below.
    template <class V> void VisitFields(V& v) {
        v.Field("_stageId", _stageId);
        v.Field("_times", _times);
    }
};

class SavedRecordTest : public ::testing::Test {
protected:
    // SaveStore is reached through static calls and outlives a test, so TearDown resets it while
    // fs still exists.
    void SetUp() override { SaveStore::InitWithFile("savedata.dat", fs); }
    void TearDown() override { SaveStore::ResetForTests(); }
    engine::MemoryFileSystem fs;
};

TEST_F(SavedRecordTest, MissingOrEmptyTextGivesANewDefaultRecord) {
    SaveStore::SetString("stage.empty", "");
    SaveStore::SetInt("stage.number", 4); // another type reads as no text
    for (const char* key : {"stage.absent", "stage.empty", "stage.number"}) {
        const auto record = game::LoadRecord<StageRecord>(key);
        EXPECT_EQ(record._stageId, 1) << key;
        EXPECT_TRUE(record._times.empty()) << key;
    }
}

TEST_F(SavedRecordTest, StoredTextIsReadAndABrokenOneThrows) {
    SaveStore::SetString("stage.saved", R"({"_stageId":7,"_times":[1.5,2]})");
    const auto record = game::LoadRecord<StageRecord>("stage.saved");
    EXPECT_EQ(record._stageId, 7);
    EXPECT_EQ(record._times, (std::vector<float>{1.5f, 2.0f}));

    SaveStore::SetString("stage.partial", R"({"_times":[3]})");
    EXPECT_EQ(game::LoadRecord<StageRecord>("stage.partial")._stageId, 1) << "missing members keep defaults";

    // This text ends after the colon and fails as JSON; the next one parses, but its string cannot
    // fill an int32_t.
    SaveStore::SetString("stage.broken", "{\"_stageId\":");
    EXPECT_THROW(game::LoadRecord<StageRecord>("stage.broken"), engine::SerializationError);
    SaveStore::SetString("stage.wrong", R"({"_stageId":"seven"})");
    EXPECT_THROW(game::LoadRecord<StageRecord>("stage.wrong"), engine::SerializationError);
}

} // namespace
