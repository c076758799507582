#pragma once
// The tabs of a toggle group and a row of pages (one ItemDisplayView per child of the main
// view). It reports tab changes as (new tab, previous tab) and changes pages, at once or with
// a horizontal slide whose direction follows the index order, when its owner calls
// SelectView: a tab change alone does not change the page.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/widgets/ItemDisplayView.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace framework {

class TabViewController final : public engine::Behaviour {
public:
    engine::Ref<engine::ToggleGroup> _tabGroup;
    engine::Ref<engine::GameObject> _mainView;
    // (new tab index, previous tab index); the new index is -1 for a toggle not collected.
    engine::Event<TabViewController, int32_t, int32_t> OnTabChanged;

    // A higher index enters from the right and pushes the old page off to the left, a lower
    // one the other way. An index outside the pages throws IndexOutOfRangeError.
    void SelectView(int32_t index, bool instant);
    // Listener of every tab toggle.
    void ChangeTab(bool on);
    // For a close button: closes the scene that holds the controller; not awaited.
    void RemoveScene();

    const std::vector<engine::Ref<engine::Toggle>>& Toggles() const { return _toggles; }
    const std::vector<engine::Ref<ItemDisplayView>>& Pages() const { return _pages; }
    int32_t LastTabIndex() const { return _lastTabIndex; }
    int32_t CurrentPageIndex() const { return _currentPageIndex; }

protected:
    void Awake() override;
    void Start() override;

private:
    ItemDisplayView& Page(int32_t index) const;

    std::vector<engine::Ref<engine::Toggle>> _toggles;
    std::vector<engine::Ref<ItemDisplayView>> _pages;
    int32_t _lastTabIndex = 0;
    int32_t _currentPageIndex = 0;
};

} // namespace framework
