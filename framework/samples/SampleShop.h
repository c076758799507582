#pragma once
// The sample shop: every tab page is filled, when it is first shown, with one entry per item in
// rows of three; items not yet unlocked show the lock and cannot be chosen, and the selected
// item is on. The entries of a page exclude each other through the page's toggle group.

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/widgets/ItemDisplayView.h"
#include "framework/widgets/TabViewController.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace framework {

class ShopItem final : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> _itemToggle;
    engine::Ref<engine::Image> _lockImage;

    int32_t ItemId() const { return _itemId; }
    void SetItemId(int32_t id) { _itemId = id; }
    // The lock shows exactly when locked; the toggle can be chosen exactly when not.
    void SetLocked(bool locked);
    void SetToggleGroup(engine::ToggleGroup* group);
    // Turns the toggle on.
    void SetActive();

private:
    int32_t _itemId = 0;
};

// A row of a sample page: lays its children out side by side and takes their size.
engine::GameObject* CreateSampleRow(const std::string& name);

class SampleShopPresenter final : public engine::Behaviour {
public:
    static constexpr std::string_view RowName = "ItemRow";
    static constexpr int32_t ItemsPerRow = 3;

    engine::Ref<TabViewController> _tabViewController;
    std::array<int32_t, 10> itemIds{101, 102, 103, 104, 105, 106, 107, 108, 109, 110};
    int32_t selectedItemId = 102;
    std::vector<int32_t> unlockedItemIds{102, 105, 110};
    engine::Prefab _itemTemplate; // carries a ShopItem

    // Bound to the pages' start-display events.
    void StartDisplay(ItemDisplayView& page);
    void HandleTabChanged(int32_t index, int32_t previous);
    static engine::GameObject* CreateRow(const std::string& name) { return CreateSampleRow(name); }

protected:
    void Start() override;
};

} // namespace framework
