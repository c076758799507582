/*
 * Exercises a key-value store against an in-memory file system: typed round trips, the exact bytes
 * written, defaults, wrong-type reads, and loading after damage. A typical test sets values in one
 * store, saves, then loads the same paths into a new store, so what it compares has passed through
 * the file and not just through memory. The fixture shares one file system and one log capture
 * among the stores of a test, and the log is part of the result: tests count entries as well as
 * values. Log checks therefore depend on when the log was last cleared, and the damage tests
 * rebuild their files in each round because the round before has changed them.
 */
#include "engine/storage/KeyValueStore.h"
#include "engine/core/Debug.h"
#include "engine/storage/MemoryFileSystem.h"
#include "tests/engine/storage/StorageTestUtil.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <limits>
#include <memory>
#include <random>

namespace {

using engine::KeyValueStore;
using engine::LogType;
using namespace storage_test;

// JSON has no number for NaN or the infinities. FileHasTheDocumentedFormat pins NaN down as the
// string "NaN" under the float type tag.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// GoogleTest builds a new fixture for each test, so every test begins with its own file system and
// log capture. Within one test both persist across stores, which is what lets a second store stand
// for the next run.
class KeyValueStoreTest : public ::testing::Test {
protected:
    const std::filesystem::path file = "data/savedata.dat";
    // Stores are given only the main path and derive this name themselves, so the two constants
    // must stay in step with the store's naming.
    const std::filesystem::path bak = "data/savedata.dat.bak";
    engine::MemoryFileSystem fs;
    engine::ScopedLogCapture log;

    // Needed inside loops, where the fixture is not rebuilt between rounds. A failing ASSERT_TRUE
    // here ends only this helper, not the test that called it.
    void ClearFiles() {
        for (const auto& name : fs.FileNames())
            ASSERT_TRUE(fs.Remove(name));
    }

