/*
 * Keeps the loaded assets of one engine, counts the references on them and tracks the prefab
 * instances built from them. A request is checked, then answered from the cache, joined to a load
 * in flight, or given a new entry whose Job does the load. Jobs run when their frames are used up
 * or when an operation is forced; counting and running hang on two separate loop phases. Scenes
 * use the same Jobs but have no entry and no count. Callbacks hold the shared Impl weakly, so
 * operations may outlive the system.
 */
#include "engine/assets/AssetSystem.h"

#include "engine/assets/AssetKey.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <map>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Work that completes one or more operations, due after some frame starts.
struct Job {
    int framesLeft = 0;
    bool done = false;
    std::function<void()> work;
    std::function<void()> abandon; // at engine shutdown, when the work never ran
};

// Runs the work at most once, whether the frame loop or a forced operation gets here first. done
// is set before the work starts, so work that forces its own job again returns at the test above.
void Run(Job& job) {
    if (job.done) return;
    job.done = true;
    // Moved out and cleared so that captured operations are let go when this call ends, even if
    // someone still holds the job. The local copy keeps the captures alive meanwhile: CompleteLoad
    // gets its address by reference from them.
    auto work = std::move(job.work);
    job.work = nullptr;
    job.abandon = nullptr;
    work();
}

// Holds the job weakly because the job's work can hold the operation that stores this function; a
// strong pointer would make the two keep each other alive.
std::function<void()> RunLater(const std::shared_ptr<Job>& job) {
    return [weak = std::weak_ptr<Job>(job)] {
        if (auto j = weak.lock()) Run(*j);
    };
}

// Puts Index in the upper 32 bits and Generation below it: Index 5 with Generation 3 gives 5 *
// 4294967296 + 3 = 21474836483.
uint64_t InstanceKey(ObjectId id) {
    return (static_cast<uint64_t>(id.Index) << 32) | id.Generation;
}

// Addresses come from data: control characters are escaped before they reach the log.
std::string Quoted(std::string_view address) {
    static const char* const kHex = "0123456789abcdef";
    std::string out = "'";
    for (char c : address) {
        // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20. As
        // unsigned values they are copied unchanged, which keeps UTF-8 text readable.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            out += "\\x";
            // The high half of the byte comes first: a line feed, 0x0a, has the halves 0 and 10
            // and is written as \x0a.
            out += kHex[u >> 4];
            out += kHex[u & 0xf];
        } else {
            out += c;
        }
    }
    return out + "'";
}

// Returns null for a valid key, so callers test the result directly. The message leaves the
// address out because their context already quotes it.
std::exception_ptr InvalidKey(std::string_view address) {
    std::string reason;
    if (IsValidAssetKey(address, &reason)) return nullptr;
    return std::make_exception_ptr(ArgumentError("the address is not a valid asset key (" + reason + ")"));
}

} // namespace

struct AssetSystem::Impl : std::enable_shared_from_this<AssetSystem::Impl> {
    // Keeps the operation alive beside its delivery, which captures only a raw pointer to it.
    struct Attachment {
        std::shared_ptr<detail::OperationStateBase> op;
        Deliver deliver;
    };
    // Between calls an entry has either a load in flight or an asset, which is why Request may
    // read loading without a test when asset is null.
    struct Entry {
        std::type_index type = typeid(void);
        std::string typeName;
        std::shared_ptr<const void> asset; // set once loaded
        std::shared_ptr<Job> loading;      // the load in flight
        std::vector<Attachment> waiting;   // requests that joined it
        // Counted from the request, not from the end of the load: three requests joined to one
        // load already make 3. Zero does not drop the entry; DropUnused does.
        int refs = 0;
    };
    // Stands for one reference on the address. The id lets liveness be tested without touching the
    // pointer, which may be stale.
    struct Instance {
        ObjectId id;
        GameObject* object = nullptr;
        std::string address;
    };

