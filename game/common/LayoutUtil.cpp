#include "game/common/LayoutUtil.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace game {

void LayoutUtil::RebuildLayouts(engine::RectTransform& root,
                                std::span<engine::ContentSizeFitter* const> fitters) {
    if (fitters.empty()) return;
    for (engine::ContentSizeFitter* fitter : fitters) {
        if (fitter == nullptr) continue;
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(
            engine::RectTransformOf(fitter->GetGameObject()));
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
}

void LayoutUtil::RebuildLayouts(engine::RectTransform& root) {
    const std::vector<engine::ContentSizeFitter*> fitters =
        root.GetGameObject().GetComponentsInChildren<engine::ContentSizeFitter>();
    RebuildLayouts(root, fitters);
}

} // namespace game
