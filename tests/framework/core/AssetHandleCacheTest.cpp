// The asset handle cache: one load per address, the same object for every request, a failure
// that stays, and a type mismatch.

#include "framework/core/AssetHandleCache.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "tests/framework/core/SdkFixture.h"

#include <gtest/gtest.h>

namespace {

struct Note {
    int value = 0;
};
// Has the same layout as Note, so only the type itself can make a request for it fail.
struct Other {
    int value = 0;
};

class AssetHandleCacheTest : public sdk_testing::SdkFixture {
protected:
    AssetHandleCacheTest() {
        engine::AssetRegistry::RegisterDataAssetFactory<Note>("note", [this] {
            // Counts how often the factory really runs, which tells a shared load from a repeated
            // one.
            ++made;
            return std::make_shared<const Note>(Note{7});
        });
        engine::AssetRegistry::RegisterPrefab(
            "thing", [](engine::Transform* p) { return engine::GameObject::Create("Thing", p); });
    }
    int made = 0;
    framework::AssetHandleCache cache;
};

TEST_F(AssetHandleCacheTest, TwoRequestsBeforeTheLoadEndsShareOneLoadAndOneObject) {
    auto first = cache.LoadAsync<Note>("note");
    // Asked for while the first load is still pending, so it has to join that load and not start
    // its own.
    auto second = cache.LoadAsync<Note>("note");
    EXPECT_FALSE(first.IsCompleted());
    ASSERT_TRUE(RunUntilDone(second, 5));
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(made, 1);
    // Compares the pointers, so both requests must hold the very same object and not two equal
    // ones.
    EXPECT_EQ(first.GetResult(), second.GetResult());
    EXPECT_EQ(first.GetResult()->value, 7);
    auto later = cache.LoadAsync<Note>("note");
    ASSERT_TRUE(later.IsCompleted()); // at once, from the cache
    EXPECT_EQ(later.GetResult(), first.GetResult());
    EXPECT_EQ(cache.Count(), 1);
}

TEST_F(AssetHandleCacheTest, AFailedLoadStaysCachedAndIsNotTriedAgain) {
    engine::AssetRegistry::FailNextLoad("note");
    auto failed = cache.LoadAsync<Note>("note");
    ASSERT_TRUE(RunUntilDone(failed, 5));
    EXPECT_EQ(failed.Status(), engine::TaskStatus::Faulted);
    auto again = cache.LoadAsync<Note>("note");
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Status(), engine::TaskStatus::Faulted);
    // The factory never ran. Only the next load was set to fail, so a second attempt would have
    // succeeded and made this 1.
    EXPECT_EQ(made, 0);
}

TEST_F(AssetHandleCacheTest, AnAddressAskedForAsAnotherTypeFailsWithAnInvalidCast) {
    auto note = cache.LoadAsync<Note>("note");
    ASSERT_TRUE(RunUntilDone(note, 5));
    // The address is already cached as a Note, so the mismatch is found without loading. The call
    // itself does not throw; the error sits in the task until GetResult is called.
    auto other = cache.LoadAsync<Other>("note");
    ASSERT_TRUE(other.IsCompleted());
    EXPECT_EQ(other.Status(), engine::TaskStatus::Faulted);
    EXPECT_THROW(other.GetResult(), engine::InvalidCastError);
}

TEST_F(AssetHandleCacheTest, TemplatesLoadThroughTheSameCache) {
    // Starts the load without taking a result; the request below joins it, which is why the cache
    // ends up with one entry.
    cache.EnsureLoading("thing");
    auto prefab = cache.LoadTemplateAsync("thing");
    ASSERT_TRUE(RunUntilDone(prefab, 5));
    ASSERT_NE(prefab.GetResult(), nullptr);
    EXPECT_EQ(prefab.GetResult()->Address(), "thing");
    EXPECT_EQ(cache.Count(), 1);
}

} // namespace
