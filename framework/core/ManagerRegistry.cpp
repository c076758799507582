/*
 * Turns the settings list into live managers and answers lookups by exact type. Each entry keeps a
 * reference to the manager component beside the raw pointer that answers for the type, and the
 * first decides whether the second may be handed out.
 */
#include "framework/core/ManagerRegistry.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

#include <string>

namespace framework {

void ManagerRegistry::Build(Context& context, engine::Transform* parent, const ManagerSettings& settings) {
    for (const auto& reference : settings.managers()) {
        if (!reference.RuntimeKeyIsValid()) continue;
        // Waiting here finishes one template before the next begins, so list order is build order,
        // and Initialize can find managers listed earlier.
        auto handle = reference.InstantiateComponentAsync(parent, false);
        ManagerBase* manager = handle.WaitForCompletion().Get();
        if (manager == nullptr) {
            throw engine::NullReferenceError("ManagerRegistry: the template \"" + reference.AssetGUID() +
                                             "\" could not be built or has no manager");
        }
        // The instance pointers are taken before Initialize, so a hosted service must already
        // exist by now.
        auto types = manager->GetInstanceTypes();
        manager->Initialize(context);
        if (auto name = manager->GetName(); !name.empty()) manager->GetGameObject().SetName(std::move(name));
        for (const auto& type : types) {
            if (_managers.contains(type.Type)) {
                engine::Debug::LogError(std::string(DuplicatePrefix) + manager->GetGameObject().Name() +
                                            std::string(DuplicateSuffix),
                                        &manager->GetGameObject());
                // Only this type is skipped: a second manager declaring X and Y, with X taken, is
                // still found under Y.
                continue;
            }
            _managers.emplace(type.Type, Entry{engine::Ref<ManagerBase>(manager), type.Instance});
        }
    }
}

void* ManagerRegistry::Find(std::type_index type) const {
    auto it = _managers.find(type);
    // The instance may be a plain object that dies with its manager, so the manager is checked
    // first.
    if (it == _managers.end() || !it->second.Manager) return nullptr;
    return it->second.Instance;
}

ManagerBase* ManagerRegistry::FindManager(std::type_index type) const {
    auto it = _managers.find(type);
    if (it == _managers.end()) return nullptr;
    return it->second.Manager.Get();
}

} // namespace framework