    std::map<std::string, Entry, std::less<>> entries;
    std::vector<std::shared_ptr<Job>> jobs;
    std::unordered_map<uint64_t, Instance> instances;

    std::shared_ptr<Job> NewJob(int frames) {
        auto job = std::make_shared<Job>();
        job->framesLeft = frames;
        return job;
    }

    // Due now: runs within the call. Otherwise waits for its frames.
    void Start(const std::shared_ptr<Job>& job) {
        if (job->framesLeft <= 0) {
            Run(*job);
        } else {
            jobs.push_back(job);
        }
    }

    void FrameStarted() {
        for (auto& job : jobs) {
            if (!job->done) --job->framesLeft;
        }
    }

    void RunDue() {
        // Jobs started by the work run here wait for their own frames.
        const std::size_t n = jobs.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The copied pointer keeps the job alive while it runs: its work may start new jobs,
            // and the push_back can move the vector's storage.
            std::shared_ptr<Job> job = jobs[i];
            if (!job->done && job->framesLeft <= 0) Run(*job);
        }
        std::erase_if(jobs, [](const std::shared_ptr<Job>& j) { return j->done; });
    }

    void AbandonAll() {
        auto pending = std::move(jobs);
        jobs.clear();
        for (auto& job : pending) {
            if (job->done || !job->abandon) continue;
            // Marked done so that a force arriving later does not run the work.
            job->done = true;
            auto abandon = std::move(job->abandon);
            abandon();
        }
    }

    void Unref(std::string_view address) {
        auto it = entries.find(address);
        if (it != entries.end() && it->second.refs > 0) --it->second.refs;
    }

    // Copies the address, as the caller's view may end long before the release.
    std::function<void()> UnrefAction(std::string_view address) {
        return [weak = weak_from_this(), address = std::string(address)] {
            if (auto self = weak.lock()) self->Unref(address);
        };
    }

    // A test asked this request to fail or end cancelled: it does so after `frames`, and
    // nothing is read, built or cached for it.
    bool TryInjected(const std::string& context, std::string_view address,
                     const std::shared_ptr<detail::OperationStateBase>& op, int frames) {
        const auto outcome = detail::TakeInjectedOutcome(address);
        if (outcome == detail::InjectedOutcome::None) return false;
        auto job = NewJob(frames);
        job->work = [op, outcome, context] {
            if (outcome == detail::InjectedOutcome::Cancel) {
                op->Cancel();
            } else {
                op->FailLogged(context,
                               std::make_exception_ptr(InvalidOperationError("an injected load failure")));
            }
        };
        job->abandon = [op] { op->Abandon(); };
        op->SetForce(RunLater(job));
        Start(job);
        return true;
    }

    // A throwing delivery fails only its own operation, so the others waiting on the same load
    // still get the asset.
    static void DeliverTo(const Attachment& a, std::string_view address,
                          const std::shared_ptr<const void>& asset) {
        try {
            a.deliver(asset);
        } catch (...) {
            a.op->FailLogged("complete the request for " + Quoted(address), std::current_exception());
        }
    }

    void CompleteLoad(const std::string& address, const detail::AssetRegistration& registration) {
        std::shared_ptr<const void> asset;
        std::exception_ptr error;
        try {
            asset = detail::LoadRegisteredAsset(registration);
        } catch (...) {
            error = std::current_exception();
        }
        // Looked up after the load because a factory may itself call into the system. If it
        // requests this same address, loading is still set and the request joins waiting, so the
        // list is taken only now.
        auto it = entries.find(address);
        if (it == entries.end()) return;
        // Deliveries resume awaiters, which may request or release anything: take what is
        // needed out of the entry first.
        std::vector<Attachment> waiting = std::move(it->second.waiting);
        it->second.waiting.clear();
        it->second.loading.reset();
        if (error) {
            // A failed load leaves nothing behind, and is logged once for all who shared it.
            entries.erase(it);
            bool logged = false;
            for (auto& a : waiting) {
                // The entry that held the references is gone. Without this, releasing a failed
                // handle after a retry would lower the count of the new entry, say from 1 to 0,
                // while its user still relies on it.
                a.op->SetRelease(nullptr);
                if (!logged) {
                    a.op->FailLogged("load " + Quoted(address), error);
                    logged = true;
                } else {
                    a.op->Fail(error);
                }
            }
            if (!logged) {
                // Every request was released before the load ended; the failure still shows.
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    Debug::LogError("Assets: cannot load " + Quoted(address) + ": " + e.what());
                } catch (...) {
                    Debug::LogError("Assets: cannot load " + Quoted(address));
                }
            }
            return;
        }
        // Stored before any delivery, so a request made by a resumed awaiter finds the asset
        // cached and completes within its call.
        it->second.asset = asset;
        for (auto& a : waiting)
            DeliverTo(a, address, asset);
    }

    void AbandonLoad(const std::string& address) {
        auto it = entries.find(address);
        if (it == entries.end()) return;
        std::vector<Attachment> waiting = std::move(it->second.waiting);
        it->second.waiting.clear();
        for (auto& a : waiting)
            a.op->Abandon();
    }

    // Shared by data loads and instantiations. `holdsReference`: the operation keeps a
    // reference until released; otherwise the delivery decides what holds it.
    void Request(std::string_view verb, std::string_view address, const std::type_info& type,
                 const std::shared_ptr<detail::OperationStateBase>& op, Deliver deliver,
                 bool holdsReference) {
        const std::string context = std::string(verb) + " " + Quoted(address);
        if (auto bad = InvalidKey(address)) return op->FailLogged(context, bad);

        auto it = entries.find(address);
        std::optional<detail::AssetRegistration> registration;
        std::type_index have = typeid(void);
        std::string haveName;
        if (it != entries.end()) {
            // The entry answers for its type, not the registry, so registering the address again
            // does not affect what this engine already has.
            have = it->second.type;
            haveName = it->second.typeName;
        } else {
            registration = detail::FindRegistration(address);
            if (!registration) {
                return op->FailLogged(context, std::make_exception_ptr(KeyNotFoundError(
                                                   "no asset is registered under this address")));
            }
            have = registration->type;
            haveName = registration->typeName;
        }
        if (have != std::type_index(type)) {
            return op->FailLogged(
                context, std::make_exception_ptr(InvalidCastError("it is registered as " + haveName +
                                                                  ", not as " + detail::TypeName(type))));
        }

        int frames = detail::LatencyFramesFor(address);
        // An injected outcome has to arrive when the real one would: at once for a cached asset,
        // otherwise with the frames left on the load being joined. With a latency of 3 and one
        // frame start passed, that is 2.
        if (it != entries.end()) frames = it->second.asset ? 0 : it->second.loading->framesLeft;
        // Placed after the checks but before any reference or entry is made, so an injected
        // failure leaves counts and cache as they were.
        if (TryInjected(context, address, op, frames)) return;

        if (it != entries.end() && it->second.asset) {
            // The reference and its release action are in place before the delivery, which can
            // resume code that releases the operation at once.
            ++it->second.refs;
            if (holdsReference) op->SetRelease(UnrefAction(address));
            DeliverTo(Attachment{op, std::move(deliver)}, address, it->second.asset);
            return;
        }

        std::shared_ptr<Job> start;
        if (it == entries.end()) {
            Entry entry;
            entry.type = registration->type;
            entry.typeName = registration->typeName;
            start = NewJob(frames);
            // The registration is copied into the job, so a change in the registry during the wait
            // does not change this load.
            start->work = [weak = weak_from_this(), address = std::string(address), r = *registration] {
                if (auto self = weak.lock()) self->CompleteLoad(address, r);
            };
            start->abandon = [weak = weak_from_this(), address = std::string(address)] {
                if (auto self = weak.lock()) self->AbandonLoad(address);
            };
            entry.loading = start;
            it = entries.emplace(std::string(address), std::move(entry)).first;
        }
        Entry& entry = it->second;
        ++entry.refs;
        if (holdsReference) op->SetRelease(UnrefAction(address));
        // Operations that share a load share its job, so forcing one completes them all.
        op->SetForce(RunLater(entry.loading));
        entry.waiting.push_back(Attachment{op, std::move(deliver)});
        // Must come last: with zero frames CompleteLoad runs inside this call and delivers only to
        // what is already in waiting. start is null for a request that joined a load.
        if (start) Start(start);
    }

    bool ReleaseTracked(uint64_t key) {
        auto it = instances.find(key);
        if (it == instances.end()) return false;
        Instance instance = std::move(it->second);
        // Erased before Destroy, so a second release, through the handle or ReleaseInstance, finds
        // nothing and the reference is given back once.
        instances.erase(it);
        if (Object::IsAlive(instance.id)) Object::Destroy(instance.object);
        Unref(instance.address);
        return true;
    }

    void DropUnused() {
        // Instances destroyed some other way (a scene unload, Destroy) give their reference back.
        for (auto it = instances.begin(); it != instances.end();) {
            if (Object::IsAlive(it->second.id)) {
                ++it;
                continue;
            }
            Unref(it->second.address);
            it = instances.erase(it);
        }
        // Runs after the loop so that references returned there count: a prefab whose two
        // instances went with a scene falls from 2 to 0 and is dropped in the same pass. An entry
        // still loading stays even at zero, because CompleteLoad has to find it.
        std::erase_if(entries, [](const auto& kv) { return kv.second.refs <= 0 && !kv.second.loading; });
    }

    // Fails op unless the instance was loaded by this engine and is not being unloaded.
    bool CheckInstance(const SceneInstance& scene, const std::string& context,
                       detail::OperationStateBase& op) {
        const auto& record = scene.Record();
        if (!record) {
            op.FailLogged(context,
                          std::make_exception_ptr(InvalidOperationError("the scene instance is not valid")));
            return false;
        }
        // Compared as plain addresses. An owner that no longer exists locks to null and therefore
        // differs too.
        if (record->owner.lock().get() != static_cast<void*>(this)) {
            op.FailLogged(context, std::make_exception_ptr(InvalidOperationError(
                                       "the scene instance was loaded by another engine")));
            return false;
        }
        if (record->unloading) {
            op.FailLogged(context, std::make_exception_ptr(InvalidOperationError(
                                       "the scene is already unloaded or being unloaded")));
            return false;
        }
        return true;
    }

    // Builds the scene of record; fails op when the build fails (CreateScene logged it).
    bool Build(detail::SceneInstanceRecord& record, detail::OperationStateBase& op,
               const std::string& context) {
        Scene* scene = nullptr;
        try {
            scene = SceneManager::CreateScene(record.name);
        } catch (...) {
            op.FailLogged(context, std::current_exception());
            return false;
        }
        if (scene == nullptr) {
            op.Fail(std::make_exception_ptr(
                KeyNotFoundError("No scene is registered under " + Quoted(record.name))));
            return false;
        }
        record.handle = scene->Handle();
        return true;
    }
};

