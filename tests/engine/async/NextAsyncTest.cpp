// Awaiting an event's next raise: its arguments, and the ends of the wait (the waiting
// component destroyed, the token cancelled, the event gone or cleared first).

#include "engine/async/NextAsync.h"
#include "engine/core/Kernel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

using namespace engine;

namespace {

class NextAsyncTest : public testing_support::EngineFixture {};

struct Door {
    Event<Door> opened;
    Event<Door, int> knocked;
    Event<Door, int, const std::string&> said;
    void Open() const { opened.Invoke(); }
    void Knock(int times) const { knocked.Invoke(times); }
    void Say(int volume, const std::string& words) const { said.Invoke(volume, words); }
    void Forget() {
        opened.Clear();
        knocked.Clear();
    }
};

// A component waiting for a knock with its destroy token; what it heard outlives it.
class Guest : public Behaviour {
public:
    std::shared_ptr<int> heard = std::make_shared<int>(0);

    Task<> WaitForKnock(Door* door) {
        // The wait is tied to the guest by its destroy token and to the door by its event, so
        // whichever ends first cancels it.
        Task<int> knock = NextAsync(door->knocked, GetCancellationTokenOnDestroy());
        // A cancelled await throws here, so the store below is skipped and heard keeps its earlier
        // value.
        co_await knock;
        *heard = knock.GetResult();
    }
};

TEST_F(NextAsyncTest, TheNextRaiseCompletesWithItsArgumentsOnceAndLeavesNoHandler) {
    Door door;
    Task<> open = NextAsync(door.opened);
    Task<int> knock = NextAsync(door.knocked);
    Task<std::tuple<int, std::string>> said = NextAsync(door.said);
    // Each pending wait holds one handler on its own event: 1 + 1 + 1 = 3.
    EXPECT_EQ(door.opened.Count() + door.knocked.Count() + door.said.Count(), 3);

    door.Knock(3);
    // The first knock already used up the handler, so this one reaches nobody and the result stays
    // 3.
    door.Knock(4);
    door.Open();
    std::string words = "hello";
    door.Say(7, words);
    // The event passes the words by reference, while the task's tuple holds a std::string;
    // changing the source afterwards shows that the result is a copy.
    words = "changed after the raise";

    EXPECT_EQ(open.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(knock.GetResult(), 3);
    EXPECT_EQ(said.GetResult(), std::make_tuple(7, std::string("hello")));
    EXPECT_EQ(door.opened.Count() + door.knocked.Count() + door.said.Count(), 0);
}

TEST_F(NextAsyncTest, AComponentWaitingWithItsDestroyTokenEndsWithIt) {
    Door door;
    auto* guest = GameObject::Create("guest")->AddComponent<Guest>();
    // Shares ownership of the counter, because the guest must not be touched once the destroy pass
    // has run.
    auto heard = guest->heard;
    Task<> wait = guest->WaitForKnock(&door);
    // The raise resumes the coroutine inside this call, so both checks below hold without a Step.
    door.Knock(2);
    EXPECT_EQ(*heard, 2);
    EXPECT_EQ(wait.Status(), TaskStatus::Succeeded);

    Task<> second = guest->WaitForKnock(&door);
    // Destruction is carried out by the following Step, which is where the second wait gets
    // cancelled.
    Object::Destroy(&guest->GetGameObject());
    Step();
    EXPECT_EQ(second.Status(), TaskStatus::Canceled);
    EXPECT_EQ(door.knocked.Count(), 0);
    door.Knock(5); // nothing is left to resume into the destroyed guest
    EXPECT_EQ(*heard, 2);
}

TEST_F(NextAsyncTest, TheEventEndingFirstCancelsTheWait) {
    struct Case {
        const char* name;
        bool destroy; // else cleared by its publisher
    };
    for (Case c : {Case{"destroyed", true}, Case{"cleared", false}}) {
        auto door = std::make_unique<Door>();
        auto* guest = GameObject::Create("guest")->AddComponent<Guest>();
        Task<> wait = guest->WaitForKnock(door.get());
        // This wait has no token, so its cancellation can come only from the event itself, not
        // from the guest.
        Task<> open = NextAsync(door->opened);
        if (c.destroy) {
            door.reset();
        } else {
            door->Forget();
            // Checked only in this branch, since in the other one the door no longer exists.
            EXPECT_EQ(door->knocked.Count(), 0) << c.name;
        }
        EXPECT_EQ(wait.Status(), TaskStatus::Canceled) << c.name;
        EXPECT_EQ(open.Status(), TaskStatus::Canceled) << c.name;
        EXPECT_EQ(*guest->heard, 0) << c.name;
        Object::Destroy(&guest->GetGameObject());
        Step();
    }
}

TEST_F(NextAsyncTest, ACancelledTokenRemovesTheHandler) {
    Door door;
    CancellationTokenSource cts;
    Task<int> knock = NextAsync(door.knocked, cts.Token());
    EXPECT_EQ(door.knocked.Count(), 1);
    cts.Cancel();
    EXPECT_EQ(knock.Status(), TaskStatus::Canceled);
    EXPECT_EQ(door.knocked.Count(), 0);
    // With a token that is already cancelled, the returned task is Canceled at once and no handler
    // is added, so the count stays 0.
    EXPECT_EQ(NextAsync(door.knocked, cts.Token()).Status(), TaskStatus::Canceled);
    EXPECT_EQ(door.knocked.Count(), 0);
}

} // namespace
