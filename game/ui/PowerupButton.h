#pragma once
// The level-up button of one talent on the power-up panel: the level, the value now and after
// the next level-up, and the price of that level-up. It decides how the next level-up is paid
// (money when the balance covers the cost, else a rewarded ad, shown by a red cost and the ad
// icon) and reports a tap as (talent, paid-with-money); it buys nothing itself. At the top
// level it shows a fixed text and takes no more taps.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/save/TalentSection.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class Talent;
class UserData;

class PowerupButton final : public engine::Behaviour {
public:
    struct Fields {
        TalentKind targetTalent = TalentKind::BodySize;
        engine::Text* lvText = nullptr;
        engine::Text* parameterText = nullptr;
        engine::Text* costText = nullptr;
        engine::Image* rewardImage = nullptr;
        engine::Button* levelupButton = nullptr;
        engine::GameObject* levelupRoot = nullptr;
    };
    void SetFields(const Fields& fields);

    // Once, from the panel's set-up; both must outlive the button.
    void Setup(UserData& userData, Talent& talent);
    TalentKind targetTalent() const { return _targetTalent; }
    void Refresh();

    struct ParameterValues {
        int32_t now = 0;
        int32_t next = 0;
        std::string unit;
    };
    static ParameterValues GetParameterValues(const Talent& talent);
    // The cost as the button shows it: digits alone below 10,000,000, else seven significant
    // digits.
    static std::string FormatCost(float cost);

    bool IsUpdateByMoney() const { return _isUpdateByMoney; }
    engine::Button* LevelupButton() const { return _levelupButton.Get(); }
    engine::Text* LvText() const { return _lvText.Get(); }
    engine::Text* ParameterText() const { return _parameterText.Get(); }
    engine::Text* CostText() const { return _costText.Get(); }
    engine::Image* RewardImage() const { return _rewardImage.Get(); }
    engine::GameObject* LevelupRoot() const { return _levelupRoot.Get(); }

    // Each tap: the talent and whether the level-up is paid with money.
    engine::Event<PowerupButton, TalentKind, bool> OnLevelupEvent;

private:
    void OnLevelupButtonClicked();

    TalentKind _targetTalent = TalentKind::BodySize;
    engine::Ref<engine::Text> _lvText;
    engine::Ref<engine::Text> _parameterText;
    engine::Ref<engine::Text> _costText;
    engine::Ref<engine::Image> _rewardImage;
    engine::Ref<engine::Button> _levelupButton;
    engine::Ref<engine::GameObject> _levelupRoot;

    Talent* _talent = nullptr;
    UserData* _userData = nullptr;
    engine::Color _costTextColor = engine::Color::White();
    bool _isUpdateByMoney = false;
};

} // namespace game
