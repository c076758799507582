/*
 * Tests loading through Assets from request to unload: the frame in which a load completes,
 * sharing and caching, reference counts, failures, injected outcomes and the choice of the assets
 * root. The usual path is to register an address, request it, step the engine and look at the
 * handle, the log and the number of file reads. The first request for an address starts a load,
 * later ones join or reuse it, and releases bring the count down. An asset with a count of zero
 * stays cached until unused assets are unloaded.
 */
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/support/ScopedEnv.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace engine;
using assets_test::Holds;
using assets_test::OtherRow;
using assets_test::StageRow;

namespace {

using StageHandle = AsyncOperationHandle<std::shared_ptr<const StageRow>>;

class AssetLoadTest : public assets_test::AssetsTest {};

TEST_F(AssetLoadTest, FirstLoadCompletesInTheNextFrameNotInTheCall) {
    engine::CompositeDisposable subs;
    RegisterStage("Master/Stage", "master/stage.json", "meadow");
    AssetRegistry::RegisterDataAssetFactory<OtherRow>("Master/Made", [] {
        auto row = std::make_shared<OtherRow>();
        row->_value = 3;
        return std::shared_ptr<const OtherRow>(row);
    });
    RegisterRecorderPrefab("Prefabs/Tile");
    SceneRegistry::Register("Scenes/Town", [](Scene&) { GameObject::Create("TownRoot"); });

    struct Case {
        const char* kind;
        std::function<AsyncOperationHandle<void>()> request; // a void view of the request's completion
    };
    // Each request is chained to a void operation so the cases can share one check.
    const Case cases[] = {
        {"data file",
         [] {
             // The chain's step does nothing; it only turns handles of different result types into
             // the same void handle.
             return Assets::CreateChainOperation(Assets::LoadAssetAsync<StageRow>("Master/Stage"),
                                                 [](auto) {});
         }},
        {"data factory",
         [] {
             return Assets::CreateChainOperation(Assets::LoadAssetAsync<OtherRow>("Master/Made"),
                                                 [](auto) {});
         }},
        {"prefab instance",
         [] { return Assets::CreateChainOperation(Assets::InstantiateAsync("Prefabs/Tile"), [](auto) {}); }},
        {"scene",
         [] { return Assets::CreateChainOperation(Assets::LoadSceneAsync("Scenes/Town"), [](auto) {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The number of the frame that the coming step will run. The completion handler must see
        // exactly this value.
        const int64_t next = Frame();
        auto op = c.request();
        // Stays at -1 if the handler never runs, which no frame number can match.
        int64_t completedIn = -1;
        op.Completed()
            .Add([&](const AsyncOperationHandle<void>&) { completedIn = Engine::Get().FrameCount(); })
            .AddTo(subs);
        // The handler is added before this check and the step, so a completion within the call
        // would have been caught as well.
        EXPECT_FALSE(op.IsDone());
        Step();
        ASSERT_TRUE(op.IsDone());
        EXPECT_EQ(op.Status(), AsyncOperationStatus::Succeeded);
        EXPECT_EQ(completedIn, next);
    }
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// Requests from inside Update, and records where the completion lands in the frame.
class LoadInUpdate : public Behaviour {
public:
    explicit LoadInUpdate(std::shared_ptr<testing_support::CallLog> calls) : _calls(std::move(calls)) {}

protected:
    void Update() override {
        // Set on the first Update, so that the log uses frame numbers counted from 0, however many
        // frames the engine has already run.
        if (_first < 0) _first = Engine::Get().FrameCount();
        _calls->Add("Update@" + Relative());
        // Update runs in each frame, but only the first one makes a request.
        if (_handle.IsValid()) return;
        _handle = Assets::LoadAssetAsync<StageRow>("Master/Stage");
        // The lambda copies the log pointer and _first. The copy of _first is right because it was
        // set above, before the request.
        _handle.Completed().Add(*this, [calls = _calls, first = _first](const StageHandle&) {
            calls->Add("Completed@" + std::to_string(Engine::Get().FrameCount() - first));
        });
    }
    void LateUpdate() override { _calls->Add("LateUpdate@" + Relative()); }

private:
    std::string Relative() const { return std::to_string(Engine::Get().FrameCount() - _first); }
    std::shared_ptr<testing_support::CallLog> _calls;
    StageHandle _handle;
    int64_t _first = -1;
};

TEST_F(AssetLoadTest, RequestMadeInUpdateCompletesInTheNextFramesContinuations) {
    RegisterStage("Master/Stage", "master/stage.json", "meadow");
    GameObject::Create("loader")->AddComponent<LoadInUpdate>(calls);
    Step(3);
    // The request is made during frame 0 and completes in frame 1, after that frame's Update and
    // before its LateUpdate. It does not slip into the later part of frame 0.
    const std::vector<std::string> expected = {"Update@0",     "LateUpdate@0", "Update@1",    "Completed@1",
                                               "LateUpdate@1", "Update@2",     "LateUpdate@2"};
    EXPECT_EQ(calls->calls, expected);
}

TEST_F(AssetLoadTest, LatencyFollowsThePerAddressOverride) {
    for (int frames : {0, 1, 3}) {
        SCOPED_TRACE(frames);
        // A new address for each latency, because a cached asset would complete within the call
        // and hide the delay.
        const std::string address = "Data/Latency" + std::to_string(frames);
        AssetRegistry::RegisterDataAssetFactory<OtherRow>(address,
                                                          [] { return std::make_shared<const OtherRow>(); });
        AssetRegistry::SetLatencyFrames(address, frames);
        auto h = Assets::LoadAssetAsync<OtherRow>(address);
        int stepped = 0;
        // With a latency of 0 the handle is already done and the loop body never runs. The limit
        // of 10 ends the test if a load never completes.
        while (!h.IsDone() && stepped < 10) {
            Step();
            ++stepped;
        }
        EXPECT_EQ(stepped, frames);
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
    }
    // A negative latency is refused, and the check does not need the address to be registered.
    EXPECT_THROW(AssetRegistry::SetLatencyFrames("Data/X", -1), ArgumentOutOfRangeError);
}

TEST_F(AssetLoadTest, LoadsOfALoadedAddressCompleteInTheCallUntilItIsUnloaded) {
    RegisterStage("Master/Stage", "master/stage.json", "meadow");
    auto first = Assets::LoadAssetAsync<StageRow>("Master/Stage");
    Step();
    ASSERT_TRUE(first.IsDone());

    auto second = Assets::LoadAssetAsync<StageRow>("Master/Stage");
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(second.Result(), first.Result()); // the cached asset, not a copy
    EXPECT_EQ(Assets::ReferenceCount("Master/Stage"), 2);

    // A count of zero keeps the asset cached...
    Assets::Release(first);
    Assets::Release(second);
    // Both handles have been released, so the count was 0 before this request, yet it completes
    // without a frame.
    auto third = Assets::LoadAssetAsync<StageRow>("Master/Stage");
    EXPECT_TRUE(third.IsDone());
    // Without this release the count would still be 1 and the unload below would keep the asset.
    Assets::Release(third);

    // ...until unused assets are dropped; the next load reads the file again.
    auto unload = Assets::UnloadUnusedAssetsAsync();
    Step();
    EXPECT_TRUE(unload.IsCompleted());
    EXPECT_FALSE(Assets::IsLoaded("Master/Stage"));
    auto fourth = Assets::LoadAssetAsync<StageRow>("Master/Stage");
    EXPECT_FALSE(fourth.IsDone());
    Step();
    EXPECT_TRUE(fourth.IsDone());
    // One read for the first load and one for the fourth. The second and third requests came from
    // the cache.
    EXPECT_EQ(ReadsOf("master/stage.json"), 2);
}

TEST_F(AssetLoadTest, WaitForCompletionNeedsNoFrame) {
    RegisterStage("Master/Stage", "master/stage.json", "meadow");
    auto a = Assets::LoadAssetAsync<StageRow>("Master/Stage");
    auto b = Assets::LoadAssetAsync<StageRow>("Master/Stage");
    const int64_t frame = Frame();

    // Performs the load on the spot instead of waiting for a frame; the frame number checked below
    // has not moved.
    std::shared_ptr<const StageRow> row = a.WaitForCompletion();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->_name, "meadow");
    EXPECT_EQ(row->_costs, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(b.IsDone()); // it shared the load that was just performed
    EXPECT_EQ(b.Result(), row);
    EXPECT_EQ(Frame(), frame);
    EXPECT_EQ(ReadsOf("master/stage.json"), 1);
    EXPECT_EQ(a.WaitForCompletion(), row); // done: returns the result again

    Step(); // the finished load must not complete anything twice
    EXPECT_EQ(ReadsOf("master/stage.json"), 1);
    // Sharing one load does not merge the references: each handle counts for itself.
    EXPECT_EQ(Assets::ReferenceCount("Master/Stage"), 2);
}

TEST_F(AssetLoadTest, RequestsBeforeTheFirstCompletesShareOneLoad) {
    RegisterStage("Master/Stage", "master/stage.json", "meadow");
    int made = 0;
    AssetRegistry::RegisterDataAssetFactory<OtherRow>("Master/Made", [&made] {
        ++made;
        return std::make_shared<const OtherRow>();
    });
    // Only the stage gets two frames of latency. After one step the made row is loaded and the
    // stage is still on its way, so the next two requests meet both situations.
    AssetRegistry::SetLatencyFrames("Master/Stage", 2);

    auto a = Assets::LoadAssetAsync<StageRow>("Master/Stage");
    auto m1 = Assets::LoadAssetAsync<OtherRow>("Master/Made");
    Step();
    auto b = Assets::LoadAssetAsync<StageRow>("Master/Stage"); // joins the load in flight
    auto m2 = Assets::LoadAssetAsync<OtherRow>("Master/Made"); // already loaded: in the call
    EXPECT_FALSE(b.IsDone());
    EXPECT_TRUE(m2.IsDone());
    // The second frame of the stage's latency, counted from the request for a. The later request
    // adds no latency of its own.
    Step();
    ASSERT_TRUE(a.IsDone());
    ASSERT_TRUE(b.IsDone()); // with the shared load, not a frame later
    EXPECT_EQ(a.Result(), b.Result());
    EXPECT_EQ(ReadsOf("master/stage.json"), 1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Assets::ReferenceCount("Master/Stage"), 2);
}

TEST_F(AssetLoadTest, ReleaseCountsDownAndAHeldAssetStaysUsable) {
    RegisterStage("Master/Stage", "master/stage.json", "meadow");
    auto a = Assets::LoadAssetAsync<StageRow>("Master/Stage");
    auto b = Assets::LoadAssetAsync<StageRow>("Master/Stage");
    Step();
    // A shared pointer of the test's own, taken while the handle is still valid.
    std::shared_ptr<const StageRow> held = a.Result();
    auto copyOfA = a;

    Assets::Release(a);
    EXPECT_FALSE(a.IsValid());
    EXPECT_FALSE(copyOfA.IsValid()); // copies share the operation
    EXPECT_THROW((void)a.Result(), InvalidOperationError);
    // Releasing through a copy throws, so one request cannot lower the count twice. It goes from 2
    // to 1 and stays there.
    EXPECT_THROW(Assets::Release(copyOfA), InvalidOperationError);
    EXPECT_EQ(Assets::ReferenceCount("Master/Stage"), 1);

    // Still referenced by b: unused-asset unloading keeps it.
    auto keep = Assets::UnloadUnusedAssetsAsync();
    Step();
    EXPECT_TRUE(Assets::IsLoaded("Master/Stage"));

    Assets::Release(b);
    EXPECT_EQ(Assets::ReferenceCount("Master/Stage"), 0);
    auto drop = Assets::UnloadUnusedAssetsAsync();
    EXPECT_FALSE(drop.IsCompleted()); // next frame
    EXPECT_TRUE(Assets::IsLoaded("Master/Stage"));
    Step();
    EXPECT_TRUE(drop.IsCompleted());
    EXPECT_FALSE(Assets::IsLoaded("Master/Stage"));

    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->_name, "meadow"); // the caller's copy outlives every release
    // The test's pointer is the last owner, so neither the cache nor a released handle has kept
    // the asset.
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(AssetLoadTest, FailuresFailTheOperationLogOneErrorAndCacheNothing) {
    // A row prepares the address "Data/Row" in its own way and gives the expected exception type.
    // The checks after the request are the same for all rows.
    struct Case {
        const char* name;
        // Gets the fixture as a parameter, so the lambdas can use its helpers without capturing
        // anything.
        std::function<void(AssetLoadTest&)> setup;
        std::function<bool(std::exception_ptr)> expected;
        int framesToFail; // 0: within the call
    };
    // Cases that the registration alone can decide, such as an unknown address or a wrong type,
    // fail within the call. Those that need the file to be read or the factory to run fail one
    // frame later, and so does the injected failure.
    const Case cases[] = {
        {"unknown address", [](AssetLoadTest&) {}, Holds<KeyNotFoundError>, 0},
        {"registered as another type",
         [](AssetLoadTest&) {
             AssetRegistry::RegisterDataAssetFactory<OtherRow>(
                 "Data/Row", [] { return std::make_shared<const OtherRow>(); });
         },
         Holds<InvalidCastError>, 0},
        {"prefab loaded as data", [](AssetLoadTest& t) { t.RegisterRecorderPrefab("Data/Row"); },
         Holds<InvalidCastError>, 0},
        {"malformed JSON",
         [](AssetLoadTest& t) {
             // The object is cut off after a comma, so parsing fails. In the next case the JSON is
             // well formed but the value does not fit the member.
             t.WriteFile("row.json", "{\"_id\": 3,");
             AssetRegistry::RegisterDataAsset<StageRow>("Data/Row", "row.json");
         },
         Holds<SerializationError>, 1},
        {"member of the wrong type",
         [](AssetLoadTest& t) {
             t.WriteFile("row.json", R"({"_id":"seven"})");
             AssetRegistry::RegisterDataAsset<StageRow>("Data/Row", "row.json");
         },
         Holds<SerializationError>, 1},
        {"missing file",
         [](AssetLoadTest&) { AssetRegistry::RegisterDataAsset<StageRow>("Data/Row", "nope.json"); },
         Holds<InvalidOperationError>, 1},
        {"factory returns null",
         [](AssetLoadTest&) {
             AssetRegistry::RegisterDataAssetFactory<StageRow>(
                 "Data/Row", [] { return std::shared_ptr<const StageRow>(); });
         },
         Holds<InvalidOperationError>, 1},
        {"factory throws",
         [](AssetLoadTest&) {
             AssetRegistry::RegisterDataAssetFactory<StageRow>(
                 "Data/Row", []() -> std::shared_ptr<const StageRow> { throw FormatError("bad row"); });
         },
         Holds<FormatError>, 1},
        {"injected failure",
         [](AssetLoadTest& t) {
             // The file is valid here, so the failure can only come from the injection.
             t.RegisterStage("Data/Row", "row.json", "x");
             AssetRegistry::FailNextLoad("Data/Row");
         },
         Holds<InvalidOperationError>, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the same address, so the registrations of the previous one must go first.
        // The root is then set again for the cases that use files.
        AssetRegistry::ResetForTests();
        AssetRegistry::SetAssetsRoot(root.Path());
        c.setup(*this);
        // After setup, so that a message logged while registering does not count as the load's one
        // error.
        log.Clear();
        auto h = Assets::LoadAssetAsync<StageRow>("Data/Row");
        EXPECT_EQ(h.IsDone(), c.framesToFail == 0);
        // A step count of 0 runs no frame for the cases that have already failed.
        Step(c.framesToFail);
        ASSERT_TRUE(h.IsDone());
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
        EXPECT_TRUE(c.expected(h.OperationException())) << assets_test::MessageOf(h.OperationException());
        // The result of a failed handle can be read and is null; it does not throw as a released
        // handle does.
        EXPECT_EQ(h.Result(), nullptr);
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains("Data/Row"));
        EXPECT_FALSE(Assets::IsLoaded("Data/Row"));
        EXPECT_EQ(Assets::ReferenceCount("Data/Row"), 0);
        Step(); // nothing else surfaces later (no unobserved-fault report)
        EXPECT_EQ(log.Count(LogType::Error), 1);
    }
}

TEST_F(AssetLoadTest, SharedFailureIsLoggedOnceAndFailsEveryRequest) {
    WriteFile("row.json", "not json");
    AssetRegistry::RegisterDataAsset<StageRow>("Data/Row", "row.json");
    auto a = Assets::LoadAssetAsync<StageRow>("Data/Row");
    auto b = Assets::LoadAssetAsync<StageRow>("Data/Row");
    Step();
    EXPECT_EQ(a.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(b.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(Holds<SerializationError>(b.OperationException()));
    // The error belongs to the load, not to the requests, so two failed handles give one log
    // entry.
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(ReadsOf("row.json"), 1);
}

TEST_F(AssetLoadTest, FailedLoadLeavesNothingSoTheNextLoadStartsOver) {
    WriteFile("row.json", "{");
    AssetRegistry::RegisterDataAsset<StageRow>("Data/Row", "row.json");
    auto bad = Assets::LoadAssetAsync<StageRow>("Data/Row");
    Step();
    ASSERT_EQ(bad.Status(), AsyncOperationStatus::Failed);

    // The file is corrected under the same registration. Only a new read can give 9, so nothing of
    // the failed attempt was kept.
    WriteFile("row.json", R"({"_id":9})");
    auto good = Assets::LoadAssetAsync<StageRow>("Data/Row");
    EXPECT_FALSE(good.IsDone()); // a fresh load, not a cached failure
    Step();
    ASSERT_EQ(good.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(good.Result()->_id, 9);
    EXPECT_EQ(ReadsOf("row.json"), 2);
}

TEST_F(AssetLoadTest, InjectedOutcomesApplyToTheNextRequestOnly) {
    RegisterStage("Master/Stage", "master/stage.json", "meadow");

    AssetRegistry::CancelNextLoad("Master/Stage");
    auto canceled = Assets::LoadAssetAsync<StageRow>("Master/Stage");
    Step();
    EXPECT_EQ(canceled.Status(), AsyncOperationStatus::Failed);
    // An injected cancellation also ends as Failed; only the exception type tells it from an
    // error. The file is not read at all.
    EXPECT_TRUE(Holds<OperationCanceled>(canceled.OperationException()));
    EXPECT_EQ(log.Count(LogType::Error), 0); // cancellations are silent
    EXPECT_EQ(ReadsOf("master/stage.json"), 0);

    // The injected cancellation was used up by the request before, so this one loads normally.
    auto loaded = Assets::LoadAssetAsync<StageRow>("Master/Stage");
    Step();
    ASSERT_EQ(loaded.Status(), AsyncOperationStatus::Succeeded);

    // Also for an address already loaded: that request fails within the call.
    AssetRegistry::FailNextLoad("Master/Stage");
    auto failed = Assets::LoadAssetAsync<StageRow>("Master/Stage");
    EXPECT_TRUE(failed.IsDone());
    EXPECT_EQ(failed.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    // The single reference is that of the loaded handle. The failure did not remove the asset from
    // the cache either, as the next request shows.
    EXPECT_EQ(Assets::ReferenceCount("Master/Stage"), 1); // the failed request holds nothing

    auto again = Assets::LoadAssetAsync<StageRow>("Master/Stage");
    EXPECT_EQ(again.Status(), AsyncOperationStatus::Succeeded);
}

TEST_F(AssetLoadTest, ReleasedWhileLoadingCompletesButHoldsNoReference) {
    RegisterStage("Master/Stage", "master/stage.json", "meadow");
    auto h = Assets::LoadAssetAsync<StageRow>("Master/Stage");
    // The task has to be taken while the handle is valid. It then follows the load on its own.
    auto task = h.Task();
    Assets::Release(h);
    // The reference is gone at once, although the load has not finished.
    EXPECT_EQ(Assets::ReferenceCount("Master/Stage"), 0);
    Step();
    ASSERT_TRUE(task.IsCompleted());
    // The release does not cancel the shared load, so the task still gets its value. A pending
    // instantiation behaves differently and is cancelled.
    EXPECT_EQ(task.GetResult()->_name, "meadow");
    auto drop = Assets::UnloadUnusedAssetsAsync();
    // The finished load left the asset with a count of 0, so it can be unloaded with no further
    // release.
    Step();
    EXPECT_FALSE(Assets::IsLoaded("Master/Stage"));
}

TEST_F(AssetLoadTest, RegisteringAnAddressAgainReplacesItWithAWarning) {
    AssetRegistry::RegisterDataAssetFactory<OtherRow>("Data/Row",
                                                      [] { return std::make_shared<const OtherRow>(); });
    // The second registration has another type. A load as StageRow works afterwards, so the type
    // is replaced together with the factory.
    AssetRegistry::RegisterDataAssetFactory<StageRow>("Data/Row", [] {
        auto row = std::make_shared<StageRow>();
        row->_id = 4;
        return std::shared_ptr<const StageRow>(row);
    });
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    auto h = Assets::LoadAssetAsync<StageRow>("Data/Row");
    EXPECT_EQ(h.WaitForCompletion()->_id, 4);
}

TEST(AssetsRootTest, SetRootWinsOverTheEnvironmentWhichWinsOverTheDefault) {
    AssetRegistry::ResetForTests();
    {
        testing_support::ScopedEnv env("SLIME_ASSETS_DIR", nullptr);
        EXPECT_EQ(AssetRegistry::AssetsRoot().filename(), "assets");
    }
    {
        testing_support::ScopedEnv env("SLIME_ASSETS_DIR", "/tmp/slime-assets-env");
        EXPECT_EQ(AssetRegistry::AssetsRoot(), "/tmp/slime-assets-env");
        // The variable is still set at this point, so the new value shows that an explicit root
        // comes first.
        AssetRegistry::SetAssetsRoot("/tmp/slime-assets-set");
        EXPECT_EQ(AssetRegistry::AssetsRoot(), "/tmp/slime-assets-set");
    }
    // This test has no fixture to clean up after it. Without the reset, the root set above would
    // stay in force for later tests.
    AssetRegistry::ResetForTests();
}

// The default is found from the executable (built inside the source tree), whatever the
// working directory.
TEST(AssetsRootTest, WithoutAnOverrideTheRootIsFoundFromTheExecutableNotTheWorkingDirectory) {
    AssetRegistry::ResetForTests();
    testing_support::ScopedEnv env("SLIME_ASSETS_DIR", nullptr);
    const std::filesystem::path previous = std::filesystem::current_path();
    // Moves to a folder unrelated to the source tree, so a search from the working directory would
    // not find the assets.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    const std::filesystem::path root = AssetRegistry::AssetsRoot();
    // The working directory belongs to the whole process, so it is put back right after the one
    // call that needs the change.
    std::filesystem::current_path(previous);
    EXPECT_TRUE(root.is_absolute()) << root;
    EXPECT_EQ(root.filename(), "assets");
    // Looks for a file that is expected in the assets folder, because some other folder could also
    // be named assets.
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "settings" / "project_settings.json")) << root;
}

} // namespace
