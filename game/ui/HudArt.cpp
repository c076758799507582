/*
 * Paints the interface's flat shapes and assembles its panels, images, labels and buttons.
 * Pictures are cached at two levels: white pixel images once per process, and sprites made from
 * them once per HudSpriteHolder, which SpritesOf finds or adds on a root object. Because the
 * pictures are white, AddImage can tint one shape to any colour. The raw sprite pointers handed
 * out belong to the holder, so it must outlive their use; passing the same root lets a whole
 * dialog share one holder.
 */
#include "game/ui/HudArt.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/PixelImages.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/HiddenText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace game {

using namespace engine;

namespace {

constexpr auto kNoticeMark = Hide("!");

// A five-pointed star, filled white, by testing each pixel against the star's outline.
std::shared_ptr<PixelImage> MakeStarImage(int size) {
    auto image = std::make_shared<PixelImage>();
    image->Width = size;
    image->Height = size;
    image->Rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    std::vector<Vector2> points;
    const float outer = size * 0.5f;
    const float inner = outer * 0.45f;
    // Ten corners, 36 degrees apart from the top, alternate between tip and notch. At size 96 the
    // radii are 48 and 21.6, so the first corner is (48, 96) and the next about (35.3, 65.5).
    for (int i = 0; i < 10; ++i) {
        const float angle = Mathf::PI / 2 + static_cast<float>(i) * Mathf::PI / 5;
        const float r = i % 2 == 0 ? outer : inner;
        points.emplace_back(outer + r * std::cos(angle), outer + r * std::sin(angle));
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples the pixel's centre and flips the row, since the corners' y grows upward: at
            // size 96 row 0 is tested at 95.5, next to the top tip.
            const Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(size - 1 - y) + 0.5f);
            bool inside = false;
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vector2 a = points[i];
                const Vector2 b = points[j];
                // Each edge crossed to the right of the point toggles the flag, so an odd number
                // means inside. The first test also skips level edges, which keeps the division
                // from meeting zero.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            if (!inside) continue;
            const std::size_t at =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) *
                4;
            for (int c = 0; c < 4; ++c)
                image->Rgba[at + static_cast<std::size_t>(c)] = 255;
        }
    }
    return image;
}

// The white pictures are the same for every stage's interface: painted once per process (plain
// pixels, no engine object), not again at each stage load.
std::shared_ptr<const PixelImage> RoundedImage(int w, int h) {
    static std::map<std::pair<int, int>, std::shared_ptr<const PixelImage>> painted;
    std::shared_ptr<const PixelImage>& image = painted[{w, h}];
    if (!image) {
        // The cap keeps the corners within the shape: 260 by 70 gets a radius of 12, but 8 by 8
        // gets 4.
        const float radius = std::min(12.0f, static_cast<float>(std::min(w, h)) / 2);
        image = MakeRoundedRectImage(w, h, radius, Color::White());
    }
    return image;
}

std::shared_ptr<const PixelImage> DiscImage() {
    static const std::shared_ptr<const PixelImage> painted = MakeEllipseImage(128, 128, Color::White());
    return painted;
}

std::shared_ptr<const PixelImage> StarImage() {
    static const std::shared_ptr<const PixelImage> painted = MakeStarImage(96);
    return painted;
}

} // namespace

const Sprite* HudSpriteHolder::Rounded(Vector2 size) {
    // Keyed by the exact canvas size, so 110 by 80 and 111 by 80 get separate sprites, though both
    // halve to the same 55 by 40 picture.
    for (const auto& [at, sprite] : _rounded) {
        if (at == size) return sprite.get();
    }
    // Half the canvas resolution is plenty for flat shapes.
    const int w = std::max(8, static_cast<int>(size.x / 2));
    const int h = std::max(8, static_cast<int>(size.y / 2));
    // Growing the list may move its entries but not the sprites they own, so pointers returned
    // earlier stay valid.
    _rounded.emplace_back(size, Sprite::Create("HudRounded", RoundedImage(w, h)));
    return _rounded.back().second.get();
}

const Sprite* HudSpriteHolder::Disc() {
    if (!_disc) _disc = Sprite::Create("HudDisc", DiscImage());
    return _disc.get();
}

const Sprite* HudSpriteHolder::Star() {
    if (!_star) _star = Sprite::Create("HudStar", StarImage());
    return _star.get();
}

namespace hud_art {

HudSpriteHolder& SpritesOf(GameObject& root) {
    if (auto* holder = root.GetComponent<HudSpriteHolder>()) return *holder;
    return *root.AddComponent<HudSpriteHolder>();
}

GameObject* Panel(const char* name, Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 position,
                  Vector2 size) {
    auto* object = CreateUIObject(name, parent);
    PlaceAtAnchor(*object, anchor, pivot, position, size);
    return object;
}

Image* AddImage(GameObject& object, const Sprite* sprite, Color color, bool raycastTarget) {
    auto* image = object.AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(raycastTarget);
    return image;
}

Text* Label(GameObject& parent, const char* name, const std::string& text, int fontSize, float inset) {
    auto* object = CreateUIObject(name, &parent.GetTransform());
    FillParent(*object, inset);
    auto* label = object->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetFontStyle(FontStyle::Bold);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(Color::White());
    // A label can lie over a button, so it lets taps through to the image beneath.
    label->SetRaycastTarget(false);
    return label;
}

Image* NoticeMark(GameObject& root, Transform& parent, float diameter, float inset, int fontSize) {
    GameObject* notice = Panel("Notice", &parent, Vector2(1, 1), Vector2(0.5f, 0.5f), Vector2(-inset, -inset),
                               Vector2(diameter, diameter));
    Image* image = AddImage(*notice, SpritesOf(root).Disc(), kRed);
    Label(*notice, "Mark", kNoticeMark.Reveal(), fontSize);
    // Starts hidden; the caller can reach the object through the returned image to show it.
    notice->SetActive(false);
    return image;
}

Button* MakeButton(GameObject& root, const char* name, Transform* parent, Vector2 anchor, Vector2 position,
                   Vector2 size, Color color, const std::string& caption, int fontSize) {
    auto* object = Panel(name, parent, anchor, Vector2(0.5f, 0.5f), position, size);
    Image* image = AddImage(*object, SpritesOf(root).Rounded(size), color, true);
    auto* button = object->AddComponent<Button>();
    button->SetTargetGraphic(image);
    // With no caption the button has no label at all, which lets a caller add its own and keep the
    // pointer.
    if (!caption.empty()) Label(*object, "Caption", caption, fontSize, 6);
    return button;
}

} // namespace hud_art

} // namespace game