    // A new store on the same files, loaded: what the next run of the program sees.
    std::unique_ptr<KeyValueStore> Reload() {
        auto store = std::make_unique<KeyValueStore>(file, fs);
        // The result is dropped, so this also works on damaged files, where Load returns false and
        // leaves the store empty. Callers judge by the contents and the log.
        store->Load();
        return store;
    }
};

// The first member of each pair is the real key, not just a label, so keys must be unique: a
// duplicate would overwrite the earlier entry and the count check after loading would come out
// short. The type of the second member matters as much as its value, since an int32 7 and an int64
// 7 are different entries.
const std::vector<std::pair<std::string, Value>>& RoundTripCases() {
    // The values sit on edges. 16777218 is 2^24 + 2, where neighbouring floats are 2 apart. F4 8F
    // BF BF encodes U+10FFFF, the last valid code point, while F4 90 80 80 would be one past it
    // and must be kept as raw bytes. The string with a NUL inside passes its length, 3, because
    // the constructor without a length would stop after "a".
    static const std::vector<std::pair<std::string, Value>> cases = {
        {"int zero", int32_t{0}},
        {"int negative", int32_t{-42}},
        {"int min", int32_t{INT32_MIN}},
        {"int max", int32_t{INT32_MAX}},
        {"int64 min", int64_t{INT64_MIN}},
        {"int64 max", int64_t{INT64_MAX}},
        {"int64 above int32", int64_t{1} << 40},
        {"int64 negative", int64_t{-9'000'000'000}},
        {"float 0.1", 0.1F},
        {"float zero", 0.0F},
        {"float negative zero", -0.0F},
        {"float integral", 16.0F},
        {"float 2^24 + 2", 16777218.0F},
        {"float 1e20", 1e20F},
        {"float negative", -62.5F},
        {"float max", FLT_MAX},
        {"float lowest", -FLT_MAX},
        {"float smallest normal", FLT_MIN},
        {"float smallest subnormal", FLT_TRUE_MIN},
        {"float 0.99902344", 0.99902344F},
        {"float 1/3", 1.0F / 3.0F},
        // The two floats whose shortest text, read as a double and then rounded to float, would
        // give a neighbour: they must be read from the text directly.
        {"float 7.038531e-26", 7.038531e-26F},
        {"float -7.038531e-26", -7.038531e-26F},
        {"float NaN", NaN},
        {"float +inf", Inf},
        {"float -inf", -Inf},
        {"bool true", true},
        {"bool false", false},
        {"string empty", std::string()},
        {"string ascii", std::string("Sora")},
        {"string unicode", std::string("日本語 é ß 😀 \xEF\xBF\xBF \xF4\x8F\xBF\xBF")},
        {"string json text", std::string(R"({"a":[1,2],"b":"x\"y"})")},
        {"string controls", std::string("a\nb\tc\r\x01\x1f\x7f\b\f")},
        {"string nul inside", std::string("a\0b", 3)},
        {"string backslashes", std::string("C:\\path\\")},
        {"string long", std::string(100000, 'x')},
        // Not UTF-8: stored as exact bytes.
        {"string lone continuation", std::string("\x80")},
        {"string overlong", std::string("\xC0\xAF")},
        {"string surrogate", std::string("\xED\xA0\x80")},
        {"string above U+10FFFF", std::string("\xF4\x90\x80\x80")},
        {"string truncated sequence", std::string("ab\xE2\x82")},
        {"string ff fe", std::string("\xFF\xFE")},
        // Unusual keys.
        {"key \"with\" quotes", int32_t{1}},
        {"key\\with\\backslashes", int32_t{2}},
        {"", int32_t{3}},
        {"ключ", int32_t{4}},
        {"key\nwith\tcontrols", int32_t{5}},
    };
    return cases;
}

TEST_F(KeyValueStoreTest, EveryTypeRoundTripsThroughSaveAndAFreshLoad) {
    KeyValueStore store(file, fs);
    // Loading with no files present counts as success, which is the first-run case.
    EXPECT_TRUE(store.Load());
    for (const auto& [key, value] : RoundTripCases())
        Set(store, key, value);
    ASSERT_TRUE(store.Save());

    const auto loaded = Reload();
    EXPECT_EQ(loaded->Count(), static_cast<int>(RoundTripCases().size()));
    for (const auto& [key, value] : RoundTripCases()) {
        SCOPED_TRACE(key);
        ExpectStored(*loaded, key, value);
    }
    // Covers the whole test: neither the odd keys, the non-UTF-8 strings nor the non-finite floats
    // may cause even a warning.
    EXPECT_EQ(log.Entries().size(), 0U);
}

TEST_F(KeyValueStoreTest, RandomFloatsRoundTripExactly) {
    // The fixed seed gives the same sequence on every run, so an index in a failure message can be
    // reproduced.
    std::mt19937 rng(12345);
    std::vector<float> values;
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns, not random values, spread the samples over all exponents, including
        // subnormals, and both signs.
        const std::uint32_t bits = rng();
        float f = 0;
        std::memcpy(&f, &bits, 4);
        // An exponent of all ones means NaN or infinity, about 1 pattern in 256, so roughly 78 of
        // the 20000 are dropped. Keys are therefore positions in the vector, not loop counts.
        if (std::isfinite(f)) values.push_back(f);
    }
    KeyValueStore store(file, fs);
    for (std::size_t i = 0; i < values.size(); ++i)
        store.SetFloat(std::to_string(i), values[i]);
    ASSERT_TRUE(store.Save());
    const auto loaded = Reload();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Stops at the first fatal failure instead of repeating it for thousands of values.
        ASSERT_NO_FATAL_FAILURE(ExpectStored(*loaded, std::to_string(i), values[i])) << "index " << i;
    }
}

// The JSON lexer works with the C library's decimal point; a process that set a locale with a
// decimal comma must still read and write the same floats.
TEST_F(KeyValueStoreTest, FloatsRoundTripUnderALocaleWithADecimalComma) {
    // Calling setlocale with a null name only queries. The result is copied because later
    // setlocale calls may overwrite the string it points to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    // Locale names differ between systems. A name that is not installed gives null and leaves the
    // locale unchanged, so the skip below has nothing to restore.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            comma = name;
            break;
        }
    }
    if (comma == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
    ASSERT_EQ(*std::localeconv()->decimal_point, ',');
    KeyValueStore store(file, fs);
    store.SetFloat("f", 0.1F);
    store.SetFloat("g", -62.5F);
    // Kept in a variable and asserted after the restore: a failing ASSERT here would leave the
    // test with the comma locale still set for the whole process. The reload also runs before the
    // restore, so parsing is tested under the comma as well.
    const bool saved = store.Save();
    const auto loaded = Reload();
    std::setlocale(LC_NUMERIC, previous.c_str());
    ASSERT_TRUE(saved);
    // A round trip alone would pass if writer and reader both used the comma, so the text itself
    // is checked for 0.1 and -62.5.
    EXPECT_EQ(Payload(*fs.GetFile(file)), R"({"f":{"t":"f","v":0.1},"g":{"t":"f","v":-62.5}})");
    ExpectStored(*loaded, "f", 0.1F);
    ExpectStored(*loaded, "g", -62.5F);
    EXPECT_EQ(log.Entries().size(), 0U);
}

