#pragma once
// The small popup that presents a skin the player has just received: its icon at double size
// in a frame, a caption, the skin-get sound and a close button. It grants nothing; it shows and
// reports its closing. Its first frame hides it and binds the close button, so it must be
// active in the scene until then.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
} // namespace engine

namespace game {

class ClaimPopupView : public engine::Behaviour {
public:
    struct Fields {
        engine::Image* iconImage = nullptr;
        engine::Button* closeButton = nullptr;
        engine::CanvasGroup* maskCanvasGroup = nullptr;
        engine::GameObject* frameRoot = nullptr;
        engine::Text* captionText = nullptr;
    };
    void SetFields(const Fields& fields);

    // Completes when the popup is fully shown, not when it is closed.
    engine::Task<> ShowAsync(std::string spriteName);
    // Shows nothing when no skin row has that type and id.
    engine::Task<> ShowAsyncBySkinId(int32_t skinType, int32_t skinId);
    void Close();

    engine::Event<ClaimPopupView> OnPopupEndEvent;

protected:
    void Start() override;

private:
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::CanvasGroup> _maskCanvasGroup;
    engine::Ref<engine::GameObject> _frameRoot;
    engine::Ref<engine::Text> _captionText;
    // The image shows it by reference.
    std::shared_ptr<const engine::Sprite> _sprite;
    uint64_t _showSerial = 0;
};

// The popup's objects under parent (a full-screen rect of the stage canvas); active, so its
// first frame hides it.
ClaimPopupView* BuildClaimPopupView(engine::Transform& parent);

} // namespace game
