#include "game/player/SlimeContacts.h"

#include "game/save/UserData.h"

#include <algorithm>
#include <cmath>

namespace game {

void GrantValuable(UserData& userData, CurrencyKind kind, float value) {
    if (std::isnan(value)) return;
    switch (kind) {
    case CurrencyKind::Gem: {
        // Rounded up, then narrowed with saturation: a huge value must not wrap the balance.
        const double up = std::ceil(static_cast<double>(value));
        const double clamped = std::clamp(up, -2147483648.0, 2147483647.0);
        userData.GemData().AddGems(static_cast<int32_t>(clamped));
        break;
    }
    case CurrencyKind::Money:
        userData.MoneyData().AddMoney(value);
        break;
    }
}

} // namespace game