TEST_F(KeyValueStoreTest, FileHasTheDocumentedFormat) {
    KeyValueStore store(file, fs);
    store.SetInt("k", 3);
    store.SetFloat("f", 0.1F);
    store.SetBool("b", true);
    store.SetString("s", "x\"y");
    store.SetInt64("l", -5);
    store.SetFloat("n", NaN);
    store.SetString("raw", std::string("\xFF\x00", 2));
    ASSERT_TRUE(store.Save());

    // Entries appear in the order they were set. The tag follows the setter and not the size of
    // the value: -5 set as int64 stays "l" although it would fit "i". Bytes that are not UTF-8 go
    // under "x" as hex in place of "v", so FF 00 becomes "ff00".
    const std::string payload = R"({"k":{"t":"i","v":3},"f":{"t":"f","v":0.1},"b":{"t":"b","v":true},)"
                                R"("s":{"t":"s","v":"x\"y"},"l":{"t":"l","v":-5},"n":{"t":"f","v":"NaN"},)"
                                R"("raw":{"t":"s","x":"ff00"}})";
    EXPECT_EQ(fs.GetFileText(file), MakeFile(payload));
    EXPECT_EQ(fs.GetFile(file), store.Encode());
}

TEST_F(KeyValueStoreTest, KeysKeepInsertionOrderAndFilesAreByteStable) {
    KeyValueStore store(file, fs);
    for (const char* key : {"zeta", "alpha", "mid", "beta"})
        store.SetInt(key, 1);
    store.SetString("alpha", "now a string"); // a type change keeps the place
    store.DeleteKey("mid");
    store.SetInt("mid", 2); // deleted and added again: goes last
    ASSERT_TRUE(store.Save());
    const auto first = fs.GetFile(file);
    // The order goes from zeta, alpha, mid, beta to zeta, alpha, beta when mid is deleted, and mid
    // then returns at the end.
    EXPECT_EQ(Payload(*first), R"({"zeta":{"t":"i","v":1},"alpha":{"t":"s","v":"now a string"},)"
                               R"("beta":{"t":"i","v":1},"mid":{"t":"i","v":2}})");

    auto loaded = Reload();
    ASSERT_TRUE(loaded->Save());
    EXPECT_EQ(fs.GetFile(file), first) << "load and save again must give the same bytes";
}

TEST_F(KeyValueStoreTest, SettersChangeMemoryOnlyAndSaveIsTheOnlyWrite) {
    KeyValueStore store(file, fs);
    store.Load();
    store.SetInt("gems", 5);
    EXPECT_EQ(store.GetInt("gems"), 5);
    store.SetInt("gems", 6);
    EXPECT_EQ(store.GetInt("gems"), 6);
    store.DeleteKey("gems");
    EXPECT_FALSE(store.HasKey("gems"));
    // Leaves a change pending while the counts below are checked. The count starts before Load, so
    // loading with no files must not write either.
    store.SetBool("flag", true);
    EXPECT_EQ(fs.MutationCount(), 0);
    EXPECT_TRUE(fs.FileNames().empty());
}

