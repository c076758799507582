// The progress board: the squares of a world by the stage in play (sizes, modes, the star on
// the last), the title, a failed square, and the show time in game time with the fade in
// engine time.

#include "game/ui/Sugoroku.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/GameClock.h"
#include "game/services/LocalizedText.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using game::SugorokuSquareMode;
using game::SugorokuState;

// Steps of 1/64 s, exact in binary: 3 s are 192 frames.
class SugorokuTest : public testing_support::EngineFixture {
protected:
    // Pause state and string tables are static and outlive a test, so both are cleared here and
    // again in the destructor. The single "World" entry keeps the expected title independent of
    // shipped text, and the square template is registered before any test calls Setup.
    SugorokuTest() : EngineFixture(1.0 / 64) {
        game::GameClock::ResetPause();
        game::StringTables::ResetForTests();
        game::StringTables::AddEntries("en", {{"World", "World"}});
        game::RegisterSugorokuSquare();
        auto* object = engine::CreateUIObject("Sugoroku");
        auto* squares = engine::CreateUIObject("Squares", &object->GetTransform());
        title = engine::CreateUIObject("Title", &object->GetTransform())->AddComponent<engine::Text>();
        group = object->AddComponent<engine::CanvasGroup>();
        board = object->AddComponent<game::Sugoroku>();
        board->SetFields(&engine::RectTransformOf(*squares), group, title);
    }
    ~SugorokuTest() override {
        game::GameClock::ResetPause();
        game::StringTables::ResetForTests();
    }
    // Setup finishes over several frames, so the application is run until the task completes or
    // the limit of 10 is reached. The task may therefore come back failed or unfinished, and
    // callers check its status before they read the squares. The world is always 1.
    engine::Task<> Build(int32_t stages, int32_t current) {
        engine::Task<> t = board->Setup(1, stages, current, {});
        App().RunUntil([&] { return t.IsCompleted(); }, 10);
        return t;
    }
    // Tells whether the index-th direct child of that name is active, counting only children with
    // the same name. For "Star" and index 2 the first two stars raise seen to 2 and the third is
    // answered. A child that is not found records a failure, since a bare false would satisfy the
    // checks that expect a hidden face.
    static bool Shown(const game::SugorokuSquare& s, const char* child, int index) {
        int seen = 0;
        const engine::Transform& t = s.GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i) {
            const engine::GameObject& c = t.GetChild(i)->GetGameObject();
            if (c.Name() != child) continue;
            if (seen++ == index) return c.ActiveSelf();
        }
        ADD_FAILURE() << child << " " << index;
        return false;
    }

    game::Sugoroku* board = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Text* title = nullptr;
};

// Both lists need one entry per stage, because the test indexes them with every square number
// below stages.
struct BoardCase {
    int32_t stages;
    int32_t current; // stage number - 1
    std::vector<SugorokuSquareMode> modes;
    std::vector<float> sizes;
};

TEST_F(SugorokuTest, TheSquaresByTheStageInPlay) {
    using M = SugorokuSquareMode;
    // Squares before current are cleared, the one at current is enlarged to 130, and later ones
    // are upcoming. With 3 stages and current 4 no index matches, so all three are cleared and
    // none is enlarged.
    const BoardCase cases[] = {
        {5, 2, {M::Cleared, M::Cleared, M::Current, M::Upcoming, M::Upcoming}, {100, 100, 130, 100, 100}},
        {3, 2, {M::Cleared, M::Cleared, M::Current}, {100, 100, 130}}, // the last stage
        {3, 4, {M::Cleared, M::Cleared, M::Cleared}, {100, 100, 100}}, // past the last stage
        {1, 0, {M::Current}, {130}},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stages << " stages at stage " << c.current + 1);
        engine::Task<> t = Build(c.stages, c.current);
        ASSERT_EQ(t.Status(), engine::TaskStatus::Succeeded);
        ASSERT_EQ(board->Squares().size(), static_cast<std::size_t>(c.stages));
        for (int32_t i = 0; i < c.stages; ++i) {
            const game::SugorokuSquare* s = board->Squares()[static_cast<std::size_t>(i)].Get();
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->Mode(), c.modes[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(s->SelfTransform()->SizeDelta(), engine::Vector2(c.sizes[static_cast<std::size_t>(i)],
                                                                       c.sizes[static_cast<std::size_t>(i)]));
            const bool last = i + 1 == c.stages;
            EXPECT_EQ(s->IsLast(), last);
            // The mode's number picks one of three faces in each of two sets, Normal and Star. Of
            // these six children exactly one may be active: the single square of the one-stage
            // board is both current and last, so its star for the current mode is on and all three
            // normal faces are off.
            const int mode = static_cast<int>(s->Mode());
            for (int m = 0; m < 3; ++m) {
                EXPECT_EQ(Shown(*s, "Normal", m), m == mode && !last) << i << " " << m;
                EXPECT_EQ(Shown(*s, "Star", m), m == mode && last) << i << " " << m;
            }
            const auto* number =
                s->GetTransform().Find("Number")->GetGameObject().GetComponent<engine::Text>();
            EXPECT_EQ(number->GetText(), std::to_string(i + 1));
        }
        // The world and the stage number itself, also past the last stage.
        EXPECT_EQ(title->GetText(), "World 1 - " + std::to_string(c.current + 1));
        // The same board is set up again for the next case, so this case's squares are destroyed
        // and a frame is run first.
        for (const auto& s : board->Squares())
            engine::Object::Destroy(&s->GetGameObject());
        Step();
    }
}

