/*
 * Checks movement state that lives in memory: an observable position and the countdown of a
 * knock-back. A step first takes the frame time off the countdown and then scales the move by what
 * is left. Load and events leave the countdown alone, and Dispose ends both observables.
 */
#include "game/save/MovementModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;
using game::MovementModel;

TEST(MovementModelTest, PositionSubscribersHearOnlyOfChanges) {
    engine::CompositeDisposable subs;
    MovementModel model;
    std::vector<Vector3> seen;
    model.Position().Subscribe([&](const Vector3& p) { seen.push_back(p); }).AddTo(subs);
    model.SetPosition({1.0f, 0.0f, 2.0f});
    model.SetPosition({1.0f, 0.0f, 2.0f});
    model.SetPosition({1.0f, 0.5f, 2.0f});
    EXPECT_EQ(seen, (std::vector<Vector3>{Vector3::Zero(), {1.0f, 0.0f, 2.0f}, {1.0f, 0.5f, 2.0f}}));
}

TEST(MovementModelTest, AKnockBackSlowsLinearlyToZeroAndItsLastFrameMovesNothing) {
    MovementModel model;
    EXPECT_FALSE(model.IsBound());
    model.SetBoundTime(MovementModel::kKnockBackSeconds);
    ASSERT_TRUE(model.IsBound());
    const Vector3 velocity{4.0f, 0.0f, -8.0f};

    struct Frame {
        float dt;
        float remaining;
        Vector3 moved;
    };
    // The move is velocity * remaining * dt, with remaining taken after the countdown. In the
    // first frame 1 - 0.25 leaves 0.75, so x is 4 * 0.75 * 0.25 = 0.75. Quarters and halves are
    // exact in binary, which allows comparing the floats with EXPECT_EQ.
    const std::vector<Frame> frames = {
        {0.25f, 0.75f, {0.75f, 0.0f, -1.5f}},
        {0.0f, 0.75f, {0.0f, 0.0f, 0.0f}}, // paused: time and slime stand still
        {0.25f, 0.5f, {0.5f, 0.0f, -1.0f}},
        {0.25f, 0.25f, {0.25f, 0.0f, -0.5f}},
        {0.5f, 0.0f, {0.0f, 0.0f, 0.0f}},  // the time ran out before the move
        {0.25f, 0.0f, {0.0f, 0.0f, 0.0f}}, // no longer bound
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(model.StepKnockBack(velocity, frames[i].dt), frames[i].moved) << i;
        EXPECT_EQ(model.GetBoundTime(), frames[i].remaining) << i;
    }
    EXPECT_FALSE(model.IsBound());
}

TEST(MovementModelTest, DisposeCompletesBothStreamsAndPersistsNothing) {
    engine::CompositeDisposable subs;
    MovementModel model;
    model.SetBoundTime(0.5f);
    model.Load(); // nothing stored, nothing read
    model.OnEvent(game::UserDataEvent::StageClear);
    EXPECT_EQ(model.GetBoundTime(), 0.5f);
    int completed = 0;
    model.Position().Subscribe([](const Vector3&) {}, [&] { ++completed; }).AddTo(subs);
    model.BoundTime().Subscribe([](float) {}, [&] { ++completed; }).AddTo(subs);
    model.Dispose();
    model.Dispose();
    // One completion for each stream: the second Dispose must not signal again.
    EXPECT_EQ(completed, 2);
}

} // namespace