// An absent key is a normal case and logs nothing, unlike a read with the wrong type. GetString
// has no default and returns nullopt, which keeps an absent key distinct from a stored empty
// string.
TEST_F(KeyValueStoreTest, AbsentKeysGiveTheDefaults) {
    KeyValueStore store(file, fs);
    EXPECT_FALSE(store.HasKey("none"));
    EXPECT_EQ(store.GetInt("none"), 0);
    EXPECT_EQ(store.GetInt("none", -7), -7);
    // 2^50 has its low 32 bits clear, so a default narrowed to 32 bits on the way would come back
    // as 0.
    EXPECT_EQ(store.GetInt64("none", 1LL << 50), 1LL << 50);
    EXPECT_EQ(store.GetFloat("none"), 0.0F);
    EXPECT_EQ(store.GetFloat("none", 2.5F), 2.5F);
    EXPECT_FALSE(store.GetBool("none"));
    EXPECT_TRUE(store.GetBool("none", true));
    EXPECT_EQ(store.GetString("none"), std::nullopt);
    EXPECT_EQ(log.Entries().size(), 0U);
}

TEST_F(KeyValueStoreTest, DeleteAllEmptiesTheStoreAndTheSavedFile) {
    KeyValueStore store(file, fs);
    store.SetInt("a", 1);
    store.SetString("b", "x");
    store.DeleteAll();
    EXPECT_EQ(store.Count(), 0);
    EXPECT_FALSE(store.HasKey("a"));
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Save());
    const auto loaded = Reload();
    EXPECT_EQ(loaded->Count(), 1);
    EXPECT_EQ(loaded->GetInt("c"), 3);
}

// Removing k3 and k0 moves the entries behind them forward: k9 goes from tenth place to eighth. A
// lookup that still used old positions would miss or return a neighbour, which shows because each
// value equals the number in its key.
TEST_F(KeyValueStoreTest, DeleteKeyKeepsTheOtherKeysFindable) {
    KeyValueStore store(file, fs);
    for (int i = 0; i < 10; ++i)
        store.SetInt("k" + std::to_string(i), i);
    store.DeleteKey("k3");
    store.DeleteKey("k0");
    store.DeleteKey("absent");
    EXPECT_EQ(store.Count(), 8);
    for (int i = 0; i < 10; ++i) {
        const std::string key = "k" + std::to_string(i);
        EXPECT_EQ(store.HasKey(key), i != 3 && i != 0) << key;
        if (store.HasKey(key)) {
            EXPECT_EQ(store.GetInt(key), i) << key;
        }
    }
}

