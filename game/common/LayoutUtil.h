#pragma once
// Rebuilds the layouts of a reward view at once, so that its sizes are right in the frame its
// contents change: the content-size fitters first, in order, then the root.

#include <span>

namespace engine {
class ContentSizeFitter;
class RectTransform;
} // namespace engine

namespace game {

class LayoutUtil {
public:
    // Nothing for no fitters (the root is not rebuilt either); missing fitters are skipped.
    static void RebuildLayouts(engine::RectTransform& root,
                               std::span<engine::ContentSizeFitter* const> fitters);
    // With every content-size fitter on the root and its active descendants, in hierarchy order.
    static void RebuildLayouts(engine::RectTransform& root);
};

} // namespace game
