#pragma once
// The player's stage money: a float balance that trading, valuables and rewards pay into and
// level-ups spend from. Every whole-number reading rounds up, and the stored number is the
// rounded-up balance.

#include "engine/rx/ReactiveProperty.h"
#include "game/base/GameConstants.h"
#include "game/save/UserDataSection.h"

#include <cstdint>
#include <memory>

namespace game {

class MoneyData final : public IUserDataSection {
public:
    static constexpr float kMaxMoney = GameConstants::MaxAmountFloat;

    MoneyData();

    // A stored number that is not finite loads as 0; any finite one unchanged.
    void Load() override;
    void Save() override;
    void OnEvent(UserDataEvent kind) override;
    void Dispose() override;

    // Null once disposed.
    engine::ReadOnlyReactiveProperty<float>* Money() { return _money.get(); }

    // The balance rounded up, saturated to the int range.
    int32_t GetMoney() const;
    float Amount() const { return _amount; }
    // Adds a signed amount, stopping at 0 or at the maximum in the direction of the change.
    void AddMoney(float amount);
    bool CanAfford(float cost) const;
    // Sets the balance, 0 for an amount of 0 or less; no upper bound.
    void SetAmount(float amount);

    // Stores 0 as the saved balance (the restart path of the stage progress).
    static void ResetStoredMoney();

private:
    void Set(float value);

    float _amount = 0;
    std::unique_ptr<engine::ReactiveProperty<float>> _money;
};

} // namespace game
