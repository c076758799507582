#pragma once
// The modal offer of a timed size boost, opened when the slime catches a boost item. It shows
// the size change and the time, offers the boost free (the first one, when the remote setting
// allows) or for a rewarded ad, and reports the pressed button; its owner requests the ad,
// hides it and starts the boost. While shown it holds one pause of the game clock.
//
// It hides itself at its first frame: the scene has it active so that this happens at load.
// Hiding gives back only the pauses its shows took.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Subject.h"

#include <array>
#include <cstdint>
#include <memory>

namespace engine {
class Button;
class Text;
class Transform;
} // namespace engine

namespace game {

enum class BoostDialogButton : int32_t { Get = 0, AdGet = 1, Close = 2 };

class BoostDialog final : public engine::Behaviour {
public:
    struct Fields {
        // [0] plain Get, [1] Get by ad, [2] close.
        std::array<engine::Button*, 3> buttons{};
        engine::Text* buttonText = nullptr;
        engine::Text* adButtonText = nullptr;
        engine::Text* statusText = nullptr;
        engine::Text* timeText = nullptr;
    };
    // The scene's fields, once: the buttons are bound at once.
    void SetFields(const Fields& fields);

    // Adds one pause and shows the offer: boosts started so far, seconds, size now and boosted
    // (percent).
    void Show(int32_t boostCount, float boostTime, float currentSize, float boostedSize);
    // Gives back every pause the shown dialog holds (none while hidden) and hides it.
    void Hide();
    // The first boost is free when the remote setting allows it.
    static bool IsFreeGet(int32_t boostCount);

    engine::Observable<BoostDialogButton>& OnButtonClicked() { return *_clicked; }
    // What a button press does.
    void Publish(BoostDialogButton button);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::array<engine::Ref<engine::Button>, 3> _buttons;
    engine::Ref<engine::Text> _buttonText;
    engine::Ref<engine::Text> _adButtonText;
    engine::Ref<engine::Text> _statusText;
    engine::Ref<engine::Text> _timeText;
    std::unique_ptr<engine::Subject<BoostDialogButton>> _clicked =
        std::make_unique<engine::Subject<BoostDialogButton>>();
    bool _bound = false;
    int32_t _heldPauses = 0;
};

// The dialog's objects under parent (a full-screen rect of the stage canvas); active, so its
// first frame hides it.
BoostDialog* BuildBoostDialog(engine::Transform& parent);

} // namespace game
