#pragma once
// Shows one of a list of views (canvas groups) by index: the shown view is opaque,
// interactable and catches touches; the others are transparent, not interactable and let
// touches through. Objects are never deactivated. TabViewSwitcher drives one from a list of
// tabs, one per view in the same order.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/widgets/ToggleIndex.h"

#include <cstdint>
#include <vector>

namespace framework {

class ViewSwitcher : public engine::Behaviour {
public:
    // Raised once per view index, in order, at the first frame.
    engine::Event<ViewSwitcher, int32_t> OnInitializeView;
    // Raised with the new index after every SelectView.
    engine::Event<ViewSwitcher, int32_t> OnChangedView;
    int32_t _firstViewIndex = 0;
    std::vector<engine::Ref<engine::CanvasGroup>> _views;

    // Hides the current view and shows the one at index (the shown one again too). An index
    // outside the views throws IndexOutOfRangeError.
    void SelectView(int32_t index);
    int32_t CurrentIndex() const { return _currentIndex; }

protected:
    void Start() override;

private:
    engine::CanvasGroup& View(int32_t index) const;

    int32_t _currentIndex = 0;
};

class TabViewSwitcher final : public ViewSwitcher {
public:
    std::vector<engine::Ref<ToggleIndex>> _tabs;

    // Switches the tab at index on, which selects its view when it was off.
    void SelectTab(int32_t index);

protected:
    void Start() override;
};

} // namespace framework
