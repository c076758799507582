#pragma once
// Views of the stage interface on the overlay canvas: two that follow something of the stage
// on screen (the boost gauge under the slime, the enemy's name over the enemy) and the short
// notice that no rewarded ad is ready. The followers move after every frame's updates, so
// they use the frame's final positions; without a main camera they stay where they are.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace engine {
class Animator;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class BoostData;
class IEnemyModelState;
class MovementModel;
class UserData;
enum class EnemyState : int32_t;

// Places root at the overlay canvas point of a world position; the shift moves it down by
// that share of the screen height. False when there is no main camera.
bool FollowWorldPosition(engine::RectTransform& self, engine::RectTransform& root, engine::Vector3 world,
                         float screenHeightShare);

class BoostGauge final : public engine::Behaviour {
public:
    // The gauge sits a twentieth of the screen height below the slime's centre.
    static constexpr float BelowShare = 1.0f / 20;

    void SetFields(engine::RectTransform* gaugeRoot, engine::Image* gaugeImage) {
        _gaugeRoot = gaugeRoot;
        _gaugeImage = gaugeImage;
    }
    void Setup(UserData& userData);
    void Setup(BoostData& boost, MovementModel& movement);
    bool IsVisible() const { return _isVisible; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::RectTransform> _gaugeRoot;
    engine::Ref<engine::Image> _gaugeImage;
    engine::Ref<engine::RectTransform> _rectTransform;
    bool _isVisible = false;
    engine::Vector3 _targetPosition;
};

class EnemyName final : public engine::Behaviour {
public:
    void SetFields(engine::RectTransform* root, engine::Text* text, engine::Text* debugText) {
        _root = root;
        _text = text;
        _debugText = debugText;
    }
    // Nothing when the user data has no enemy model.
    void Setup(UserData& userData);
    void Setup(const IEnemyModelState& enemy);
    bool IsVisible() const { return _isVisible; }
    static std::string LabelOf(EnemyState state);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void OnState(EnemyState state);

    engine::Ref<engine::RectTransform> _root;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Text> _debugText;
    engine::Ref<engine::RectTransform> _rectTransform;
    bool _isVisible = false;
    engine::Vector3 _targetPosition;
};

class RewardNotReadyView final : public engine::Behaviour {
public:
    void SetIcon(engine::Image* icon) { _icon = icon; }
    // Shows the notice and plays its animation.
    void Show();
    static int32_t ShowTriggerHash();

protected:
    void Awake() override;

private:
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Animator> _animator;
    int32_t _showTrigger = 0;
};

} // namespace game