// Only keys are refused. A string value that is not UTF-8 can be stored as hex, but the key is
// written as the JSON name itself and has no such form. The setter reports the refusal only
// through the log.
TEST_F(KeyValueStoreTest, AKeyThatIsNotUtf8IsRefusedWithAnError) {
    KeyValueStore store(file, fs);
    store.SetInt(std::string("bad\xFF"), 1);
    EXPECT_FALSE(store.HasKey(std::string("bad\xFF")));
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

// A read with another type than the entry's returns the default and logs one warning.
TEST_F(KeyValueStoreTest, AReadWithAnotherTypeReturnsTheDefaultAndLogsOneWarning) {
    // The positions here are also the case numbers of the switch below, so a new type must be
    // added to both in the same place. The int32 and int64 entries both hold 7 to show that there
    // is no conversion even where the value would fit.
    const std::vector<Value> stored = {int32_t{7}, int64_t{7}, 7.5F, true, std::string("seven")};
    KeyValueStore store(file, fs);
    for (std::size_t s = 0; s < stored.size(); ++s)
        Set(store, "secret-key-" + std::to_string(s), stored[s]);
    ASSERT_TRUE(store.Save());
    const auto loaded = Reload(); // the types survive the file too
    log.Clear();

    for (std::size_t s = 0; s < stored.size(); ++s) {
        const std::string key = "secret-key-" + std::to_string(s);
        // Each read type except the stored one.
        for (std::size_t r = 0; r < stored.size(); ++r) {
            if (r == s) continue;
            SCOPED_TRACE("stored type " + std::to_string(s) + ", read type " + std::to_string(r));
            log.Clear();
            switch (r) {
            case 0:
                EXPECT_EQ(loaded->GetInt(key, -1), -1);
                break;
            case 1:
                EXPECT_EQ(loaded->GetInt64(key, -1), -1);
                break;
            case 2:
                EXPECT_EQ(loaded->GetFloat(key, -1.0F), -1.0F);
                break;
            case 3:
                // False is the telling default here: a nonzero 7 converted to bool would give
                // true.
                EXPECT_EQ(loaded->GetBool(key, false), false);
                break;
            case 4:
                EXPECT_EQ(loaded->GetString(key), std::nullopt);
                break;
            }
            EXPECT_EQ(log.Count(LogType::Warning), 1);
            EXPECT_EQ(log.Entries().size(), 1U);
            EXPECT_FALSE(log.Contains("secret")) << "the key must not be logged";
            EXPECT_FALSE(log.Contains("seven")) << "the value must not be logged";
        }
        // The mismatched reads must leave the entry in place.
        EXPECT_TRUE(loaded->HasKey(key));
    }
}

// ---- loading damaged files -----------------------------------------------------------------

struct Damage {
    const char* Name;
    std::string Bytes;
    const char* Reason; // a fragment of the logged reason
};

std::vector<Damage> DamagedFiles(const std::string& good) {
    std::string flipped = good;
    // With the 16-byte header that the table below cuts at, size / 2 + 8 is the middle of the
    // payload. For a 31-byte payload the file has 47 bytes and the index is 23 + 8 = 31, which is
    // payload byte 15. The header stays intact, so only the checksum can notice.
    flipped[flipped.size() / 2 + 8] ^= 0x20;
    std::string badVersion = good;
    // The version is read from here, and the expected reason quotes the number. The checksum is
    // not recomputed, yet the version must be the reason reported.
    badVersion[4] = 2;
    std::string badMagic = good;
    badMagic[0] = 'X';
    // The first rows break the outer layout. The rows built with MakeFile carry a right checksum,
    // so they get past that layer and reach the JSON and entry checks. The numbers are just out of
    // range: 2147483648 is INT32_MAX + 1, 9223372036854775808 is INT64_MAX + 1, and 1e39 is above
    // FLT_MAX, about 3.4e38. The garbage text is longer than a header, otherwise it would be
    // reported as truncated and not for its magic.
    return {
        {"empty", "", "empty"},
        {"shorter than the header", good.substr(0, 5), "truncated"},
        {"header only", good.substr(0, 16), "truncated"},
        {"truncated payload", good.substr(0, good.size() - 1), "truncated"},
        {"cut in half", good.substr(0, good.size() / 2), "truncated"},
        {"garbage", "this is not a save file at all, just some text", "magic"},
        {"bad magic", badMagic, "magic"},
        {"other format version", badVersion, "version 2"},
        {"a flipped payload byte", flipped, "checksum"},
        {"bytes after the payload", good + "xx", "after its payload"},
        {"checksum right, JSON wrong", MakeFile(R"({"k":{"t":"i","v":3})"), "not valid JSON"},
        {"checksum right, invalid UTF-8 in JSON", MakeFile("{\"k\":{\"t\":\"s\",\"v\":\"\xFF\"}}"),
         "not valid JSON"},
        {"checksum right, not an object", MakeFile("[1,2,3]"), "not a JSON object"},
        {"checksum right, unknown type", MakeFile(R"({"k":{"t":"q","v":3}})"), "unknown type"},
        {"checksum right, int out of range", MakeFile(R"({"k":{"t":"i","v":2147483648}})"), "int32"},
        {"checksum right, int64 out of range", MakeFile(R"({"k":{"t":"l","v":9223372036854775808}})"),
         "int64"},
        {"checksum right, float out of range", MakeFile(R"({"k":{"t":"f","v":1e39}})"), "float"},
        {"checksum right, bool as number", MakeFile(R"({"k":{"t":"b","v":1}})"), "bool"},
        {"checksum right, bad hex", MakeFile(R"({"k":{"t":"s","x":"abc"}})"), "hex"},
        {"checksum right, no value", MakeFile(R"({"k":{"t":"i"}})"), "no value"},
        {"checksum right, entry not an object", MakeFile(R"({"k":3})"), "not an object"},
    };
}

class KeyValueStoreDamageTest : public KeyValueStoreTest {
protected:
    // Saves {"secret-gems": 1} (becomes the backup) and then {"secret-gems": 2}.
    std::string SaveTwice() {
        KeyValueStore store(file, fs);
        store.SetInt("secret-gems", 1);
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions work only in functions that
        // return void.
        EXPECT_TRUE(store.Save());
        store.SetInt("secret-gems", 2);
        EXPECT_TRUE(store.Save());
        return *fs.GetFileText(file);
    }

    // After a load from backup or defaults the store stays usable.
    void ExpectUsable() {
        // This load meets the same damage and logs it again, so callers must finish their own log
        // checks before calling this helper. It also replaces the damaged file.
        auto store = Reload();
        store->SetInt("after", 9);
        EXPECT_TRUE(store->Save());
        // Drops the messages of the first load and of the save, which warns when it keeps a
        // damaged file aside. Only the load of the repaired state is judged.
        log.Clear();
        const auto again = Reload();
        EXPECT_EQ(again->GetInt("after"), 9);
        EXPECT_EQ(log.Count(LogType::Error), 0);
    }
};

TEST_F(KeyValueStoreDamageTest, ADamagedFileLoadsTheBackupWithOneError) {
    // Each row owns its bytes, so the table does not depend on the temporary string it was built
    // from.
    for (const auto& damage : DamagedFiles(SaveTwice())) {
        SCOPED_TRACE(damage.Name);
        // Removes what the previous round left, including any file kept aside, before the pair of
        // file and backup is built again.
        ClearFiles();
        SaveTwice();
        fs.SetFile(file, damage.Bytes);
        log.Clear();
        KeyValueStore store(file, fs);
        // True although the main file was lost: Load reports whether it ended with a valid state,
        // and the backup is one.
        EXPECT_TRUE(store.Load());
        EXPECT_EQ(store.GetInt("secret-gems"), 1) << "the backup's state";
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_EQ(log.Entries().size(), 1U);
        EXPECT_TRUE(log.Contains(damage.Reason)) << log.Entries().at(0).Message;
        EXPECT_TRUE(log.Contains("backup"));
        EXPECT_FALSE(log.Contains("secret")) << "no key in the log";
        ExpectUsable();
    }
}

TEST_F(KeyValueStoreDamageTest, ADamagedFileWithoutBackupLoadsDefaultsWithOneError) {
    // SaveTwice only supplies good bytes to damage here. ClearFiles then removes its backup in
    // each round.
    for (const auto& damage : DamagedFiles(SaveTwice())) {
        SCOPED_TRACE(damage.Name);
        ClearFiles();
        fs.SetFile(file, damage.Bytes);
        log.Clear();
        KeyValueStore store(file, fs);
        // Defaults loaded because of damage give false, while the same empty store on a first run
        // gives true. Callers can tell the two apart.
        EXPECT_FALSE(store.Load());
        EXPECT_EQ(store.Count(), 0);
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_EQ(log.Entries().size(), 1U);
        EXPECT_TRUE(log.Contains(damage.Reason));
        EXPECT_TRUE(log.Contains("defaults"));
        ExpectUsable();
    }
}

TEST_F(KeyValueStoreDamageTest, ADamagedFileAndADamagedBackupLoadDefaultsWithOneError) {
    const std::string good = SaveTwice();
    // 20 bytes are the header and 4 bytes of payload, so this is truncated, while the backup below
    // fails on its magic. The single error must name both reasons.
    fs.SetFile(file, good.substr(0, 20));
    fs.SetFile(bak, "garbage, and longer than a header");
    log.Clear();
    KeyValueStore store(file, fs);
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(log.Entries().size(), 1U);
    EXPECT_TRUE(log.Contains("truncated"));
    EXPECT_TRUE(log.Contains("magic"));
    ExpectUsable();
}

TEST_F(KeyValueStoreDamageTest, AMissingFileWithABackupLoadsTheBackupWithOneError) {
    SaveTwice();
    // A missing file beside a backup is not a first run. It must be reported, and the state before
    // the last save, 1, is loaded.
    ASSERT_TRUE(fs.Remove(file));
    KeyValueStore store(file, fs);
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(store.GetInt("secret-gems"), 1);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("missing"));
}

