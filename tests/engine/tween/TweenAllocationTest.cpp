// Counts every allocation of this test binary, to show that stepping live tweens
// allocates nothing: what a tween needs is allocated when it is made.

#include "tests/engine/tween/TweenTestSupport.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace tween_test;

namespace {

TEST_F(TweenTest, SteppingLiveTweensAllocatesNothing) {
    auto* owner = GameObject::Create("owner");
    Transform& t = owner->GetTransform();
    auto box = std::make_shared<Value>();
    auto sum = std::make_shared<double>(0);
    // Callbacks with captures too big for std::function's own buffer.
    auto bulky = std::make_shared<std::vector<int>>(8, 1);
    for (int i = 0; i < 50; ++i) {
        FloatTween(box, static_cast<float>(i), 1.0f).SetLoops(-1, LoopType::Yoyo).OnUpdate([sum, bulky, i] {
            *sum += (*bulky)[0] + i;
        });
    }
    Tweens::LocalMoveX(t, 3.0f, 2.0f).SetLoops(-1).SetLink(*owner);
    Tweens::ShakeScale(t, 1.0f).SetLoops(-1);
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(t, 2.0f, 0.2f))
        .AppendCallback([sum] { *sum += 1; })
        .Join(Tweens::LocalRotate(t, Vector3(0, 90, 0), 0.3f))
        .AppendInterval(0.1f)
        .SetLoops(-1, LoopType::Yoyo);
    Step(5); // first steps read start values; nothing is allocated later

    const long before = testing_support::AllocationCount();
    Step(200);
    const long allocated = testing_support::AllocationCount() - before;
    EXPECT_EQ(allocated, 0);
    EXPECT_GT(*sum, 0);
}

} // namespace
