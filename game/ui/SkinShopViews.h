#pragma once
// The skin shop's small views: a category tab with its notice, the grid of one category and
// its cells, the gem balance, the buy button, the gems-for-an-ad popup, and the HUD's shop
// button, whose notice shows while some category has an affordable skin.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "framework/widgets/LockedToggle.h"
#include "framework/widgets/ToggleIndex.h"
#include "game/ui/SkinShopCategory.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class ContentSizeFitter;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
} // namespace engine

namespace game {

class UserData;

// One category tab of the shop; its notice shows while the category can be bought.
class SkinShopTabView final : public framework::ToggleIndex {
public:
    engine::Ref<engine::Image> _noticeIcon;
    void SetNoticeIcon(bool on);
};

// One cell of a category's grid: the skin's icon, and its shadow as the locked look.
class SkinShopContentItemView final : public framework::LockedToggle {
public:
    static constexpr float IconBox = 240;

    engine::Ref<engine::Image> _itemImage;
    engine::Ref<engine::Image> _itemImageShadow;
    int32_t Id = 0;

    // Puts the icon at that address on both images, fitted into the icon box.
    engine::Task<> UpdateItemImage(std::string address, engine::CancellationToken ct);
    void SetLockedEx(bool locked);

private:
    std::shared_ptr<const engine::Sprite> _sprite;
};

// The grid of one category, one cell per skin in shop order.
class SkinShopContentView final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _contentRoot;
    engine::Prefab _contentPrefab;

    void Setup(const SkinShopCategory& category);
    void Refresh(const SkinShopCategory& category);
    const std::vector<engine::Ref<SkinShopContentItemView>>& Items() const { return _contentItems; }

    // The skin id of a tapped cell, locked or not.
    engine::Event<SkinShopContentView, int32_t> OnItemSelected;

private:
    void OnCellTouched(framework::LockedToggle& cell);

    std::vector<engine::Ref<SkinShopContentItemView>> _contentItems;
};

class SkinShopGemBoxView final : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _text;
    void SetGemNum(int32_t gems);
};

class SkinShopBuyButton final : public engine::Behaviour {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Image> _mask;

    void SetButtonEnable(bool enable);
    void SetPrice(int32_t price);
    engine::Button& Button() const;
};

// The popup inside the shop that offers gems for a rewarded ad. While shown it holds one pause
// of the game clock. Its first frame hides it and binds its buttons, so it must be active in
// the scene until then.
class SkinGemReward final : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _rewardMessage;
    engine::Ref<engine::Text> _rewardButtonText;
    engine::Ref<engine::Text> _adButtonText;
    engine::Ref<engine::Button> _rewardButton;
    engine::Ref<engine::Button> _noThanksButton;

    void Setup(UserData* userData, std::function<void()> requestAd);
    void Show(int32_t amount);
    void Hide();
    bool IsShown() const { return _isShown; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    std::vector<engine::Ref<engine::ContentSizeFitter>> _sizeFitters;
    std::function<void()> _requestAd;
    UserData* _userData = nullptr;
    bool _isShown = false;
};

// The button that opens the shop, on the stage HUD and in the town. Its categories are its
// own, read once at set-up; their prices follow the save store at every gem change.
class SkinShopMenuButton final : public engine::Behaviour {
public:
    engine::Ref<engine::Image> _noticeIcon;
    engine::Ref<engine::Button> _button;

    void Setup(UserData& userData);
    bool IsNoticeShown() const;
    const SkinShopCategory& Category(SkinCategoryKind category) const;

    engine::Event<SkinShopMenuButton> OnButtonClicked;

private:
    void OnGems(int32_t gems);

    std::array<std::unique_ptr<SkinShopCategory>, 4> _categories;
};

} // namespace game
