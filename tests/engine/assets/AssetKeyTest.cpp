/*
 * Tests which strings are accepted as asset addresses and file paths, and that the rule holds at
 * both entrances: requests and registrations. One shared list of bad keys is run through the
 * validator, the three kinds of request and the registration functions. The record of file reads
 * then shows that no bad key led to a read, while a good path is read once.
 */
#include "engine/assets/AssetKey.h"
#include "tests/engine/assets/AssetTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using assets_test::Holds;
using assets_test::StageRow;

namespace {

// Paths that must never reach the file system, whatever they are given as.
const std::string kUnsafe[] = {
    "../x", "/etc/passwd", "a/../b", "a\\b",  "",     "a//b", "..",
    "a/..", "a/",          "./a",    "a/./b", "C:/x", "a\nb", std::string("a\0b", 3),
};

TEST(AssetKeyTest, RejectsAnythingPathLike) {
    // Keys are kept as std::string because one has a zero byte in the middle. Passed as a C
    // string, it would be cut to "a", which is a valid key.
    for (const std::string& key : kUnsafe) {
        std::string reason;
        EXPECT_FALSE(IsValidAssetKey(key, &reason)) << key;
        EXPECT_FALSE(reason.empty()) << key;
    }
}

TEST(AssetKeyTest, AcceptsPlainKeys) {
    // Dots are refused only as a whole segment. "a..b" and "..." pass, while "..", "a/.." and
    // "./a" do not.
    for (const char* key :
         {"Prefabs/Tile", "master/stage.json", "a", "a.b", "a..b", "...", "x/y/z", "Scenes/World 2"}) {
        EXPECT_TRUE(IsValidAssetKey(key)) << key;
    }
}

class AssetKeySafetyTest : public assets_test::AssetsTest {};

TEST_F(AssetKeySafetyTest, UnsafeAddressesFailEveryRequestWithoutTouchingFiles) {
    for (const std::string& address : kUnsafe) {
        SCOPED_TRACE(address);
        log.Clear();
        auto load = Assets::LoadAssetAsync<StageRow>(address);
        auto instance = Assets::InstantiateAsync(address);
        auto scene = Assets::LoadSceneAsync(address);
        for (auto status : {load.Status(), instance.Status(), scene.Status()}) {
            EXPECT_EQ(status, AsyncOperationStatus::Failed); // within the call
        }
        EXPECT_TRUE(Holds<ArgumentError>(load.OperationException()));
        EXPECT_TRUE(Holds<ArgumentError>(instance.OperationException()));
        EXPECT_TRUE(Holds<ArgumentError>(scene.OperationException()));
        // One error for each of the three requests, with none logged twice.
        EXPECT_EQ(log.Count(LogType::Error), 3);
    }
    // A read put off to a later frame would happen here, so the list of reads is checked after
    // this step.
    Step();
    EXPECT_TRUE(reads->empty());
}

TEST_F(AssetKeySafetyTest, UnsafeAddressesAndPathsCannotBeRegistered) {
    for (const std::string& bad : kUnsafe) {
        SCOPED_TRACE(bad);
        // First a good address with a bad path, then a bad address with a good path: either one
        // alone is enough to refuse the registration.
        EXPECT_THROW(AssetRegistry::RegisterDataAsset<StageRow>("Data/Row", bad), ArgumentError);
        EXPECT_THROW(AssetRegistry::RegisterDataAsset<StageRow>(bad, "row.json"), ArgumentError);
        EXPECT_THROW(
            AssetRegistry::RegisterPrefab(bad, [](Transform* p) { return GameObject::Create("x", p); }),
            ArgumentError);
        EXPECT_THROW(AssetRegistry::RegisterDataAssetFactory<StageRow>(
                         bad, [] { return std::make_shared<const StageRow>(); }),
                     ArgumentError);
        // Asking about a malformed address is allowed and gives false, where registering it
        // throws.
        EXPECT_FALSE(AssetRegistry::IsRegistered(bad));
    }
    EXPECT_FALSE(AssetRegistry::IsRegistered("Data/Row")); // a rejected registration registers nothing
}

TEST_F(AssetKeySafetyTest, AValidPathIsReadUnderTheAssetsRoot) {
    WriteFile("master/stage.json", R"({"_id":5})");
    AssetRegistry::RegisterDataAsset<StageRow>("Master/Stage", "master/stage.json");
    auto h = Assets::LoadAssetAsync<StageRow>("Master/Stage");
    ASSERT_NE(h.WaitForCompletion(), nullptr);
    EXPECT_EQ(h.Result()->_id, 5);
    EXPECT_EQ(ReadsOf("master/stage.json"), 1);
}

} // namespace
