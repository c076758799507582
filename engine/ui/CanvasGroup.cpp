/*
 * Holds a subtree's opacity and input flags, and combines them on demand for one object. Nothing
 * is cached: InheritedGroupState walks the parents at each call, so the setters only store a value
 * and mark the visuals dirty.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UiDirty.h"
#include "engine/ui/UiPartLink.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) {
    a = Mathf::Clamp01(a);
    // Compared after clamping, so setting 1.5 on a group already at 1 marks nothing.
    if (a == _alpha) return;
    _alpha = a;
    ui_detail::MarkVisualDirty();
}

void CanvasGroup::SetInteractable(bool on) {
    if (on == _interactable) return;
    _interactable = on;
    ui_detail::MarkVisualDirty();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    _blocksRaycasts = on;
    ui_detail::MarkVisualDirty();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    _ignoreParentGroups = on;
    ui_detail::MarkVisualDirty();
}

void CanvasGroup::Awake() {
    _rect = ui_detail::LinkPart(*this, &RectTransform::Parts::group, "CanvasGroup");
}

void CanvasGroup::OnEnable() {
    ui_detail::MarkVisualDirty();
}

void CanvasGroup::OnDisable() {
    ui_detail::MarkVisualDirty();
}

void CanvasGroup::OnDestroy() {
    ui_detail::UnlinkPart(_rect, *this, &RectTransform::Parts::group);
}

GroupState InheritedGroupState(const GameObject& g) {
    GroupState s;
    for (const GameObject* o = &g; o != nullptr; o = o->Parent()) {
        const RectTransform* rt = AsRectTransform(&o->GetTransform());
        // Objects without a RectTransform have no part link, so the component is looked up
        // directly and the walk goes on.
        const CanvasGroup* group = rt != nullptr ? rt->UiParts().group : o->GetComponent<CanvasGroup>();
        if (group == nullptr || !group->IsActiveAndEnabled()) continue;
        s.Alpha *= group->Alpha();
        s.Interactable = s.Interactable && group->Interactable();
        s.BlocksRaycasts = s.BlocksRaycasts && group->BlocksRaycasts();
        // Tested after this group's own values are merged: alphas of 0.5 and 0.5 give 0.25, and a
        // group above that is left out.
        if (group->IgnoreParentGroups()) break;
    }
    return s;
}

} // namespace engine
