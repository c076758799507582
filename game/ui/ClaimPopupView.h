#pragma once
// The small popup that presents a skin the player has just received: its icon at double size
// in a frame, a caption, the skin-get sound and a close button. It grants nothing; it shows and
// reports its closing.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <string>

namespace engine {
class Transform;
}

namespace game {

class ClaimPopupView : public engine::Behaviour {
public:
    // Completes when the popup is fully shown, not when it is closed.
    engine::Task<> ShowAsync(std::string spriteName);
    engine::Task<> ShowAsyncBySkinId(int32_t skinType, int32_t skinId);
    void Close();

    engine::Event<ClaimPopupView> OnPopupEndEvent;
};

// The popup's objects under parent (a full-screen rect of the stage canvas); active, so its
// first frame hides it.
ClaimPopupView* BuildClaimPopupView(engine::Transform& parent);

} // namespace game
