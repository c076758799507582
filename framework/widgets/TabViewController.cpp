/*
 * Collects the toggles under the group and the pages under the main view in Awake, then shows the
 * first page in Start. Tab and page are tracked by separate indices: ChangeTab updates the tab
 * index and raises OnTabChanged, while SelectView updates the page index and moves the pages.
 */
#include "framework/widgets/TabViewController.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "framework/core/UserAgreementController.h"

namespace framework {

void TabViewController::Awake() {
    _toggles.clear();
    if (auto* group = _tabGroup.Get()) {
        for (auto* toggle : group->GetGameObject().GetComponentsInChildren<engine::Toggle>()) {
            toggle->OnValueChanged.Add(*this, [this](bool on) { ChangeTab(on); });
            _toggles.emplace_back(toggle);
        }
    }
    _pages.clear();
    auto& main = engine::Deref(_mainView.Get(), "TabViewController: main view").GetTransform();
    for (int i = 0; i < main.ChildCount(); ++i)
        _pages.emplace_back(main.GetChild(i)->GetGameObject().GetComponent<ItemDisplayView>());
}

void TabViewController::Start() {
    // Index 0 is already the current page, so this takes the early return in SelectView and
    // activates the page without a slide, although instant is false.
    SelectView(0, false);
}

ItemDisplayView& TabViewController::Page(int32_t index) const {
    return engine::Deref(engine::At(_pages, index).Get(), "TabViewController: page");
}

void TabViewController::SelectView(int32_t index, bool instant) {
    ItemDisplayView& old = Page(_currentPageIndex);
    if (index == _currentPageIndex) {
        old.SetActive(true);
        return;
    }
    // Looked up before either page is touched, so an index out of range throws with the old page
    // still shown.
    ItemDisplayView& next = Page(index);
    if (instant) {
        old.SetActive(false);
        next.SetActive(true);
    } else if (_currentPageIndex < index) {
        old.SlideOut(SlideDirection::Left);
        next.SlideIn(SlideDirection::Right);
    } else {
        old.SlideOut(SlideDirection::Right);
        next.SlideIn(SlideDirection::Left);
    }
    _currentPageIndex = index;
}

void TabViewController::ChangeTab(bool on) {
    // The toggle being switched off calls this too; only the one going on is reported.
    if (!on) return;
    auto* group = _tabGroup.Get();
    if (group == nullptr) return;
    for (auto* toggle : group->ActiveToggles()) {
        int32_t n = -1;
        for (std::size_t i = 0; i < _toggles.size(); ++i) {
            if (_toggles[i].Get() == toggle) {
                n = static_cast<int32_t>(i);
                break;
            }
        }
        // The stored index changes after the handlers have run: going from tab 0 to tab 2 passes
        // (2, 0), and LastTabIndex() still gives 0 inside a handler.
        OnTabChanged.Invoke(n, _lastTabIndex);
        _lastTabIndex = n;
    }
}

void TabViewController::RemoveScene() {
    RunTask(RemoveSceneWhenContextReady(GetGameObject().GetScene().Name()));
}

} // namespace framework