TEST_F(SugorokuTest, ASquareThatCannotBeCreatedFailsTheSetUp) {
    engine::AssetRegistry::FailNextLoad(game::Sugoroku::SquareTemplateAddress);
    engine::Task<> t = Build(3, 0);
    EXPECT_EQ(t.Status(), engine::TaskStatus::Faulted);
    // The list already has its full length when the first square fails, so a slot can be empty and
    // must be tested before use.
    EXPECT_EQ(board->Squares().size(), 3u);
    EXPECT_FALSE(board->Squares()[0]);
}

TEST_F(SugorokuTest, ShownForThreeSecondsOfPlayThenFadedOutOverOneSecond) {
    ASSERT_EQ(Build(3, 0).Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(board->State(), SugorokuState::Idle);
    EXPECT_EQ(board->ShowTimer(), -1.0f);
    // Switched off first to prove that OnStageStart activates the board itself.
    board->GetGameObject().SetActive(false);
    board->OnStageStart();
    EXPECT_TRUE(board->GetGameObject().ActiveSelf());
    EXPECT_EQ(board->State(), SugorokuState::Showing);
    Step(64);
    // A popup pausing play for 2 s holds the count.
    game::GameClock::SetPause(true);
    Step(128);
    EXPECT_EQ(board->State(), SugorokuState::Showing);
    // The timer counts down from 3: 64 frames took 1 s off, and the 128 paused frames took
    // nothing. The next 127 frames leave 1/64 s, so the fade has to start on exactly the 192nd
    // unpaused frame.
    EXPECT_FLOAT_EQ(board->ShowTimer(), 2.0f);
    game::GameClock::SetPause(false);
    Step(127);
    EXPECT_EQ(board->State(), SugorokuState::Showing);
    Step(1);
    EXPECT_EQ(board->State(), SugorokuState::Fading);
    // The fade runs on engine time, also while paused.
    game::GameClock::SetPause(true);
    Step(32);
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_LT(group->Alpha(), 1.0f);
    // The fade lasts 64 frames. The first 32 end about halfway, and these 34 bring the total to
    // 66, two more than needed, so the check does not depend on the exact frame of the end.
    Step(34);
    EXPECT_EQ(board->State(), SugorokuState::Hidden);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(board->GetGameObject().ActiveSelf());
}

TEST_F(SugorokuTest, DestroyedWhileFadingTheFadeStops) {
    ASSERT_EQ(Build(2, 0).Status(), engine::TaskStatus::Succeeded);
    board->OnStageStart();
    // One frame more than the 192 of the show time, so the fade has just begun. The 80 frames
    // after the destruction outlast the whole fade, and a fade still running would have time to
    // log an error.
    Step(193);
    ASSERT_EQ(board->State(), SugorokuState::Fading);
    engine::Object::Destroy(&board->GetGameObject());
    Step(80);
    EXPECT_FALSE(log.Count(engine::LogType::Error) > 0);
}

TEST_F(SugorokuTest, ASquareDressedForAModeOutsideItsTablesFails) {
    auto* object = engine::CreateUIObject("Square");
    auto* square = object->AddComponent<game::SugorokuSquare>();
    square->SetFields(&engine::RectTransformOf(*object), nullptr, {}, {}, {});
    // Valid modes are 0 to 2, so 3 is the first value outside. No decorations are given here,
    // whereas the second call uses a valid mode with one decoration and no faces, so there the
    // short lists cause the error.
    EXPECT_THROW(square->Setup(static_cast<SugorokuSquareMode>(3), 0, false), engine::IndexOutOfRangeError);
    // Face lists shorter than the decorations.
    auto* decoration = engine::CreateUIObject("Deco", &object->GetTransform());
    square->SetFields(&engine::RectTransformOf(*object), nullptr, {&engine::RectTransformOf(*decoration)}, {},
                      {});
    EXPECT_THROW(square->Setup(SugorokuSquareMode::Upcoming, 0, false), engine::IndexOutOfRangeError);
}

} // namespace
