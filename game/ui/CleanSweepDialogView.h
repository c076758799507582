#pragma once
// The modal offer to finish the stage at once and be paid money for it by a rewarded ad,
// opened from the HUD's stage-clear button. It shows the money the ad pays and reports
// whether the player chose the ad or closed it; its owner requests the ad, pays and hides it.
// While shown it holds one pause of the game clock. Hidden from its creation.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Subject.h"
#include "game/services/SoundId.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Button;
class Text;
class Transform;
} // namespace engine

namespace game {

enum class CleanSweepDialogResult : int32_t { Close = 0, Ad = 1 };
enum class CleanSweepDialogText : int32_t { AdMoney = 0, Title = 1, AdButton = 2 };

struct CleanSweepDialogSettings {
    int32_t MoneyUnit = 0;
    int32_t MoneyCount = 0;
    bool CleanEnough = false; // kept with the offer, not shown
};

class CleanSweepDialogView final : public engine::Behaviour {
public:
    // By result; only the first two are looked up.
    static constexpr std::array<SoundId, 3> ResultSounds{SoundId::SE_SelectNo, SoundId::SE_SelectYes,
                                                         SoundId::SE_SelectReward};

    // Indexed by CleanSweepDialogText; entries may be null.
    void SetTexts(std::vector<engine::Text*> texts);
    // [0] close, [1] ad; either may be null. Bound at once, once.
    void SetButtons(engine::Button* close, engine::Button* ad);

    // Adds one pause, shows and fills the offer; completes once filled, not at a button.
    engine::Task<> RunAsync(CleanSweepDialogSettings settings);
    // Gives back every pause the open dialog holds (none while hidden) and hides it.
    void Hide();

    int32_t MoneyUnit() const { return _settings.MoneyUnit; }
    int32_t MoneyCount() const { return _settings.MoneyCount; }
    const CleanSweepDialogSettings& Settings() const { return _settings; }
    // Unit × count, saturated to 32 bits.
    static int32_t AdMoney(const CleanSweepDialogSettings& settings);

    engine::Observable<CleanSweepDialogResult>& OnClicked() { return *_clicked; }
    // Sends the value, then plays its sound (what a button press does).
    void Publish(CleanSweepDialogResult result);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetText(CleanSweepDialogText slot, const std::string& text);

    std::vector<engine::Ref<engine::Text>> _texts;
    std::array<engine::Ref<engine::Button>, 2> _buttons;
    CleanSweepDialogSettings _settings;
    std::unique_ptr<engine::Subject<CleanSweepDialogResult>> _clicked =
        std::make_unique<engine::Subject<CleanSweepDialogResult>>();
    bool _bound = false;
    int32_t _heldPauses = 0;
};

// The dialog's objects under parent (a full-screen rect of the stage canvas), hidden.
CleanSweepDialogView* BuildCleanSweepDialogView(engine::Transform& parent);

} // namespace game
