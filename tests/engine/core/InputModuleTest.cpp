/*
 * Checks how the input module gathers pointer events and key changes and hands them out once per
 * frame. A recording sink is installed before a test and receives the pointer events during Step,
 * first the size of the batch and then its events one by one. The tests fix the order of sources,
 * what happens to events injected or exceptions thrown in the middle of a batch, and which key
 * changes count as a press or a release.
 */
#include "engine/core/InputModule.h"
#include "engine/core/Kernel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Sink : public PointerEventSink {
public:
    std::vector<PointerEvent> events;
    // Sampled inside the callback, so it shows what a handler would read while its event is being
    // dispatched.
    std::vector<Vector2> positionsSeen;
    std::vector<std::size_t> batches;
    bool injectWhileDispatching = false;
    bool throwOnFirst = false;
    void BeginPointerDispatch(std::size_t count) override { batches.push_back(count); }
    void DispatchPointer(const PointerEvent& e) override {
        // Recorded before the injection and the throw below, so an event whose handling fails is
        // still counted.
        events.push_back(e);
        positionsSeen.push_back(Input::PointerPosition());
        // The id 7 is used by no other event here, so a test can recognise this one.
        if (injectWhileDispatching) Input::Inject(PointerEvent{7, PointerPhase::Up, {1, 1}});
        if (throwOnFirst && events.size() == 1) throw InvalidOperationError("sink failed");
    }
};

class InputModuleTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { InputModule::Get().SetPointerSink(&sink); }
    void TearDown() override {
        // The sink is a member of the fixture and dies with it, so the module must let go of it
        // first. Without a running engine there is no module to ask.
        if (Engine::TryGet() != nullptr) InputModule::Get().SetPointerSink(nullptr);
    }
    Sink sink;
};

TEST_F(InputModuleTest, BackendPointersComeFirstThenInjectedOnesInOrder) {
    App().Backend().Schedule(Frame(), PointerEvent{-1, PointerPhase::Down, {10, 20}});
    App().Backend().Schedule(Frame(), PointerEvent{-1, PointerPhase::Move, {30, 40}});
    Input::Inject(PointerEvent{0, PointerPhase::Down, {50, 60}});
    EXPECT_EQ(Input::PointerPosition(), Vector2::Zero()); // nothing dispatched yet
    Step();
    ASSERT_EQ(sink.events.size(), 3u);
    EXPECT_EQ(sink.events[0].Position, Vector2(10, 20));
    EXPECT_EQ(sink.events[1].Phase, PointerPhase::Move);
    EXPECT_EQ(sink.events[2].PointerId, 0);
    // The position during dispatch is that of the event being dispatched, then the last.
    EXPECT_EQ(sink.positionsSeen, (std::vector<Vector2>{{10, 20}, {30, 40}, {50, 60}}));
    EXPECT_EQ(Input::PointerPosition(), Vector2(50, 60));
    // One batch of three: backend and injected events are counted together, not as two batches.
    EXPECT_EQ(sink.batches, (std::vector<std::size_t>{3}));
    // A frame without pointers does not begin a batch.
    Step();
    EXPECT_EQ(sink.batches.size(), 1u);
}

TEST_F(InputModuleTest, EventsInjectedDuringDispatchWaitForTheNextFrame) {
    sink.injectWhileDispatching = true;
    Input::Inject(PointerEvent{1, PointerPhase::Down, {5, 5}});
    Step();
    // The event injected by the sink is not here yet. If it joined the running batch, its own
    // dispatch would inject another, and the frame would not end.
    ASSERT_EQ(sink.events.size(), 1u);
    // Turned off so that delivering the waiting event does not queue yet another one.
    sink.injectWhileDispatching = false;
    Step();
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(sink.events[1].PointerId, 7);
}

TEST_F(InputModuleTest, ASinkThatThrowsIsLoggedAndTheRestOfTheBatchStillArrives) {
    sink.throwOnFirst = true;
    Input::Inject(PointerEvent{1, PointerPhase::Down, {5, 5}});
    Input::Inject(PointerEvent{1, PointerPhase::Up, {5, 5}});
    Step();
    // The first event threw after being recorded, and the second still came through.
    EXPECT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(InputModuleTest, KeyRepeatsAndStrayUpsChangeNothing) {
    Input::InjectKey(KeyCode::Space, false); // up without a down
    Step();
    // A key that was not down cannot be released, so the stray up leaves no trace.
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectKey(KeyCode::Space, true); // repeat
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // The key is already held from the frame before, so this repeat must not count as a new press.
    Input::InjectKey(KeyCode::Space, true);
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // Codes outside the table are ignored rather than read out of bounds.
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(9999)));
    // The negative code tests the lower bound, as 9999 tests the upper one.
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(-5)));
}

} // namespace