AssetSystem::AssetSystem(Engine& engine) : _impl(std::make_shared<Impl>()) {
    std::weak_ptr<Impl> weak = _impl;
    // Counting at the frame start and running later in the frame gives the delay: a job of 1 frame
    // made in frame 10, after this phase, reaches 0 at the start of frame 11 and runs in that
    // frame's UpdateContinuations.
    engine.AddPhaseCallback(LoopPhase::EarlyUpdate, [weak] {
        if (auto impl = weak.lock()) impl->FrameStarted();
    });
    engine.AddPhaseCallback(LoopPhase::UpdateContinuations, [weak] {
        if (auto impl = weak.lock()) impl->RunDue();
    });
}

AssetSystem::~AssetSystem() {
    // Nothing will complete what is still pending: destroy what awaits it.
    _impl->AbandonAll();
}

AssetSystem& AssetSystem::Get() {
    return Engine::Get().Module<AssetSystem>();
}

void AssetSystem::RequestAsset(std::string_view address, const std::type_info& type,
                               std::shared_ptr<detail::OperationStateBase> op, Deliver deliver) {
    // The final true leaves the reference with the operation until it is released; RequestInstance
    // passes false because its delivery hands the reference on.
    _impl->Request("load", address, type, op, std::move(deliver), true);
}

