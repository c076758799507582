#pragma once
// The saved state of the player's side of an interrupted run: the money-drop spawner's carried
// amount (cleaned amount times its rate not yet paid out as a drop).
//
// Saved form: {"_tradeCache":0}.

#include "engine/serial/Json.h"

namespace game {

class InterruptionPlayerData {
public:
    float TradeCache() const { return _tradeCache; }
    void SetTradeCache(float amount) { _tradeCache = amount; }

    template <class V> void VisitFields(V& v) { v.Field("_tradeCache", _tradeCache); }

    // The record holds no container, so the reader's own type checks are the whole shape check.
    static void CheckStoredForm(const engine::Json&) {}

private:
    float _tradeCache = 0.0f;
};

} // namespace game
