#pragma once
// The progress board of the stage HUD: a row of squares, one per stage of the world, like
// the track of a board game: the stages cleared, a larger square for the stage in play and
// the stages to come, the last with a star. Built when the HUD is set up; shown for 3 s of
// unpaused play when the stage starts, then faded out over 1 s of engine time.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
} // namespace engine

namespace game {

enum class SugorokuSquareMode : int32_t { Upcoming = 0, Current = 1, Cleared = 2 };
enum class SugorokuState : int32_t { Idle = 0, Showing = 1, Fading = 2, Hidden = 3 };

class SugorokuSquare final : public engine::Behaviour {
public:
    // Width and height of a square, by mode.
    static constexpr std::array<float, 3> SizeByMode{100, 130, 100};

    // modeRoots, normals and stars are indexed by mode; normals and stars hold at least as
    // many entries as modeRoots.
    void SetFields(engine::RectTransform* selfTransform, engine::Text* numberText,
                   std::vector<engine::RectTransform*> modeRoots, std::vector<engine::RectTransform*> normals,
                   std::vector<engine::RectTransform*> stars);
    // engine::IndexOutOfRangeError for a mode outside the size table or the face lists.
    void Setup(SugorokuSquareMode mode, int32_t index, bool isLast);

    SugorokuSquareMode Mode() const { return _mode; }
    bool IsLast() const { return _isLast; }
    engine::RectTransform* SelfTransform() const { return _selfTransform.Get(); }

private:
    engine::Ref<engine::RectTransform> _selfTransform;
    engine::Ref<engine::Text> _numberText;
    std::vector<engine::Ref<engine::RectTransform>> _modeRoots;
    std::vector<engine::Ref<engine::RectTransform>> _normals;
    std::vector<engine::Ref<engine::RectTransform>> _stars;
    SugorokuSquareMode _mode = SugorokuSquareMode::Upcoming;
    bool _isLast = false;
};

class Sugoroku final : public engine::Behaviour {
public:
    static constexpr std::string_view SquareTemplateAddress = "SugorokuSquare";
    static constexpr float ShowSeconds = 3;
    static constexpr float FadeSeconds = 1;

    // Each may be none but the square root.
    void SetFields(engine::RectTransform* squareRoot, engine::CanvasGroup* canvasGroup,
                   engine::Text* titleText);

    // Creates one square per stage, each awaited in turn. A square that cannot be created
    // ends the task with that failure; the squares made so far stay.
    engine::Task<> Setup(int32_t worldId, int32_t stageCount, int32_t currentIndex,
                         engine::CancellationToken ct);
    void OnStageStart();

    SugorokuState State() const { return _state; }
    float ShowTimer() const { return _showTimer; }
    const std::vector<engine::Ref<SugorokuSquare>>& Squares() const { return _squares; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void StartFade();

    engine::Ref<engine::RectTransform> _squareRoot;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _titleText;
    std::vector<engine::Ref<SugorokuSquare>> _squares;
    SugorokuState _state = SugorokuState::Idle;
    float _showTimer = -1;
    engine::Tween _fadeTween;
    bool _fading = false;
};

// The square template under SquareTemplateAddress; nothing when one is registered there.
void RegisterSugorokuSquare();

} // namespace game
