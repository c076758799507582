#pragma once
// The player's gems, the currency of the skin shop, kept between 0 and 999,999 by every
// addition (a larger stored number loads as it is).

#include "engine/rx/ReactiveProperty.h"
#include "game/save/UserDataSection.h"

#include <cstdint>
#include <memory>

namespace game {

class GemData final : public IUserDataSection {
public:
    static constexpr int32_t kMaxGems = 999999;

    GemData();

    void Load() override;
    void Save() override;
    void OnEvent(UserDataEvent kind) override;
    void Dispose() override;

    // Null once disposed.
    engine::ReadOnlyReactiveProperty<int32_t>* Gems() { return _gems.get(); }
    int32_t GetGems() const { return _balance; }
    // balance + amount, clamped to 0..999,999.
    void AddGems(int32_t amount);

private:
    void Set(int32_t value);

    int32_t _balance = 0;
    std::unique_ptr<engine::ReactiveProperty<int32_t>> _gems;
};

} // namespace game
