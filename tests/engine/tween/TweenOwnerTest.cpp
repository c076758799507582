// Tweens of functions that touch a component: with the component as their target they
// stop once it is freed; made with neither a target nor a link, debug builds warn.

#include "tests/engine/tween/TweenTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace tween_test;

namespace {

// Its tweens' functions capture this.
class Fader : public Behaviour {
public:
    // The fields are what the tweens write. Getters and setters reach them by reference, so they
    // are valid only as long as the component is.
    float level = 0;
    Color tint{1, 1, 1, 1};
    Vector3 offset{};
};

// make is a plain function pointer, so the table's lambdas can't capture anything and are handed
// the component instead.
struct OwnedCase {
    const char* name;
    Tween (*make)(Fader& f);
};

// One entry for each way of making a function tween with a target. The component is the first
// argument, and that alone ties the tween to it; no link is set.
const OwnedCase kOwnedCases[] = {
    {"To",
     [](Fader& f) {
         return Tweens::To(
             f, [&f] { return f.level; }, [&f](float v) { f.level = v; }, 1.0f, 1.0f);
     }},
    {"Value", [](Fader& f) { return Tweens::Value(f, 0.0f, 1.0f, 1.0f, [&f](float v) { f.level = v; }); }},
    {"Fade",
     [](Fader& f) {
         return Tweens::Fade(
             f, [&f] { return f.tint; }, [&f](Color c) { f.tint = c; }, 0.0f, 1.0f);
     }},
    {"Shake",
     [](Fader& f) {
         return Tweens::Shake(
             f, [&f] { return f.offset; }, [&f](Vector3 v) { f.offset = v; }, 1.0f, Vector3{1, 1, 1});
     }},
};

TEST_F(TweenTest, AFunctionTweenWithAComponentTargetStopsOnceTheComponentIsFreed) {
    for (const OwnedCase& c : kOwnedCases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("fader");
        auto* fader = go->AddComponent<Fader>();
        auto counts = std::make_shared<Counts>();
        Tween t = Track(c.make(*fader), counts);
        Step(3);
        EXPECT_GT(counts->updates, 0);
        // Destroys the component but not its object, so the tween has to watch the component
        // itself. The object goes at the end of the case.
        Object::Destroy(fader);
        Step();
        // Its functions reach into the freed component: any step now is a use after free.
        Step(70);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(counts->completes, 0);
        EXPECT_EQ(counts->kills, 1);
        Object::Destroy(go);
        Step();
    }
}

// Finds the tween by the component, not by its object or transform.
TEST_F(TweenTest, KillAllOfTheTargetFindsAFunctionTween) {
    auto* fader = GameObject::Create("fader")->AddComponent<Fader>();
    Tween t = kOwnedCases[0].make(*fader);
    EXPECT_EQ(Tweens::KillAll(*fader), 1);
    EXPECT_FALSE(t.IsActive());
}

// A link or target can be added after a tween is made, even on the sequence around it, so the
// check has to wait until the tween is stepped.
TEST_F(TweenTest, AFunctionTweenWithNeitherTargetNorLinkIsAWarningInDebugBuilds) {
#ifdef NDEBUG
    GTEST_SKIP() << "the check runs in debug builds";
#endif
    auto* holder = GameObject::Create("holder");
    auto box = std::make_shared<Value>();
    struct Case {
        const char* name;
        std::function<void()> start;
        int warnings;
    };
    // The lambdas drop the handles they get. A tween runs without one, so the steps below still
    // reach it.
    const Case cases[] = {
        {"neither", [&] { FloatTween(box, 1, 1); }, 1},
        {"value of its own", [&] { Tweens::Value(0, 1, 1, [box](float v) { box->v = v; }); }, 1},
        {"nested in a bare sequence", [&] { Tweens::NewSequence().Append(FloatTween(box, 1, 1)); }, 1},
        {"linked", [&] { FloatTween(box, 1, 1).SetLink(*holder); }, 0},
        {"given a target", [&] { FloatTween(box, 1, 1).SetTarget(*holder); }, 0},
        {"in a linked sequence",
         [&] { Tweens::NewSequence().Append(FloatTween(box, 1, 1)).SetLink(*holder); }, 0},
        {"of a transform", [&] { Tweens::MoveX(holder->GetTransform(), 1, 1); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for every case so that warnings of earlier ones aren't counted.
        log.Clear();
        c.start();
        Step(3);
        // Three steps but at most one warning: it is given once for a tween, not once a step.
        EXPECT_EQ(log.CountWithPrefix(LogType::Warning, "Tween: a tween of functions has no target"),
                  c.warnings);
        // Ends whatever the case left running, so nothing of it steps during the next one.
        Tweens::KillAll();
    }
}

} // namespace
