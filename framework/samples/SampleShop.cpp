/*
 * Fills the shop's pages with rows of items and answers a tab change by selecting the view of the
 * same index. A page's display event leads to StartDisplay, which builds the rows, puts copies of
 * the item template in them and sets each copy's group, id, lock and selection. The pages all draw
 * on the same list of item ids.
 */
#include "framework/samples/SampleShop.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/toolkit/TransformOrientation.h"

#include <algorithm>

namespace framework {

void ShopItem::SetLocked(bool locked) {
    if (auto* lock = _lockImage.Get()) lock->SetEnabled(locked);
    // The image only shows the lock; this is what keeps the player from switching the toggle.
    if (auto* toggle = _itemToggle.Get()) toggle->SetInteractable(!locked);
}

void ShopItem::SetToggleGroup(engine::ToggleGroup* group) {
    if (auto* toggle = _itemToggle.Get()) toggle->SetGroup(group);
}

void ShopItem::SetActive() {
    engine::Deref(_itemToggle.Get(), "ShopItem: toggle").SetIsOn(true);
}

engine::GameObject* CreateSampleRow(const std::string& name) {
    auto* row = engine::CreateUIObject(name);
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(20);
    // Items keep their own size, and the fitter below sizes the row around them.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    auto* fitter = row->AddComponent<engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::FitMode::PreferredSize);
    fitter->SetVerticalFit(engine::FitMode::PreferredSize);
    return row;
}

void SampleShopPresenter::Start() {
    engine::Deref(_tabViewController.Get(), "SampleShopPresenter: tab view controller")
        .OnTabChanged.Add(*this,
                          [this](int32_t index, int32_t previous) { HandleTabChanged(index, previous); });
}

void SampleShopPresenter::HandleTabChanged(int32_t index, int32_t) {
    engine::Deref(_tabViewController.Get(), "SampleShopPresenter: tab view controller")
        .SelectView(index, false);
}

// Adds to what the content already holds, so a second call for the same page would show its items
// twice.
void SampleShopPresenter::StartDisplay(ItemDisplayView& page) {
    auto& content = engine::Deref(page.Content(), "SampleShopPresenter: page content");
    auto* group = content.GetComponent<engine::ToggleGroup>();
    engine::GameObject* row = nullptr;
    for (std::size_t i = 0; i < itemIds.size(); ++i) {
        // The remainder decides when a row is full: with 3 per row, items 0 to 2 share one and
        // item 3 opens the next; the last may be short.
        if (row == nullptr || i % ItemsPerRow == 0) {
            row = CreateRow(std::string(RowName));
            row->GetTransform().SetParent(&content.GetTransform(), false);
            TransformExtensions::ResetLocal(&row->GetTransform());
        }
        auto* copy = engine::Object::Instantiate(_itemTemplate, &row->GetTransform());
        auto& entry = engine::Deref(copy, "SampleShopPresenter: item template");
        TransformExtensions::ResetLocal(&entry.GetTransform());
        auto& item = engine::Deref(entry.GetComponent<ShopItem>(), "SampleShopPresenter: shop item");
        const int32_t id = itemIds[i];
        // The item joins the group before it may be switched on below, so the selection takes
        // place inside the group.
        item.SetToggleGroup(group);
        item.SetItemId(id);
        if (std::find(unlockedItemIds.begin(), unlockedItemIds.end(), id) == unlockedItemIds.end())
            item.SetLocked(true);
        if (id == selectedItemId) item.SetActive();
    }
}

} // namespace framework
