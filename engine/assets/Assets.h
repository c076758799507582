#pragma once
// Loading by address: data assets, prefab instances and scenes, as operations that complete
// asynchronously on the player loop.
//
// Timing: the first load of an address completes in the update-phase continuations of the
// next frame (tests change this per address with AssetRegistry::SetLatencyFrames). Loads
// and instantiations of an address already loaded complete within the call, so awaiting
// them continues at once. Requests made while a load is in flight share that one load.
// WaitForCompletion finishes any of them within the call.
//
// Failures (an unsafe or unknown address, a wrong type, an unreadable or malformed file, a
// failing factory) fail the operation and log one error; nothing is cached for them.
// Cancellations end the operation with OperationCanceled and are not logged.
//
// Reference counts: every successful load request takes a reference on its address until
// its handle is released; an instance holds one until ReleaseInstance. An asset a caller
// still holds (a shared_ptr<const T>) stays usable after any release. Assets whose count is
// zero stay cached until UnloadUnusedAssetsAsync.

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/SceneInstance.h"
#include "engine/async/Task.h"
#include "engine/core/Prefab.h"

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;

namespace detail {
template <class T, class F> auto InvokeChained(F& next, OperationState<T>& dependency) {
    if constexpr (std::is_void_v<T>) {
        return next();
    } else {
        return next(dependency.Result());
    }
}
template <class T, class F>
using ChainReturn = decltype(InvokeChained<T>(std::declval<F&>(), std::declval<OperationState<T>&>()));

// A chained function returns either the result itself or a further operation of it.
template <class R> struct ChainedResult {
    using Type = R;
    static constexpr bool IsOperation = false;
};
template <class V> struct ChainedResult<AsyncOperationHandle<V>> {
    using Type = V;
    static constexpr bool IsOperation = true;
};
template <class T, class F> using ChainResultType = typename ChainedResult<ChainReturn<T, F>>::Type;
} // namespace detail

class Assets {
public:
    // A data asset registered as T (or a prefab, as Prefab). Loading an address registered as
    // another type fails with InvalidCastError.
    template <class T>
    static AsyncOperationHandle<std::shared_ptr<const T>> LoadAssetAsync(std::string_view address);

    // Builds the prefab under parent, or at the root of the active scene. Awake and OnEnable
    // have run when the operation completes. A parent destroyed before completion fails it.
    static AsyncOperationHandle<GameObject*>
    InstantiateAsync(std::string_view address, Transform* parent = nullptr, bool inWorldSpace = false);
    // Destroys an instance made by InstantiateAsync (at the destroy pass) and gives back its
    // reference. False, and nothing done, for any other object.
    static bool ReleaseInstance(GameObject* instance);

    // Gives back what the operation holds and invalidates every copy of the handle. For a
    // load, its reference; for an instantiation, the instance (as ReleaseInstance; a pending
    // one ends cancelled and builds nothing); for a chain, its dependency and what the chain
    // produced. A scene load holds nothing: unload it with UnloadSceneAsync. Releasing an
    // invalid handle throws InvalidOperationError.
    template <class T> static void Release(const AsyncOperationHandle<T>& handle);

    // Builds the scene registered with SceneRegistry when the operation completes (the next
    // frame's update-phase continuations): Awake and OnEnable of all its objects run then.
    // activateOnLoad false completes without building; SceneInstance::ActivateAsync builds it.
    // Loading is additive only: Single fails the operation. priority is accepted and ignored
    // (loads never compete).
    static AsyncOperationHandle<SceneInstance> LoadSceneAsync(std::string_view address,
                                                              LoadSceneMode mode = LoadSceneMode::Additive,
                                                              bool activateOnLoad = true, int priority = 100);
    // Completes at the next frame's update-phase continuations, where the scene is unloaded:
    // its objects' destroy pass runs there, inside the operation, before it completes.
    static AsyncOperationHandle<void> UnloadSceneAsync(const SceneInstance& scene);

    // Already complete: succeeded with result, or failed (and logged) with error as an
    // engine::Exception when error is not empty.
    template <class T>
    static AsyncOperationHandle<T> CreateCompletedOperation(T result, std::string_view error = {});
    static AsyncOperationHandle<void> CreateCompletedOperation();
    // Completes after dependency with next(dependency's result), or with the outcome of the
    // operation that next returns. A dependency failure passes through; a throwing next
    // fails it (logged).
    template <class T, class F>
    static AsyncOperationHandle<detail::ChainResultType<T, F>>
    CreateChainOperation(AsyncOperationHandle<T> dependency, F next);

