#pragma once
// The slimes' animator: what receives the movement's walk speed, cleaning and celebrate values
// and shows them on the body. The body bobs while the stick is held, wobbles while it cleans and
// hops once the stage is cleared (the hop stops the wobble). It moves the body root (the parent
// of the skin parts) and nothing above it, so the view's scale tweens and the movement's turning
// of the root never meet it.

#include <memory>
#include <string>
#include <string_view>

namespace engine {
struct AnimatorController;
}

namespace game {

class SlimeAnimation {
public:
    // Above this walk speed (the stick's length) the body bobs.
    static constexpr float kWalkThreshold = 0.1f;
    // Above this cleaning value the body wobbles.
    static constexpr float kCleaningThreshold = 0.5f;

    // The states of the body's layer (position and scale) and of the wobble's layer (turn).
    static constexpr std::string_view kIdle = "Idle";
    static constexpr std::string_view kWalk = "Walk";
    static constexpr std::string_view kCelebrate = "Celebrate";
    static constexpr std::string_view kStill = "Still";
    static constexpr std::string_view kWobble = "Wobble";
    static constexpr int kBodyLayer = 0;
    static constexpr int kWobbleLayer = 1;

    // A new controller animating the transform at bodyRootPath below the animator's object.
    static std::shared_ptr<const engine::AnimatorController> Controller(const std::string& bodyRootPath);
};

} // namespace game
