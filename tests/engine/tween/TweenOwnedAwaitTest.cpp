// A component's task awaiting a tween it does not own ends with the component; the tween runs on.

#include "tests/engine/tween/TweenTestSupport.h"

#include "engine/async/Task.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace tween_test;

namespace {

// Starts a task on a component that awaits a tween made elsewhere, then destroys the component
// while the tween is running. The task must end by cancellation while the component's members can
// still be read, and the tween must go on to complete.
class TweenWatcher : public Behaviour {
public:
    Log log = NewLog();
    std::shared_ptr<int> witness = std::make_shared<int>(0);
    Tween tween;
    int payload = 9;

    // The coroutine frame keeps the parameter, so witness's use count shows when the frame is
    // gone.
    Task<> Watch(std::shared_ptr<int> alive) {
        (void)alive;
        try {
            co_await tween.AwaitCompletion();
            log->push_back("resumed with " + std::to_string(payload));
        } catch (const OperationCanceled&) {
            log->push_back("canceled with " + std::to_string(payload));
            // Rethrown so that the task ends as canceled, not as a success.
            throw;
        }
    }

protected:
    void Start() override { RunTask(Watch(witness)); }
};

TEST_F(TweenTest, AnOwnersTaskAwaitingATweenEndsWithTheOwnerAndTheTweenRunsOn) {
    auto box = std::make_shared<Value>();
    auto counts = std::make_shared<Counts>();
    auto* w = GameObject::Create("watcher")->AddComponent<TweenWatcher>();
    // Set before the first step: awaiting an empty tween would be canceled at once.
    w->tween = Track(FloatTween(box, 1.0f, 0.25f), counts);
    auto log = w->log;
    auto witness = w->witness;
    Step(2);
    Object::Destroy(&w->GetGameObject());
    Step();
    EXPECT_EQ(*log, (std::vector<std::string>{"canceled with 9"}));
    EXPECT_EQ(witness.use_count(), 1);
    Step(30);
    EXPECT_EQ(counts->completes, 1);
    EXPECT_FLOAT_EQ(box->v, 1.0f);
    EXPECT_EQ(log->size(), 1u);
}

} // namespace