    // Drops the cached assets whose reference count is zero (after taking back the references
    // of instances destroyed without ReleaseInstance). Completes, doing so, in the next
    // frame's update-phase continuations.
    static Task<> UnloadUnusedAssetsAsync();

    // Diagnostics: references held on the address (0 when not cached), and whether its asset
    // is cached in this engine.
    static int ReferenceCount(std::string_view address);
    static bool IsLoaded(std::string_view address);
};

template <class T>
AsyncOperationHandle<std::shared_ptr<const T>> Assets::LoadAssetAsync(std::string_view address) {
    using Op = detail::OperationState<std::shared_ptr<const T>>;
    auto op = std::make_shared<Op>();
    Op* raw = op.get();
    AssetSystem::Get().RequestAsset(address, typeid(T), op, [raw](const std::shared_ptr<const void>& asset) {
        raw->Succeed(std::static_pointer_cast<const T>(asset));
    });
    return AsyncOperationHandle<std::shared_ptr<const T>>(op);
}

template <class T> void Assets::Release(const AsyncOperationHandle<T>& handle) {
    if (!handle.IsValid())
        throw InvalidOperationError("Release: the handle was never set or is already released");
    handle.GetState()->Release();
}

template <class T>
AsyncOperationHandle<T> Assets::CreateCompletedOperation(T result, std::string_view error) {
    auto op = std::make_shared<detail::OperationState<T>>();
    if (error.empty()) {
        op->Succeed(std::move(result));
    } else {
        op->FailLogged("complete an operation", std::make_exception_ptr(Exception(std::string(error))));
    }
    return AsyncOperationHandle<T>(op);
}

template <class T, class F>
AsyncOperationHandle<detail::ChainResultType<T, F>>
Assets::CreateChainOperation(AsyncOperationHandle<T> dependency, F next) {
    using Traits = detail::ChainedResult<detail::ChainReturn<T, F>>;
    using U = typename Traits::Type;
    using Op = detail::OperationState<U>;
    auto op = std::make_shared<Op>();
    if (!dependency.IsValid()) {
        op->FailLogged("chain an operation",
                       std::make_exception_ptr(InvalidOperationError("the dependency handle is not valid")));
        return AsyncOperationHandle<U>(op);
    }
    auto dep = dependency.GetState();
    std::weak_ptr<Op> weakOp = op;
    op->SetForce([dep] { dep->Force(); });
    op->SetRelease([dependency] {
        if (dependency.IsValid()) Release(dependency);
    });
    // Should the dependency never complete (engine shutdown), what awaits the chain is destroyed.
    auto guard = std::make_shared<detail::AbandonIfPending<Op>>(weakOp);
    dep->WhenDone([dep, dependency, weakOp, guard, next = std::move(next)]() mutable {
        auto self = weakOp.lock();
        if (!self) return;
        if (dep->Status() == AsyncOperationStatus::Failed) {
            // The dependency logged its own failure.
            if (dep->IsCanceled()) {
                self->Cancel();
            } else {
                self->Fail(dep->Exception());
            }
            return;
        }
        try {
            if constexpr (Traits::IsOperation) {
                auto inner = detail::InvokeChained<T>(next, *dep);
                if (!inner.IsValid())
                    throw InvalidOperationError("the chained function returned an invalid handle");
                auto in = inner.GetState();
                self->SetForce([in] { in->Force(); });
                self->SetRelease([dependency, inner] {
                    if (dependency.IsValid()) Release(dependency);
                    if (inner.IsValid()) Release(inner);
                });
                in->WhenDone([in, weakOp, guard] {
                    auto chained = weakOp.lock();
                    if (!chained) return;
                    if (in->Status() == AsyncOperationStatus::Succeeded) {
                        if constexpr (std::is_void_v<U>) {
                            chained->Succeed();
                        } else {
                            chained->Succeed(in->Result());
                        }
                    } else if (in->IsCanceled()) {
                        chained->Cancel();
                    } else {
                        chained->Fail(in->Exception());
                    }
                });
            } else if constexpr (std::is_void_v<U>) {
                detail::InvokeChained<T>(next, *dep);
                self->Succeed();
            } else {
                self->Succeed(detail::InvokeChained<T>(next, *dep));
            }
        } catch (...) {
            self->FailLogged("complete a chained operation", std::current_exception());
        }
    });
    return AsyncOperationHandle<U>(op);
}

} // namespace engine