void AssetSystem::RequestInstance(std::string_view address, Transform* parent, bool inWorldSpace,
                                  std::shared_ptr<detail::OperationState<GameObject*>> op) {
    detail::OperationState<GameObject*>* raw = op.get();
    Deliver deliver = [weak = _impl->weak_from_this(), address = std::string(address),
                       parentRef = Ref<Transform>(parent), hadParent = parent != nullptr, inWorldSpace,
                       raw](const std::shared_ptr<const void>& asset) {
        auto self = weak.lock();
        if (!self) return;
        const std::string context = "instantiate " + Quoted(address);
        // The request's reference moves to the instance, or is given back.
        if (raw->IsReleased()) {
            self->Unref(address);
            raw->Cancel();
            return;
        }
        Transform* at = parentRef.Get();
        // Get returns null both when no parent was given and when the parent has died; hadParent
        // tells them apart, so an instance meant for a lost parent does not end up at the scene
        // root.
        if (hadParent && at == nullptr) {
            self->Unref(address);
            raw->FailLogged(context, std::make_exception_ptr(NullReferenceError(
                                         "the parent was destroyed before the instantiation completed")));
            return;
        }
        GameObject* instance = nullptr;
        try {
            // The cast relies on Request having matched the entry's type against typeid(Prefab).
            instance = Object::Instantiate(*std::static_pointer_cast<const Prefab>(asset), at, inWorldSpace);
            if (instance == nullptr) throw InvalidOperationError("the prefab factory returned no object");
        } catch (...) {
            self->Unref(address);
            raw->FailLogged(context, std::current_exception());
            return;
        }
        const uint64_t key = InstanceKey(instance->InstanceId());
        // Recorded, and its release set, before Succeed resumes code that may release it
        // immediately. The release goes by key, so it does nothing if ReleaseInstance came first.
        self->instances[key] = Impl::Instance{instance->InstanceId(), instance, address};
        raw->SetRelease([weak, key] {
            if (auto s = weak.lock()) s->ReleaseTracked(key);
        });
        raw->Succeed(instance);
    };
    _impl->Request("instantiate", address, typeid(Prefab), op, std::move(deliver), false);
}

