#pragma once
// Shared pieces of the tween tests: fixtures at both frame steps and callback counters.

#include "engine/core/Kernel.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace tween_test {

// dt 1/60, the default frame step.
class TweenTest : public testing_support::EngineFixture {};

// dt 1/64: every step is exact in binary, so times land on frame boundaries.
class TweenTest64 : public testing_support::EngineFixture {
protected:
    TweenTest64() : EngineFixture(1.0 / 64) {}
};

// Counts a tween's callbacks. Shared, because linked tweens may end in engine teardown.
struct Counts {
    int updates = 0;
    int completes = 0;
    int kills = 0;
};

inline engine::Tween Track(engine::Tween t, const std::shared_ptr<Counts>& c) {
    t.OnUpdate([c] { ++c->updates; }).OnComplete([c] { ++c->completes; }).OnKill([c] { ++c->kills; });
    return t;
}

// An order log shared with callbacks.
using Log = std::shared_ptr<std::vector<std::string>>;
inline Log NewLog() {
    return std::make_shared<std::vector<std::string>>();
}

// A float that tweens write into (owned by the test, outliving nothing it captures).
struct Value {
    float v = 0;
};

inline engine::Tween FloatTween(const std::shared_ptr<Value>& box, float to, float duration) {
    return engine::Tweens::To([box] { return box->v; }, [box](float x) { box->v = x; }, to, duration);
}

} // namespace tween_test
