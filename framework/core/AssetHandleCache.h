#pragma once
// Loads assets by address once and hands the same result to every later request for that
// address. The handles are kept for the cache's lifetime and never released. Keyed by address
// only: an address asked for as another type than it was first loaded as fails with
// InvalidCastError. A failed load stays cached, so later requests get the same failure.

#include "engine/assets/Assets.h"
#include "engine/async/Task.h"
#include "engine/core/Errors.h"
#include "engine/core/Prefab.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace framework {

class AssetHandleCache {
public:
    template <class T> void EnsureLoading(std::string address) {
        if (_handles.contains(address)) return;
        auto handle = engine::Assets::LoadAssetAsync<T>(address);
        _handles.emplace(std::move(address),
                         Entry{std::type_index(typeid(T)), [handle] { return AwaitErased<T>(handle); }});
    }
    void EnsureLoading(std::string address) { EnsureLoading<engine::Prefab>(std::move(address)); }

    template <class T> engine::Task<std::shared_ptr<const T>> LoadAsync(std::string address) {
        EnsureLoading<T>(address);
        const Entry entry = _handles.at(address);
        auto wait = entry.awaitResult();
        std::shared_ptr<const void> result = co_await wait;
        if (!result) co_return nullptr;
        if (entry.type != std::type_index(typeid(T)))
            throw engine::InvalidCastError("AssetHandleCache: \"" + address +
                                           "\" was loaded as another type");
        co_return std::static_pointer_cast<const T>(result);
    }
    engine::Task<std::shared_ptr<const engine::Prefab>> LoadTemplateAsync(std::string address) {
        return LoadAsync<engine::Prefab>(std::move(address));
    }

    int Count() const { return static_cast<int>(_handles.size()); }

private:
    struct Entry {
        std::type_index type;
        std::function<engine::Task<std::shared_ptr<const void>>()> awaitResult;
    };

    template <class T>
    static engine::Task<std::shared_ptr<const void>>
    AwaitErased(engine::AsyncOperationHandle<std::shared_ptr<const T>> handle) {
        std::shared_ptr<const T> result = co_await handle;
        co_return std::static_pointer_cast<const void>(result);
    }

    std::unordered_map<std::string, Entry> _handles;
};

// An address with the typed handle of its load; the owner releases the handle through it.
template <class T> class LoadedAssetHandle {
public:
    LoadedAssetHandle(std::string address, engine::AsyncOperationHandle<std::shared_ptr<const T>> handle)
        : _address(std::move(address)), _handle(std::move(handle)) {}

    const std::string& address() const { return _address; }
    const engine::AsyncOperationHandle<std::shared_ptr<const T>>& handle() const { return _handle; }

private:
    std::string _address;
    engine::AsyncOperationHandle<std::shared_ptr<const T>> _handle;
};

} // namespace framework