// The id is read through the pointer, so a non-null argument must still refer to an object. An
// object that is not tracked here gives false.
bool AssetSystem::ReleaseInstance(GameObject* instance) {
    if (instance == nullptr) return false;
    return _impl->ReleaseTracked(InstanceKey(instance->InstanceId()));
}

// Scenes are not shared as assets are: two requests for one address run two jobs and make two
// records. No release action is set, so releasing the handle leaves the scene loaded.
void AssetSystem::RequestScene(std::string_view address, LoadSceneMode mode, bool activateOnLoad,
                               std::shared_ptr<detail::OperationState<SceneInstance>> op) {
    const std::string context = "load the scene " + Quoted(address);
    if (auto bad = InvalidKey(address)) return op->FailLogged(context, bad);
    if (mode == LoadSceneMode::Single) {
        return op->FailLogged(context, std::make_exception_ptr(InvalidOperationError(
                                           "Single loading is not supported; scenes load additively and the "
                                           "framework removes the others")));
    }
    if (!SceneRegistry::Has(address)) {
        return op->FailLogged(
            context, std::make_exception_ptr(KeyNotFoundError("no scene is registered under this address")));
    }
    const int frames = detail::LatencyFramesFor(address);
    if (_impl->TryInjected(context, address, op, frames)) return;
    auto job = _impl->NewJob(frames);
    job->work = [weak = _impl->weak_from_this(), name = std::string(address), activateOnLoad, op, context] {
        auto self = weak.lock();
        if (!self) return;
        auto record = std::make_shared<detail::SceneInstanceRecord>();
        record->name = name;
        record->owner = weak;
        // With activateOnLoad false the instance is delivered with no scene built, and Activate
        // builds it later.
        if (activateOnLoad && !self->Build(*record, *op, context)) return;
        op->Succeed(SceneInstance(record));
    };
    job->abandon = [op] { op->Abandon(); };
    op->SetForce(RunLater(job));
    _impl->Start(job);
}

