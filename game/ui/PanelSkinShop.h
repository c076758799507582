#pragma once
// The skin shop: sells a random locked skin of the chosen category for a rising price, shows
// what is owned, offers gems for an ad, and puts the equipped skins back on close. While open
// it holds one pause of the game clock. Set up once per scene; its categories, cells and
// subscriptions stay alive while it is hidden, so tab notices and the buy button stay current.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/MasterEnums.h"

#include <array>
#include <cstdint>
#include <memory>

namespace engine {
class Button;
class Transform;
} // namespace engine

namespace game {

class ClaimPopupView;
class RewardAdRequester;
class SkinGemReward;
class SkinShopBuyButton;
class SkinShopCategory;
class SkinShopContentView;
class SkinShopGemBoxView;
class SkinShopTabView;
class UserData;
enum class RewardedAdPlacement : int32_t;

class PanelSkinShop : public engine::Behaviour {
public:
    // Gems the add-gem offer shows and its ad pays.
    static constexpr int32_t AddGemAmount = 100;

    struct Fields {
        std::array<SkinShopTabView*, 4> tabs{};
        std::array<SkinShopContentView*, 4> contentViews{};
        SkinShopGemBoxView* gemBoxView = nullptr;
        engine::Button* closeButton = nullptr;
        SkinShopBuyButton* buyButton = nullptr;
        engine::Button* addGemButton = nullptr;
        ClaimPopupView* claimPopupView = nullptr;
        SkinGemReward* gemReward = nullptr;
    };
    void SetFields(const Fields& fields);

    // Binds everything and leaves the panel hidden; completes without waiting.
    engine::Task<> SetupAsync(UserData* userData, RewardAdRequester* requester);
    // Ignored while open, so it never holds two pauses.
    void Show();
    void Close();

    bool IsShown() const { return _isShown; }
    int32_t CurrentTab() const { return _currentTab; }
    SkinShopCategory& Category(SkinCategoryKind category) const;
    SkinShopTabView* Tab(int32_t index) const;
    SkinShopContentView* ContentView(int32_t index) const;
    SkinShopBuyButton* BuyButton() const { return _buyButton.Get(); }
    SkinShopGemBoxView* GemBoxView() const { return _gemBoxView.Get(); }
    engine::Button* AddGemButton() const { return _addGemButton.Get(); }
    engine::Button* CloseButton() const { return _closeButton.Get(); }
    ClaimPopupView* ClaimPopup() const { return _claimPopupView.Get(); }
    SkinGemReward* GemReward() const { return _gemReward.Get(); }

private:
    void OnTab(int32_t index);
    void OnGems(int32_t gems);
    void RefreshBuyButton();
    void OnBuy();
    void OnPurchased(SkinCategoryKind category, int32_t skinId, int32_t price);
    void OnReward(RewardedAdPlacement placement);

    std::array<engine::Ref<SkinShopTabView>, 4> _tabs;
    std::array<engine::Ref<SkinShopContentView>, 4> _contentViews;
    engine::Ref<SkinShopGemBoxView> _gemBoxView;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<SkinShopBuyButton> _buyButton;
    engine::Ref<engine::Button> _addGemButton;
    engine::Ref<ClaimPopupView> _claimPopupView;
    engine::Ref<SkinGemReward> _gemReward;

    UserData* _userData = nullptr;
    RewardAdRequester* _rewardAdRequester = nullptr;
    std::array<std::unique_ptr<SkinShopCategory>, 4> _categories;
    int32_t _currentTab = 0;
    int32_t _tabSelectCount = 0;
    bool _isShown = false;
};

// The shop's objects under parent (a full-screen rect of the stage canvas), active, so the
// popups inside it have their first frame at scene load; its set-up hides it.
PanelSkinShop* BuildPanelSkinShop(engine::Transform& parent);

} // namespace game