TEST_F(KeyValueStoreDamageTest, AnUnreadableFileLoadsTheBackupWithOneError) {
    SaveTwice();
    // Set after SaveTwice because a save over an existing file reads it too and would use up the
    // fault. It fails one read, the main file's, so the backup can still be read.
    fs.InjectFault(engine::FsStep::Read);
    KeyValueStore store(file, fs);
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(store.GetInt("secret-gems"), 1);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("could not be read"));
}

TEST_F(KeyValueStoreTest, NoFileAndNoBackupIsAFirstRunWithoutErrors) {
    // A leftover temporary file is not a sign of lost data, so this still counts as a first run
    // and logs nothing.
    fs.SetFile("data/savedata.dat.tmp", "a torn temp file of a killed first save");
    KeyValueStore store(file, fs);
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(log.Entries().size(), 0U);
}

TEST_F(KeyValueStoreTest, LoadReplacesTheEntriesInMemory) {
    KeyValueStore store(file, fs);
    store.SetInt("saved", 1);
    ASSERT_TRUE(store.Save());
    // Neither change is saved: Load must drop the new key and return the changed one from 3 to 1,
    // replacing the entries and not merging them.
    store.SetInt("unsaved", 2);
    store.SetInt("saved", 3);
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(store.GetInt("saved"), 1);
    EXPECT_FALSE(store.HasKey("unsaved"));
}

