#pragma once
// A headless engine (1/64 s a frame, exact in binary) with the save store on an in-memory file
// system, the shipped master tables published as the application's, the skin parts
// registered, and a user data whose talents are the real ones. Also a remote configuration
// over scripted values.

#include "engine/storage/MemoryFileSystem.h"
#include "game/data/MasterManager.h"
#include "game/save/UserData.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/RemoteValueSource.h"
#include "tests/support/EngineFixture.h"

#include <map>
#include <memory>
#include <string>

namespace player_test {

class ScriptedRemoteSource final : public game::IRemoteValueSource {
public:
    std::map<std::string, int64_t, std::less<>> longs;
    std::map<std::string, std::string, std::less<>> strings;
    bool HasKey(std::string_view key) const override { return longs.contains(key) || strings.contains(key); }
    std::optional<bool> GetBool(std::string_view) const override { return std::nullopt; }
    std::optional<int64_t> GetLong(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    bool IsReady() const override { return true; }
    bool IsValid() const override { return true; }
    int32_t GetErrorCode() const override { return 0; }
    std::optional<std::string> GetErrorMessage() const override { return std::nullopt; }
};

class SlimeFixture : public testing_support::EngineFixture {
protected:
    SlimeFixture();
    ~SlimeFixture() override;

    // Loads the shipped tables and publishes them (registrations made before are kept).
    void LoadMasters();
    // Publishes a remote configuration over source's values.
    void UseRemoteConfig(std::shared_ptr<ScriptedRemoteSource> source);
    // A loaded user data with the real talents (masters loaded first).
    game::UserData& User();
    // Steps until done() or the frame budget runs out; true when done.
    template <class F> bool StepUntil(F done, int maxFrames = 120) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            Step();
        return done();
    }

    std::shared_ptr<game::MasterManager> masters;

private:
    engine::MemoryFileSystem _fs;
    std::shared_ptr<game::GameRemoteConfig> _remoteConfig;
    std::unique_ptr<game::UserData> _userData;
};

} // namespace player_test
