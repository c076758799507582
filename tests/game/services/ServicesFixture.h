/*
 * Gives the service tests a common starting point and a remote configuration they can fill by
 * hand. Much of the services' state is static and would carry over between tests in one process,
 * so the fixture resets it on both sides of a test. A test puts values into a StubRemoteSource and
 * passes it to RemoteConfig, which returns a configuration that has finished initialising.
 */
#pragma once
// A headless engine with the game services' shared state cleared before and after a test.
#include "engine/assets/AssetRegistry.h"
#include "engine/platform/Platform.h"
#include "game/base/GameClock.h"
#include "game/services/AppServices.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/LocalizedText.h"
#include "game/services/NetworkConnectionChecker.h"
#include "game/services/SoundPlayer.h"
#include "tests/support/EngineFixture.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace services_test {

inline void ResetServices() {
    game::AppServices::ResetForTests();
    game::StringTables::ResetForTests();
    game::NetworkConnectionChecker::ResetForTests();
    game::SoundPlayer::ResetPlayCounterForTests();
    game::GameClock::ResetPause();
    engine::platform::Platform::ResetForTests();
}

// A remote-configuration service holding exactly the values given to it.
class StubRemoteSource final : public game::IRemoteValueSource {
public:
    bool HasKey(std::string_view key) const override {
        const std::string k(key);
        // The key may sit in any of the three maps, so the counts are added up.
        return bools.count(k) + longs.count(k) + strings.count(k) > 0;
    }
    // The getters do not convert between types: a key stored in longs makes HasKey true, yet
    // GetBool returns nullopt for it.
    std::optional<bool> GetBool(std::string_view key) const override {
        const auto it = bools.find(std::string(key));
        return it != bools.end() ? std::optional<bool>(it->second) : std::nullopt;
    }
    std::optional<int64_t> GetLong(std::string_view key) const override {
        const auto it = longs.find(std::string(key));
        return it != longs.end() ? std::optional<int64_t>(it->second) : std::nullopt;
    }
    std::optional<std::string> GetString(std::string_view key) const override {
        const auto it = strings.find(std::string(key));
        return it != strings.end() ? std::optional<std::string>(it->second) : std::nullopt;
    }
    bool IsReady() const override { return true; }
    bool IsValid() const override { return true; }
    int32_t GetErrorCode() const override { return 0; }
    std::optional<std::string> GetErrorMessage() const override { return std::string(); }

    // Public so that a test can write its values directly.
    std::map<std::string, bool> bools;
    std::map<std::string, int64_t> longs;
    std::map<std::string, std::string> strings;
};

class ServicesFixture : public testing_support::EngineFixture {
protected:
    // The engine fixture's constructor has already run here, and its destructor runs after the one
    // below, so both resets happen while the base fixture exists.
    ServicesFixture() { ResetServices(); }
    ~ServicesFixture() override { ResetServices(); }

    // The game's remote configuration over the given remote values.
    std::unique_ptr<game::GameRemoteConfig> RemoteConfig(std::shared_ptr<StubRemoteSource> source) {
        auto config = std::make_unique<game::GameRemoteConfig>();
        engine::Task<> init = config->InitializeAsync({}, std::move(source));
        // Steps the application until the task completes, within the limit of 10. EXPECT is used
        // because ASSERT cannot appear in a function that returns a value.
        EXPECT_TRUE(App().RunUntil([&] { return init.IsCompleted(); }, 10));
        init.GetResult();
        return config;
    }
};

} // namespace services_test
