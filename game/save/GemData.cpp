/*
 * Keeps the gem balance in a field and mirrors it to a reactive property. Additions change both at
 * once, while the store is written only by Save, which the stage-clear event also triggers.
 */
#include "game/save/GemData.h"

#include "framework/core/SaveStore.h"
#include "game/base/HiddenText.h"

#include <algorithm>

namespace game {

using framework::SaveStore;

namespace {
constexpr auto kGemKey = Hide("user.gems");
}

GemData::GemData() : _gems(std::make_unique<engine::ReactiveProperty<int32_t>>(0)) {}

void GemData::Load() {
    Set(SaveStore::GetOr(kGemKey.Reveal(), 0));
}

void GemData::Save() {
    SaveStore::SetInt(kGemKey.Reveal(), _balance);
}

void GemData::OnEvent(UserDataEvent kind) {
    if (kind == UserDataEvent::StageClear) Save();
}

void GemData::Dispose() {
    if (_gems) _gems->Dispose();
    _gems.reset();
}

void GemData::AddGems(int32_t amount) {
    // In 64 bits: a stored balance near the int limit must not overflow.
    const int64_t sum = static_cast<int64_t>(_balance) + amount;
    // From 999,990, adding 50 gives 999,999. From 30, adding -50 gives 0 and reports nothing, so a
    // caller that spends has to compare the balance first.
    Set(static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(sum, kMaxGems), 0)));
}

void GemData::Set(int32_t value) {
    _balance = value;
    if (_gems) _gems->SetValue(value);
}

} // namespace game