void AssetSystem::RequestUnload(const SceneInstance& scene,
                                std::shared_ptr<detail::OperationState<void>> op) {
    const std::string context = "unload the scene " + Quoted(scene.Name());
    if (!_impl->CheckInstance(scene, context, *op)) return;
    auto record = scene.Record();
    // Set at the request, not at completion, so CheckInstance refuses a second unload or an
    // activation during the wait.
    record->unloading = true;
    // The unload runs at completion, in the update-phase continuations, not inside the call:
    // the caller may well be an object of that very scene.
    auto job = _impl->NewJob(1);
    job->work = [weak = _impl->weak_from_this(), record, op, context] {
        auto self = weak.lock();
        if (!self) return;
        // There may be no scene behind the record, for example when it was never activated; the
        // unload then succeeds without calling UnloadScene.
        if (Scene* s = SceneInstance(record).Scene()) {
            bool unloaded = false;
            try {
                unloaded = SceneManager::UnloadScene(*s);
            } catch (...) {
                op->FailLogged(context, std::current_exception());
                return;
            }
            if (!unloaded) {
                op->FailLogged(
                    context, std::make_exception_ptr(InvalidOperationError("the scene cannot be unloaded")));
                return;
            }
        }
        record->handle = -1;
        op->Succeed();
    };
    job->abandon = [op] { op->Abandon(); };
    op->SetForce(RunLater(job));
    _impl->Start(job);
}

void AssetSystem::Activate(const SceneInstance& scene, std::shared_ptr<detail::OperationState<void>> op) {
    const std::string context = "activate the scene " + Quoted(scene.Name());
    if (!_impl->CheckInstance(scene, context, *op)) return;
    auto& record = *scene.Record();
    // A handle below zero means no scene is built. If one is, activating again succeeds and
    // changes nothing. Either way the operation ends within this call, without a job.
    if (record.handle < 0 && !_impl->Build(record, *op, context)) return;
    op->Succeed();
}

// The job has no force function, so it runs only when its frame comes. References given back
// before then still count for the clean-up.
Task<> AssetSystem::UnloadUnused() {
    auto state = std::make_shared<detail::TaskState<void>>();
    auto job = _impl->NewJob(1);
    job->work = [weak = _impl->weak_from_this(), state] {
        if (auto self = weak.lock()) self->DropUnused();
        state->TrySetResult();
    };
    job->abandon = [state] { state->Abandon(); };
    _impl->Start(job);
    return Task<>(state);
}

// Includes requests whose load is still in flight, since Request counts them at once.
int AssetSystem::ReferenceCount(std::string_view address) const {
    auto it = _impl->entries.find(address);
    return it == _impl->entries.end() ? 0 : it->second.refs;
}

bool AssetSystem::IsLoaded(std::string_view address) const {
    auto it = _impl->entries.find(address);
    return it != _impl->entries.end() && it->second.asset != nullptr;
}

} // namespace engine
