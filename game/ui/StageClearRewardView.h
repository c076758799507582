#pragma once
// The stage-clear gem reward inside the result panel: the base gems with a no-thanks button,
// or a multiplied amount for a rewarded ad. The multiplier is picked by an arrow that swings
// without end over a bar of x2, x3, x4, x5, x4, x3, x2 zones; the zone under the arrow at the
// press decides. The view only shows and reports: the result panel builds its settings, asks
// for the ad and pays. While shown it holds one pause of the game clock.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Subject.h"
#include "engine/tween/Tween.h"
#include "game/services/SoundId.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class RectTransform;
class Text;
} // namespace engine

namespace game {

struct StageClearRewardSettings {
    int32_t GemUnit = 0;
    int32_t GemCount = 0;
    // Gem pieces with the ad, one per multiplier 2, 3, 4 and 5.
    std::array<int32_t, 4> AdGemCounts{};
    // The ad count the arrow shows; outside 0..3 while the arrow is past the bar's right end.
    int32_t SelectedIndex = 0;
    bool IsAdWatched = false;

    // 0 while SelectedIndex names no ad count.
    int32_t SelectedAdGemCount() const;
    int32_t FinalGemCount() const;
};

enum class StageClearRewardChoice : int32_t { NoThanks = 0, Ad = 1 };
enum class StageClearRewardText : int32_t {
    Gem = 0,
    AdGemRate = 1,
    AdGem = 2,
    AdButton = 3,
    NoThanksButton = 4
};

class StageClearRewardView final : public engine::Behaviour {
public:
    struct Zone {
        float threshold; // the zone's right end as a share of the bar
        int32_t multiplier;
    };
    // Not symmetric about the middle: the art's zones are not.
    static constexpr std::array<Zone, 7> MultiplierZones{{{0.1054077f, 2},
                                                          {0.2527161f, 3},
                                                          {0.4081116f, 4},
                                                          {0.5918884f, 5},
                                                          {0.7459412f, 4},
                                                          {0.8943176f, 3},
                                                          {1.0f, 2}}};
    static constexpr std::array<std::pair<int32_t, int32_t>, 5> AdCountIndexes{
        {{1, -1}, {2, 0}, {3, 1}, {4, 2}, {5, 3}}};
    static constexpr std::array<SoundId, 2> ResultSounds{SoundId::SE_SelectYes, SoundId::SE_SelectReward};
    // One leg of the swing, left to right or back.
    static constexpr float SwingLegSeconds = 1.5f;

    struct Fields {
        // By StageClearRewardText; a slot may be missing or empty.
        std::array<engine::Text*, 5> texts{};
        // [0] no thanks, [1] ad; either may be empty.
        std::array<engine::Button*, 2> buttons{};
        // The bar: its width is the swing range. Its pivot sits at its left edge.
        engine::RectTransform* arrowRoot = nullptr;
        // The marker, anchored at the bar's left edge so that its anchored and local x agree.
        engine::RectTransform* arrow = nullptr;
    };
    // The creation of the view: binds the buttons, takes the bar's width and hides the view.
    void SetFields(const Fields& fields);

    void Show(StageClearRewardSettings settings);
    void Hide();
    bool IsShown() const { return _pauseHeld; }

    // The ad count index of the zone under the arrow (0..3) on the ad button, -1 on no thanks.
    engine::Observable<int32_t>& OnClicked() { return _clicked; }
    const StageClearRewardSettings& RewardSettings() const { return _settings; }
    StageClearRewardSettings& RewardSettings() { return _settings; }
    void SetText(StageClearRewardText slot, const std::string& text);

    // The multiplier of the zone at horizontal position x on the bar; 1 past every zone.
    int32_t GetMultiplierAt(float x) const;
    static int32_t GetAdCountIndex(int32_t multiplier);
    float RootWidth() const { return _rootWidth; }
    bool IsSwinging() const {
        return _swingStarted && _swingCancel && !_swingCancel->IsCancellationRequested();
    }

    void Publish(StageClearRewardChoice choice);
    // The arrow's update: the multiplier under it, its sound, the selected count and texts.
    void OnArrowMoved();

protected:
    void OnDestroy() override;

private:
    engine::Task<> SwingArrowAsync(engine::CancellationToken ct);
    engine::Text* TextAt(StageClearRewardText slot) const;

    std::array<engine::Ref<engine::Text>, 5> _texts;
    std::array<engine::Ref<engine::Button>, 2> _buttons;
    engine::Ref<engine::RectTransform> _arrowRoot;
    engine::Ref<engine::RectTransform> _arrow;
    StageClearRewardSettings _settings;
    engine::Subject<int32_t> _clicked;
    float _rootWidth = 0;
    int32_t _lastMultiplier = 0;
    std::unique_ptr<engine::CancellationTokenSource> _swingCancel;
    engine::Tween _swing;
    bool _swingStarted = false;
    bool _pauseHeld = false;
};

} // namespace game
