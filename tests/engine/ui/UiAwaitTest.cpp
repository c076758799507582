// Awaiting a button's click from a component's coroutine: a tap completes it, and the
// component's or the button's destruction ends it, leaving nothing registered.

#include "engine/async/Task.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A popup waiting for its button; what it saw is kept apart, since it may be destroyed.
class Popup : public Behaviour {
public:
    std::shared_ptr<int> clicks = std::make_shared<int>(0);

    // Each round registers a new wait on the button. Cancellation leaves the loop at the co_await,
    // so the counter grows only after a real click. A count of zero or less finishes without
    // waiting.
    Task<> WaitForClick(Button* button, int times) {
        for (int i = 0; i < times; ++i) {
            co_await button->OnClickAsync(GetCancellationTokenOnDestroy());
            ++*clicks;
        }
    }
};

class UiAwaitTest : public ui_test::UiFixture {
protected:
    Button* MakeButton() {
        Canvas* canvas = MakeCanvas();
        Image* image = MakeImage(&canvas->GetGameObject(), "Button", {100, 100}, {300, 100});
        return image->GetGameObject().AddComponent<Button>();
    }
    Popup* MakePopup() { return GameObject::Create("Popup")->AddComponent<Popup>(); }
    // The button covers x 100 to 400 and y 100 to 200, so this point is well inside it.
    static constexpr Vector2 kOnButton{200, 150};
};

TEST_F(UiAwaitTest, ATapOnTheButtonCompletesTheWaitAndUnregistersIt) {
    Button* button = MakeButton();
    Popup* popup = MakePopup();
    Step();
    Task<> wait = popup->WaitForClick(button, 2);
    // The coroutine runs up to its first co_await within the call, so the handler is registered
    // without another Step.
    EXPECT_EQ(button->OnClick.Count(), 1);
    Tap({900, 1800}); // beside the button
    EXPECT_EQ(*popup->clicks, 0);
    Tap(kOnButton);
    EXPECT_EQ(*popup->clicks, 1);
    EXPECT_FALSE(wait.IsCompleted());
    EXPECT_EQ(button->OnClick.Count(), 1); // the second wait, not the first one left over
    Tap(kOnButton);
    EXPECT_EQ(wait.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(*popup->clicks, 2);
    EXPECT_EQ(button->OnClick.Count(), 0);
}

TEST_F(UiAwaitTest, DestroyingTheWaitingComponentCancelsTheWaitAndALaterTapReachesNothing) {
    Button* button = MakeButton();
    Popup* popup = MakePopup();
    // Copied before the destruction, since the popup must not be read afterwards.
    auto clicks = popup->clicks;
    Step();
    Task<> wait = popup->WaitForClick(button, 1);
    Object::Destroy(&popup->GetGameObject());
    Step();
    EXPECT_EQ(wait.Status(), TaskStatus::Canceled);
    EXPECT_EQ(button->OnClick.Count(), 0);
    Tap(kOnButton);
    EXPECT_EQ(*clicks, 0);
}

// The token passed to the wait belongs to the popup, which stays alive here. The cancellation must
// therefore come from the button's own destruction.
TEST_F(UiAwaitTest, DestroyingTheButtonFirstCancelsTheWait) {
    Button* button = MakeButton();
    Popup* popup = MakePopup();
    Step();
    Task<> wait = popup->WaitForClick(button, 1);
    Object::Destroy(&button->GetGameObject());
    Step();
    EXPECT_EQ(wait.Status(), TaskStatus::Canceled);
    EXPECT_EQ(*popup->clicks, 0);
}

TEST_F(UiAwaitTest, ACancelledTokenEndsTheWaitAtOnceAndANoneTokenWaitsForTheClick) {
    Button* button = MakeButton();
    Step();
    CancellationTokenSource cts;
    cts.Cancel();
    // The returned task has already ended, and no handler was added for it.
    EXPECT_EQ(button->OnClickAsync(cts.Token()).Status(), TaskStatus::Canceled);
    EXPECT_EQ(button->OnClick.Count(), 0);

    CancellationTokenSource later;
    Task<> cancelled = button->OnClickAsync(later.Token());
    Task<> plain = button->OnClickAsync(CancellationToken::None());
    later.Cancel();
    EXPECT_EQ(cancelled.Status(), TaskStatus::Canceled);
    // Two waits on the same button are independent: cancelling one removes its handler and leaves
    // the other, so the count drops from 2 to 1.
    EXPECT_EQ(button->OnClick.Count(), 1);
    Tap(kOnButton);
    EXPECT_EQ(plain.Status(), TaskStatus::Succeeded);
    // The click that completes the remaining wait also removes its handler.
    EXPECT_EQ(button->OnClick.Count(), 0);
}

} // namespace
