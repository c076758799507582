/*
 * Switches between canvas groups by changing their alpha, interactable and raycast settings, with
 * the shown one remembered in _currentIndex. The base Start hides the views and then shows the
 * first; the tabbed Start builds on that by switching its first tab on and subscribing to the
 * tabs, after which a tab going on leads to SelectView.
 */
#include "framework/widgets/ViewSwitcher.h"

#include "engine/core/Errors.h"

namespace framework {

namespace {

void Show(engine::CanvasGroup& view, bool shown) {
    view.SetAlpha(shown ? 1.0f : 0.0f);
    view.SetInteractable(shown);
    view.SetBlocksRaycasts(shown);
}

} // namespace

engine::CanvasGroup& ViewSwitcher::View(int32_t index) const {
    // Tested before the cast, which would turn a negative index into a huge unsigned one.
    if (index < 0) throw engine::IndexOutOfRangeError("ViewSwitcher: view index below 0");
    return engine::Deref(engine::At(_views, static_cast<std::size_t>(index)).Get(), "ViewSwitcher: view");
}

void ViewSwitcher::Start() {
    for (int32_t i = 0; i < static_cast<int32_t>(_views.size()); ++i) {
        // A view is already hidden when its initialize event is raised, and the first view is
        // shown only after the loop has ended.
        Show(View(i), false);
        OnInitializeView.Invoke(i);
    }
    _currentIndex = _firstViewIndex;
    Show(View(_currentIndex), true);
}

void ViewSwitcher::SelectView(int32_t index) {
    // Hiding comes before showing, so selecting the current view again leaves it shown.
    Show(View(_currentIndex), false);
    Show(View(index), true);
    _currentIndex = index;
    OnChangedView.Invoke(index);
}

void TabViewSwitcher::Start() {
    ViewSwitcher::Start();
    if (_firstViewIndex < 0) throw engine::IndexOutOfRangeError("TabViewSwitcher: first tab below 0");
    auto& first = engine::Deref(engine::At(_tabs, static_cast<std::size_t>(_firstViewIndex)).Get(),
                                "TabViewSwitcher: tab");
    // Done before the subscription below, so it causes no SelectView and no OnChangedView; the
    // base Start has already shown this view.
    first.SetIsOn(true);
    int32_t c = 0;
    for (auto& ref : _tabs) {
        auto& tab = engine::Deref(ref.Get(), "TabViewSwitcher: tab");
        // Numbers the tabs 0, 1, 2 by list position, replacing any Index set earlier, so the
        // reported index picks the view at the same position.
        tab.Index = c++;
        tab.OnToggleEvent.Add(*this, [this](int32_t index) { SelectView(index); });
    }
}

void TabViewSwitcher::SelectTab(int32_t index) {
    if (index < 0) throw engine::IndexOutOfRangeError("TabViewSwitcher: tab index below 0");
    engine::Deref(engine::At(_tabs, static_cast<std::size_t>(index)).Get(), "TabViewSwitcher: tab")
        .SetIsOn(true);
}

} // namespace framework
