#pragma once
// The pictures and small building blocks the stage interface's templates are drawn with:
// shapes in code (rounded panels, discs, a star), labels and buttons. The sprites live in a
// holder component on the root of the tree that uses them, so they go with it.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

namespace game {

class HudSpriteHolder final : public engine::Behaviour {
public:
    // White shapes, tinted by the images that show them. A rounded panel is drawn for the
    // size it is shown at, so its corners stay round (in canvas units).
    const engine::Sprite* Rounded(engine::Vector2 size);
    const engine::Sprite* Disc();
    const engine::Sprite* Star();

private:
    std::vector<std::pair<engine::Vector2, std::shared_ptr<engine::Sprite>>> _rounded;
    std::shared_ptr<engine::Sprite> _disc;
    std::shared_ptr<engine::Sprite> _star;
};

namespace hud_art {

// The colours the interface's buttons and marks share.
inline constexpr engine::Color kBlue{0.20f, 0.45f, 0.85f, 1};
inline constexpr engine::Color kGreen{0.30f, 0.78f, 0.52f, 1};
inline constexpr engine::Color kGrey{0.45f, 0.48f, 0.55f, 1};
inline constexpr engine::Color kYellow{0.98f, 0.76f, 0.20f, 1};
inline constexpr engine::Color kRed{0.92f, 0.26f, 0.30f, 1};

// The holder on root, added when missing.
HudSpriteHolder& SpritesOf(engine::GameObject& root);

engine::GameObject* Panel(const char* name, engine::Transform* parent, engine::Vector2 anchor,
                          engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);
engine::Image* AddImage(engine::GameObject& object, const engine::Sprite* sprite, engine::Color color,
                        bool raycastTarget = false);
// A bold label filling its parent (less an inset), white, centred, not hit by touches.
engine::Text* Label(engine::GameObject& parent, const char* name, const std::string& text, int fontSize,
                    float inset = 0);
// A red disc with a "!" at the parent's top-right corner, pulled in by inset, hidden; its disc
// image is what a notice view shows and hides.
engine::Image* NoticeMark(engine::GameObject& root, engine::Transform& parent, float diameter, float inset,
                          int fontSize);
// A rounded button of the colour with a caption.
engine::Button* MakeButton(engine::GameObject& root, const char* name, engine::Transform* parent,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           engine::Color color, const std::string& caption, int fontSize);

} // namespace hud_art

} // namespace game
