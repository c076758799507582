/*
 * Works out the minimum, preferred and flexible size of one element along one axis, each figure on
 * its own, so an override can fix one of them and leave the others to the layout group. GetSizes
 * holds the rules, and the three single getters call it and keep one result. A component that is
 * disabled or inactive counts as absent.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {

const LayoutElement* Element(const RectTransform& rt) {
    const LayoutElement* e = rt.UiParts().layoutElement;
    return (e != nullptr && e->IsActiveAndEnabled()) ? e : nullptr;
}

const LayoutGroup* Group(const RectTransform& rt) {
    const LayoutGroup* g = rt.UiParts().layoutGroup;
    return (g != nullptr && g->IsActiveAndEnabled()) ? g : nullptr;
}

const Graphic* GraphicOf(const RectTransform& rt) {
    const Graphic* g = rt.UiParts().graphic;
    return (g != nullptr && g->IsActiveAndEnabled()) ? g : nullptr;
}

} // namespace

void LayoutUtility::GetSizes(const RectTransform& rt, int axis, float& min, float& preferred,
                             float& flexible) {
    const LayoutElement* e = Element(rt);
    const LayoutGroup* g = Group(rt);
    min = 0;
    // A negative override means not set, so 0 is a real value: MinWidth 0 beats a group that
    // reports 80, while -1 lets the 80 through.
    if (e != nullptr && (axis == 0 ? e->MinWidth() : e->MinHeight()) >= 0) {
        min = axis == 0 ? e->MinWidth() : e->MinHeight();
    } else if (g != nullptr) {
        min = g->MinSize(axis);
    }
    // The preferred size starts at the minimum and never drops below it: minimum 50 with
    // PreferredWidth 30 gives 50.
    preferred = min;
    if (e != nullptr && (axis == 0 ? e->PreferredWidth() : e->PreferredHeight()) >= 0) {
        preferred = std::max(min, axis == 0 ? e->PreferredWidth() : e->PreferredHeight());
    } else if (g != nullptr) {
        preferred = std::max(min, g->PreferredSize(axis));
    } else if (const Graphic* gr = GraphicOf(rt)) {
        // The graphic is asked only when neither an override nor a live group answered, and it has
        // no say in the minimum or flexible size. A negative answer leaves preferred at the
        // minimum.
        const float v = axis == 0 ? gr->PreferredWidth() : gr->PreferredHeight();
        if (v >= 0) preferred = std::max(min, v);
    }
    flexible = 0;
    if (e != nullptr && (axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight()) >= 0) {
        flexible = axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight();
    } else if (g != nullptr) {
        flexible = g->FlexibleSize(axis);
    }
}

float LayoutUtility::GetMinSize(const RectTransform& rt, int axis) {
    float min = 0, preferred = 0, flexible = 0;
    GetSizes(rt, axis, min, preferred, flexible);
    return min;
}

float LayoutUtility::GetPreferredSize(const RectTransform& rt, int axis) {
    float min = 0, preferred = 0, flexible = 0;
    GetSizes(rt, axis, min, preferred, flexible);
    return preferred;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, int axis) {
    float min = 0, preferred = 0, flexible = 0;
    GetSizes(rt, axis, min, preferred, flexible);
    return flexible;
}

} // namespace engine