TEST_F(KeyValueStoreDamageTest, ASaveAfterLoadingTheBackupKeepsTheGoodBackup) {
    SaveTwice();
    const auto goodBackup = fs.GetFile(bak);
    fs.SetFile(file, "garbage");
    auto store = Reload();
    store->SetInt("secret-gems", 5);
    // The file now holds 5 and the backup still holds 1. Had the garbage been made the backup, the
    // only good earlier state would be gone.
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(fs.GetFile(bak), goodBackup) << "a file that does not verify never becomes the backup";
    EXPECT_EQ(Reload()->GetInt("secret-gems"), 5);
}

TEST_F(KeyValueStoreTest, SaveKeepsThePreviousFileAsTheBackupByHardLink) {
    KeyValueStore store(file, fs);
    store.SetInt("v", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs.Exists(bak)) << "the first save has nothing to keep";
    const auto first = fs.GetFile(file);
    store.SetInt("v", 2);
    ASSERT_TRUE(store.Save());
    // A hard link shares its data with the file, so this holds only because the new content
    // arrives under another name and is renamed into place. Writing into the old file would change
    // the backup with it.
    EXPECT_EQ(fs.GetFile(bak), first);
    EXPECT_EQ(fs.FileNames(), (std::vector<std::string>{"data/savedata.dat", "data/savedata.dat.bak"}));
}

TEST_F(KeyValueStoreTest, WithoutHardLinksTheBackupIsACopy) {
    // Some file systems have no hard links. The save must then fall back to copying, with the same
    // files as a result and nothing logged.
    fs.SetHardLinksSupported(false);
    KeyValueStore store(file, fs);
    store.SetInt("v", 1);
    ASSERT_TRUE(store.Save());
    const auto first = fs.GetFile(file);
    store.SetInt("v", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(fs.GetFile(bak), first);
    EXPECT_FALSE(fs.SameFile(file, bak));
    EXPECT_EQ(fs.FileNames(), (std::vector<std::string>{"data/savedata.dat", "data/savedata.dat.bak"}));
    EXPECT_EQ(log.Entries().size(), 0U);
}

TEST_F(KeyValueStoreTest, ASaveFsyncsTheFileAndTheFolder) {
    KeyValueStore store(file, fs);
    store.SetInt("v", 1);
    ASSERT_TRUE(store.Save());
    // The first save has no earlier file to back up, so only the second one shows the full
    // sequence of steps.
    fs.ResetCounts();
    store.SetInt("v", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(fs.CallCount(engine::FsStep::Sync), 1);
    EXPECT_EQ(fs.CallCount(engine::FsStep::SyncDirectory), 1);
    EXPECT_EQ(fs.CallCount(engine::FsStep::HardLink), 1);
    // One rename puts the link to the old file at the backup's name, the other puts the new file
    // in place. The counts are exact, so an added or dropped step in Save fails here.
    EXPECT_EQ(fs.CallCount(engine::FsStep::Rename), 2);
}

} // namespace
