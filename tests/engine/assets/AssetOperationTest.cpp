/*
 * Exercises asynchronous operation handles: completion handlers, co_await, tasks joined with
 * WhenAll, chained operations, waiting within a call, failures and shutdown. The fixture registers
 * two stage rows; the tests start operations, advance the engine with Step and compare statuses,
 * results, reference counts, logged errors and recorded events. Coroutines write into a shared
 * event list, where At adds the frame number, so a test can check when a resumption happened and
 * not only that it did. Many expectations rest on one difference: a first load stays pending until
 * a Step, while a cached, rejected or ready-made operation is already done when its handle is
 * returned.
 */
#include "tests/engine/assets/AssetTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using assets_test::Holds;
using assets_test::StageRow;

namespace {

using Log = std::shared_ptr<std::vector<std::string>>;
using StageHandle = AsyncOperationHandle<std::shared_ptr<const StageRow>>;

class AssetOperationTest : public assets_test::AssetsTest {
protected:
    AssetOperationTest() {
        RegisterStage("Master/Stage", "master/stage.json", "meadow");
        RegisterStage("Master/Town", "master/town.json", "harbour");
    }
    // Shared ownership lets coroutines and components hold their own copy, so the list lives as
    // long as anything that may still write to it.
    Log events = std::make_shared<std::vector<std::string>>();
};

// The counter is read at the moment of the call, so an entry such as "resumed@7" was written
// during frame 7.
std::string At(const std::string& what) {
    return what + "@" + std::to_string(Engine::Get().FrameCount());
}

TEST_F(AssetOperationTest, CompletedHandlersRunAtCompletionOrAtOnceWhenAddedLate) {
    engine::CompositeDisposable subs;
    auto h = Assets::LoadAssetAsync<StageRow>("Master/Stage");
    int early = 0;
    int removed = 0;
    h.Completed()
        .Add([&](const StageHandle& done) {
            ++early;
            EXPECT_TRUE(done.IsDone()); // handlers see the outcome
            EXPECT_EQ(done.Result()->_name, "meadow");
        })
        .AddTo(subs);
    auto sub = h.Completed().Add([&](const StageHandle&) { ++removed; });
    // Removed before the load completes, so this handler must never run, although it was
    // registered on the same operation as the early one.
    h.Completed().Remove(sub);
    Step();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(removed, 0);

    int late = 0;
    // The operation is already done here, so Add itself calls the handler. The Step that follows
    // shows that neither handler is called a second time: both counts stay at 1.
    h.Completed().Add([&](const StageHandle&) { ++late; }).AddTo(subs);
    EXPECT_EQ(late, 1); // inside Add
    Step();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
}

TEST_F(AssetOperationTest, AThrowingHandlerIsLoggedAndTheAwaitersStillResume) {
    engine::CompositeDisposable subs;
    auto h = Assets::LoadAssetAsync<StageRow>("Master/Stage");
    // The exception must stay inside the completion of the operation: it costs one logged error,
    // but the task taken from the same handle still succeeds.
    h.Completed().Add([](const StageHandle&) { throw InvalidOperationError("handler failed"); }).AddTo(subs);
    auto task = h.Task();
    Step();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

// Coroutines take their parameters by value.
Task<> LoadTwice(std::string address, Log events) {
    auto first = Assets::LoadAssetAsync<StageRow>(address);
    std::shared_ptr<const StageRow> a = co_await first;
    events->push_back(At("first " + a->_name));
    // The first handle is still held, so this request finds the asset loaded and its await
    // continues without waiting for another frame.
    auto second = Assets::LoadAssetAsync<StageRow>(address);
    std::shared_ptr<const StageRow> b = co_await second;
    // Compares pointers, not contents: both loads must return the very same object.
    events->push_back(At(b == a ? "second, same asset" : "second, another asset"));
}

TEST_F(AssetOperationTest, AwaitingAFirstLoadResumesNextFrameAndALoadedOneAtOnce) {
    // The coroutine runs inside this call up to its first co_await, which suspends because nothing
    // is loaded yet. The list is therefore still empty afterwards.
    auto task = LoadTwice("Master/Stage", events);
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(events->empty());
    // Read before Step, this is the number of the frame that Step is about to run. If it is 7,
    // both entries must end in "@7", which proves that the second await cost no frame.
    const int64_t next = Frame();
    Step();
    EXPECT_TRUE(task.IsCompleted());
    const std::vector<std::string> expected = {"first meadow@" + std::to_string(next),
                                               "second, same asset@" + std::to_string(next)};
    EXPECT_EQ(*events, expected);
}

// Marks Update and LateUpdate so the resumption can be placed in the frame.
class FrameMarks : public Behaviour {
public:
    explicit FrameMarks(Log events) : _events(std::move(events)) {}

protected:
    void Update() override { _events->push_back(At("Update")); }
    void LateUpdate() override { _events->push_back(At("LateUpdate")); }

private:
    Log _events;
};

Task<> AwaitOnce(std::string address, Log events) {
    auto h = Assets::LoadAssetAsync<StageRow>(address);
    co_await h;
    events->push_back(At("resumed"));
}

TEST_F(AssetOperationTest, AwaitersResumeInTheUpdateContinuations) {
    GameObject::Create("marks")->AddComponent<FrameMarks>(events);
    Step(); // the marks start
    // Drops the marks written during the starting frame; otherwise they would precede the three
    // entries expected below.
    events->clear();
    const std::string f = std::to_string(Frame());
    auto task = AwaitOnce("Master/Stage", events);
    Step();
    // All three entries carry the same frame number, so their order alone places the resumption
    // after Update and before LateUpdate.
    const std::vector<std::string> expected = {"Update@" + f, "resumed@" + f, "LateUpdate@" + f};
    EXPECT_EQ(*events, expected);
    EXPECT_TRUE(task.IsCompleted());
}

// Treats the two failures differently on purpose. A missing key is recorded and swallowed, so the
// task ends as Succeeded; a cancellation is recorded and passed on.
Task<> AwaitAndRecordFailure(std::string address, Log events) {
    auto h = Assets::LoadAssetAsync<StageRow>(address);
    try {
        auto row = co_await h;
        events->push_back(row ? "loaded" : "null");
    } catch (const KeyNotFoundError&) {
        events->push_back("KeyNotFoundError");
    } catch (const OperationCanceled&) {
        events->push_back("OperationCanceled");
        // Letting the exception leave the coroutine is what makes its task report Canceled.
        // Without the rethrow it would end as Succeeded, like the branch above.
        throw;
    }
}

TEST_F(AssetOperationTest, AwaitingAFailedOperationThrowsItsException) {
    auto missing = AwaitAndRecordFailure("Master/Missing", events);
    EXPECT_TRUE(missing.IsCompleted()); // failed within the call, so the await continued at once
    EXPECT_EQ(missing.Status(), TaskStatus::Succeeded);

    // Has to come before the load, since it applies to the next load of this address.
    AssetRegistry::CancelNextLoad("Master/Stage");
    auto canceled = AwaitAndRecordFailure("Master/Stage", events);
    Step();
    EXPECT_EQ(canceled.Status(), TaskStatus::Canceled);
    EXPECT_EQ(*events, (std::vector<std::string>{"KeyNotFoundError", "OperationCanceled"}));
    EXPECT_EQ(log.Count(LogType::Error), 1); // the unknown address only
}

TEST_F(AssetOperationTest, TasksOfHandlesJoinWithWhenAll) {
    auto cached = Assets::LoadAssetAsync<StageRow>("Master/Town");
    // Finishes this load in advance, so the group below mixes one completed task with two pending
    // ones.
    cached.WaitForCompletion();
    std::vector<Task<std::shared_ptr<const StageRow>>> tasks;
    tasks.push_back(Assets::LoadAssetAsync<StageRow>("Master/Stage").Task());
    tasks.push_back(cached.Task());
    tasks.push_back(Assets::LoadAssetAsync<StageRow>("Master/Stage").Task());
    auto all = WhenAll(std::move(tasks));
    EXPECT_FALSE(all.IsCompleted());
    Step();
    ASSERT_EQ(all.Status(), TaskStatus::Succeeded);
    const auto& rows = all.GetResult();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->_name, "meadow");
    EXPECT_EQ(rows[1]->_name, "harbour");
    // Results keep the order in which the tasks were added, not the order of completion: the town
    // finished first but sits at index 1. Rows 0 and 2 come from two requests for one address and
    // share one object.
    EXPECT_EQ(rows[2], rows[0]);

    // One failing address faults the group, and the failure is logged once, by the operation.
    std::vector<Task<std::shared_ptr<const StageRow>>> failing;
    failing.push_back(Assets::LoadAssetAsync<StageRow>("Master/Stage").Task());
    failing.push_back(Assets::LoadAssetAsync<StageRow>("Master/Missing").Task());
    // No Step is needed here: the stage is already loaded and the unknown address fails within its
    // call, so the group has its outcome at once.
    auto group = WhenAll(std::move(failing));
    EXPECT_EQ(group.Status(), TaskStatus::Faulted);
    EXPECT_THROW((void)group.GetResult(), KeyNotFoundError);
    Step();
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(AssetOperationTest, CompletedOperationsAreDoneAtCreation) {
    auto ok = Assets::CreateCompletedOperation<int>(5);
    EXPECT_EQ(ok.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(ok.Result(), 5);
    EXPECT_EQ(ok.WaitForCompletion(), 5);

    // With an error message the operation fails and the value passed in is dropped: Result gives
    // 0, not 5. Creating it also logs the error.
    auto failed = Assets::CreateCompletedOperation<int>(5, "no such row");
    EXPECT_EQ(failed.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(failed.Result(), 0);
    EXPECT_EQ(assets_test::MessageOf(failed.OperationException()), "no such row");
    EXPECT_EQ(log.Count(LogType::Error), 1);

    EXPECT_EQ(Assets::CreateCompletedOperation().Status(), AsyncOperationStatus::Succeeded);
}

TEST_F(AssetOperationTest, AChainMapsTheResultOfItsDependency) {
    // The inner handle is a temporary that the test never stores, so releasing the chain is its
    // only way to give the stage back. The reference count goes from 1 to 0 with that single
    // release.
    auto name = Assets::CreateChainOperation(Assets::LoadAssetAsync<StageRow>("Master/Stage"),
                                             [](std::shared_ptr<const StageRow> row) { return row->_name; });
    EXPECT_FALSE(name.IsDone());
    Step();
    ASSERT_EQ(name.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(name.Result(), "meadow");
    EXPECT_EQ(Assets::ReferenceCount("Master/Stage"), 1);
    Assets::Release(name); // releases its dependency
    EXPECT_EQ(Assets::ReferenceCount("Master/Stage"), 0);
}

TEST_F(AssetOperationTest, AChainWaitsForTheOperationItsFunctionReturns) {
    // The name in this row is the address of another asset. The chain function returns a handle
    // for that address instead of a value, and the chain takes on the result of that second load.
    WriteFile("pointer.json", R"({"_name":"Master/Town"})");
    AssetRegistry::RegisterDataAsset<StageRow>("Master/Pointer", "pointer.json");
    auto town = Assets::CreateChainOperation(Assets::LoadAssetAsync<StageRow>("Master/Pointer"),
                                             [](std::shared_ptr<const StageRow> pointer) {
                                                 return Assets::LoadAssetAsync<StageRow>(pointer->_name);
                                             });
    Step();
    EXPECT_FALSE(town.IsDone()); // the second load started only now
    Step();
    ASSERT_EQ(town.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(town.Result()->_name, "harbour");
    // One release must give back both links, the pointer row and the town it led to.
    Assets::Release(town);
    EXPECT_EQ(Assets::ReferenceCount("Master/Pointer"), 0);
    EXPECT_EQ(Assets::ReferenceCount("Master/Town"), 0);
}

TEST_F(AssetOperationTest, WaitForCompletionRunsTheWholeChainWithinTheCall) {
    WriteFile("pointer.json", R"({"_name":"Master/Town"})");
    AssetRegistry::RegisterDataAsset<StageRow>("Master/Pointer", "pointer.json");
    auto town = Assets::CreateChainOperation(Assets::LoadAssetAsync<StageRow>("Master/Pointer"),
                                             [](std::shared_ptr<const StageRow> pointer) {
                                                 return Assets::LoadAssetAsync<StageRow>(pointer->_name);
                                             });
    // The same chain needs two Steps in the test above. Here both loads finish inside
    // WaitForCompletion, and the unchanged frame number proves that no frame ran meanwhile.
    const int64_t frame = Frame();
    auto row = town.WaitForCompletion();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->_name, "harbour");
    EXPECT_EQ(Frame(), frame);
}

TEST_F(AssetOperationTest, AChainFailsWithItsDependencyOrItsFunction) {
    // The dependency has failed before the chain is built, so the chain is Failed without a Step
    // and carries the same kind of exception.
    auto fromMissing =
        Assets::CreateChainOperation(Assets::LoadAssetAsync<StageRow>("Master/Missing"),
                                     [](std::shared_ptr<const StageRow> row) { return row->_id; });
    EXPECT_EQ(fromMissing.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(Holds<KeyNotFoundError>(fromMissing.OperationException()));
    EXPECT_EQ(log.Count(LogType::Error), 1); // not logged again by the chain

    auto throwing = Assets::CreateChainOperation(
        Assets::LoadAssetAsync<StageRow>("Master/Stage"),
        [](std::shared_ptr<const StageRow>) -> int { throw FormatError("cannot map"); });
    Step();
    EXPECT_EQ(throwing.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(Holds<FormatError>(throwing.OperationException()));
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

// Turns an exception from co_await into the outcome of a task, so the caller meets it in GetResult
// and not in the call that starts the coroutine.
Task<> AwaitHandle(StageHandle h) {
    co_await h;
}

TEST_F(AssetOperationTest, UnsetAndReleasedHandlesAreInvalidAndThrowOnUse) {
    StageHandle unset;
    auto released = Assets::LoadAssetAsync<StageRow>("Master/Stage");
    Assets::Release(released);
    // The list copies both handles after the release, so a default-constructed handle and a
    // released one go through the same checks. IsValid is the one query here that answers instead
    // of throwing.
    for (const StageHandle& h : {unset, released}) {
        EXPECT_FALSE(h.IsValid());
        EXPECT_THROW((void)h.IsDone(), InvalidOperationError);
        EXPECT_THROW((void)h.WaitForCompletion(), InvalidOperationError);
        EXPECT_THROW((void)h.Completed(), InvalidOperationError);
        EXPECT_THROW((void)h.Task(), InvalidOperationError);
        EXPECT_THROW(Assets::Release(h), InvalidOperationError);
        auto awaited = AwaitHandle(h);
        EXPECT_THROW(awaited.GetResult(), InvalidOperationError);
    }
}

// The token parameter lives in the coroutine frame, so its use count tells from outside whether
// that frame still exists.
Task<> AwaitForever(std::string address, std::shared_ptr<int> token, Log events) {
    auto h = Assets::LoadAssetAsync<StageRow>(address);
    co_await h;
    events->push_back(token ? "resumed" : "resumed without token");
}

TEST_F(AssetOperationTest, ShutdownDestroysWhatAwaitsAPendingLoad) {
    // A latency of 10 frames keeps the load pending, as no Step runs before the shutdown.
    AssetRegistry::SetLatencyFrames("Master/Stage", 10);
    auto token = std::make_shared<int>(1);
    auto pending = Assets::LoadAssetAsync<StageRow>("Master/Stage");
    auto task = AwaitForever("Master/Stage", token, events);
    auto taskOfHandle = pending.Task();
    // One owner is the local variable, the other the suspended coroutine.
    EXPECT_EQ(token.use_count(), 2);
    Shutdown();
    EXPECT_EQ(token.use_count(), 1); // the coroutine frame is gone, not resumed and not leaked
    EXPECT_TRUE(events->empty());
    // The handle can still be asked for its state after shutdown, but the load never completed, so
    // waiting for it throws instead of blocking.
    EXPECT_FALSE(pending.IsDone());
    EXPECT_THROW((void)pending.WaitForCompletion(), InvalidOperationError);
}

} // namespace
