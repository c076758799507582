/*
 * Paints skin icons as flat shapes on a square RGBA picture and offers each one to the asset
 * registry under the address its skin row names. Registration only stores a factory with the
 * category and skin id; the drawing runs when that factory is called. A drawing works back to
 * front on one painter: parts that belong behind the slime, then the body, then the face and
 * whatever lies on top. All shapes go through one fill routine that turns a signed distance into
 * coverage. The finished picture is then moved into a sprite.
 */
#include "game/ui/SkinIconArt.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "game/data/MasterManagerAccess.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace game {

namespace {

using engine::Color;

// Side of the picture in pixels. The shape coordinates below are absolute positions within 160 by
// 160, so a new size needs them rescaled too.
constexpr int kSize = 160;

// A small raster painter over an RGBA picture, y downwards, edges softened over a pixel.
class Painter {
public:
    // Starts with every byte at zero, so whatever no shape covers stays fully transparent.
    Painter() : _image(std::make_shared<engine::PixelImage>()) {
        _image->Width = kSize;
        _image->Height = kSize;
        _image->Rgba.assign(static_cast<std::size_t>(kSize) * kSize * 4, 0);
    }

    // The distance is approximate: the normalised radius taken from 1, times the smaller radius.
    // With radii 56 and 48, a point halfway out gives 0.5 * 48 = 24. It is exact for circles; on a
    // long ellipse the soft edge is slightly wider at the far ends. Both radii must be above zero,
    // as they divide.
    void Ellipse(float cx, float cy, float rx, float ry, Color c) {
        Fill(c, [=](float x, float y) {
            const float dx = (x - cx) / rx;
            const float dy = (y - cy) / ry;
            return (1 - std::sqrt(dx * dx + dy * dy)) * std::min(rx, ry);
        });
    }
    // A band centred on the ellipse's outline, reaching width / 2 to either side of it.
    void Ring(float cx, float cy, float rx, float ry, float width, Color c, bool lowerHalf = false) {
        Fill(c, [=](float x, float y) {
            // With y growing downwards, this drops the part above the centre; -1 is far enough
            // outside to give no coverage at all.
            if (lowerHalf && y < cy) return -1.0f;
            const float dx = (x - cx) / rx;
            const float dy = (y - cy) / ry;
            return width / 2 - std::abs(std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
        });
    }
    // The nearest side decides, so the result is positive only for a point inside all four.
    void Rect(float x0, float y0, float x1, float y1, Color c) {
        Fill(c, [=](float x, float y) { return std::min({x - x0, x1 - x, y - y0, y1 - y}); });
    }
    void Triangle(float ax, float ay, float bx, float by, float qx, float qy, Color c) {
        Fill(c, [=](float x, float y) {
            // The cross product over the edge length is the distance in pixels from the line
            // through the edge, its sign telling the side. Two equal corners would divide by zero.
            auto edge = [&](float x0, float y0, float x1, float y1) {
                const float len = std::hypot(x1 - x0, y1 - y0);
                return ((x1 - x0) * (y - y0) - (y1 - y0) * (x - x0)) / len;
            };
            const float e0 = edge(ax, ay, bx, by), e1 = edge(bx, by, qx, qy), e2 = edge(qx, qy, ax, ay);
            // Either winding.
            return std::max(std::min({e0, e1, e2}), std::min({-e0, -e1, -e2}));
        });
    }
    // Leaves the painter without a picture, so nothing may be drawn after it.
    std::shared_ptr<engine::PixelImage> Take() { return std::move(_image); }

private:
    // Blends c where the signed distance (inside > 0) says so.
    template <class F> void Fill(Color c, F inside) {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Samples the pixel centre. The added half puts 50% coverage right on the outline:
                // distance 0 gives 0.5, 0.25 gives 0.75, and -0.5 or less gives nothing. The
                // colour's own alpha then scales it.
                const float cover = std::clamp(inside(x + 0.5f, y + 0.5f) + 0.5f, 0.0f, 1.0f) * c.a;
                if (cover <= 0) continue;
                const std::size_t at =
                    (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4;
                const float src[3] = {c.r, c.g, c.b};
                const float oldA = _image->Rgba[at + 3] / 255.0f;
                // Colour is weighted by coverage just as alpha is, so half-covered white on an
                // empty pixel stores 128 in all four bytes: the colours are kept multiplied by
                // alpha.
                for (int k = 0; k < 3; ++k) {
                    const float old = _image->Rgba[at + k] / 255.0f;
                    _image->Rgba[at + k] =
                        static_cast<uint8_t>(std::lround((src[k] * cover + old * (1 - cover)) * 255));
                }
                // Painting over an opaque pixel keeps it opaque: 0.5 + 1 * (1 - 0.5) = 1, stored
                // as 255.
                _image->Rgba[at + 3] = static_cast<uint8_t>(std::lround((cover + oldA * (1 - cover)) * 255));
            }
        }
    }
    std::shared_ptr<engine::PixelImage> _image;
};

constexpr Color kInk{0.12f, 0.1f, 0.14f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kPink{1.0f, 0.5f, 0.72f, 1};
constexpr Color kGold{1.0f, 0.82f, 0.2f, 1};
// The same values as the first entry of kColours, so body, face and topping icons show the slime
// in the colour of skin 1.
constexpr Color kAqua{0.3f, 0.85f, 0.9f, 1};

// The colour skins in id order, as the slime wears them.
constexpr std::array<Color, 10> kColours{Color{0.3f, 0.85f, 0.9f, 1},   Color{1.0f, 0.58f, 0.76f, 1},
                                         Color{0.62f, 0.9f, 0.32f, 1},  Color{1.0f, 0.92f, 0.38f, 1},
                                         Color{1.0f, 0.62f, 0.28f, 1},  Color{0.62f, 0.42f, 0.86f, 1},
                                         Color{0.58f, 0.95f, 0.78f, 1}, Color{0.46f, 0.7f, 1.0f, 1},
                                         Color{1.0f, 0.76f, 0.62f, 1},  Color{0.3f, 0.3f, 0.5f, 1}};

// The bottom stays at y = 148 whatever the height, so all shapes stand on one line. At height 1
// the body spans y 52 to 148; at 1.45 its half height is 69.6 and the top rises to 8.8, still
// inside the picture. The pale highlight moves and scales with the body.
void Blob(Painter& p, Color colour, float width = 1, float height = 1) {
    const float rx = 56 * width, ry = 48 * height;
    p.Ellipse(80, 148 - ry, rx, ry, colour);
    p.Ellipse(80 - rx * 0.4f, 144 - ry * 1.5f, rx * 0.22f, ry * 0.16f, Color(1, 1, 1, 0.45f));
}

// Positions are fixed around x = 80 and do not follow the body's scale. A case that breaks gets
// the shared smile at the end; one that returns has drawn its own mouth. Id 1 and ids without a
// case get plain round eyes.
void Eyes(Painter& p, int face) {
    const float y = 98;
    switch (face) {
    case 2: // wink
        p.Ellipse(62, y, 6, 9, kInk);
        p.Rect(90, y - 2, 106, y + 2, kInk);
        break;
    case 3: // cat
        p.Ellipse(62, y, 6, 9, kInk);
        p.Ellipse(98, y, 6, 9, kInk);
        // Two triangles sharing the edge at x = 80 form one small muzzle pointing down, in place
        // of the smile.
        p.Triangle(72, 112, 80, 118, 80, 112, kInk);
        p.Triangle(88, 112, 80, 118, 80, 112, kInk);
        return;
    case 4: // sleepy
        p.Rect(54, y - 2, 70, y + 2, kInk);
        p.Rect(90, y - 2, 106, y + 2, kInk);
        break;
    case 5: // stars
        for (float x : {62.0f, 98.0f}) {
            // An upward and a downward triangle overlap into a six-pointed star.
            p.Triangle(x - 9, y + 4, x + 9, y + 4, x, y - 10, kGold);
            p.Triangle(x - 9, y - 4, x + 9, y - 4, x, y + 10, kGold);
        }
        break;
    case 6: // hearts
        for (float x : {62.0f, 98.0f}) {
            p.Ellipse(x - 4, y - 3, 5, 5, kPink);
            p.Ellipse(x + 4, y - 3, 5, 5, kPink);
            p.Triangle(x - 9, y - 1, x + 9, y - 1, x, y + 10, kPink);
        }
        break;
    case 7: // shades
        p.Rect(48, y - 8, 112, y - 4, kInk);
        p.Ellipse(62, y, 13, 9, kInk);
        p.Ellipse(98, y, 13, 9, kInk);
        break;
    case 8: // surprised
        p.Ellipse(62, y, 7, 7, kWhite);
        p.Ellipse(98, y, 7, 7, kWhite);
        // The pupils must follow the whites, or the larger white discs would cover them.
        p.Ellipse(62, y, 4, 4, kInk);
        p.Ellipse(98, y, 4, 4, kInk);
        p.Ellipse(80, 120, 6, 8, kInk);
        return;
    default:
        p.Ellipse(62, y, 6, 9, kInk);
        p.Ellipse(98, y, 6, 9, kInk);
        break;
    }
    // The smile.
    p.Ring(80, 110, 10, 7, 3, kInk, true);
}

// Placed for the body at width and height 1, whose top is at y = 52. Ids without a case, 1 among
// them, draw nothing.
void Topping(Painter& p, int topping) {
    switch (topping) {
    case 2: // leaf
        // The stem runs down to y = 56, four pixels into the body, so no gap shows between them.
        p.Rect(78, 38, 82, 56, Color(0.4f, 0.3f, 0.15f, 1));
        p.Ellipse(92, 40, 14, 7, Color(0.3f, 0.72f, 0.3f, 1));
        break;
    case 3: // crown
        p.Rect(58, 48, 102, 60, kGold);
        // The spikes start at y = 50, two pixels inside the band, so the soft edges leave no seam.
        p.Triangle(58, 50, 70, 50, 62, 30, kGold);
        p.Triangle(74, 50, 86, 50, 80, 26, kGold);
        p.Triangle(90, 50, 102, 50, 98, 30, kGold);
        break;
    case 4: // ribbon
        p.Triangle(80, 50, 58, 38, 58, 62, kPink);
        p.Triangle(80, 50, 102, 38, 102, 62, kPink);
        p.Ellipse(80, 50, 7, 7, Color(0.9f, 0.3f, 0.5f, 1));
        break;
    case 5: // tail
        p.Ellipse(138, 120, 14, 8, Color(0.97f, 0.95f, 0.97f, 1));
        break;
    case 6: // wings
        p.Ellipse(22, 90, 18, 26, kWhite);
        p.Ellipse(138, 90, 18, 26, kWhite);
        break;
    case 7: // cap
        p.Ellipse(80, 56, 34, 18, Color(0.25f, 0.45f, 0.9f, 1));
        p.Rect(80, 56, 122, 62, Color(0.25f, 0.45f, 0.9f, 1));
        break;
    case 8: // halo
        // The lowest point of the ring is 32 + 8 + 2.5 = 42.5, which leaves it floating over the
        // body's top at 52.
        p.Ring(80, 32, 30, 8, 5, kGold);
        break;
    default:
        break;
    }
}

std::shared_ptr<const engine::Sprite> DrawIcon(SkinCategoryKind category, int32_t skinId) {
    Painter p;
    switch (category) {
    case SkinCategoryKind::Body: {
        // Width and height of the body models, relative to the round one.
        constexpr std::array<std::array<float, 2>, 8> shapes{{{1, 1},
                                                              {0.85f, 1.2f},
                                                              {0.75f, 1.45f},
                                                              {1.3f, 0.8f},
                                                              {0.92f, 1},
                                                              {0.96f, 1},
                                                              {0.85f, 1.3f},
                                                              {1, 1.05f}}};
        // Keeps the index inside the table: id 0 uses the first shape, id 12 the last. The checks
        // for ears and hat compare the unclamped id.
        const std::size_t i = static_cast<std::size_t>(std::clamp(skinId, 1, 8) - 1);
        // Ears go down before the body, which hides their lower ends: these reach y = 66 while the
        // body starts at 52.
        if (skinId == 5) { // bunny ears
            p.Ellipse(62, 40, 9, 26, kWhite);
            p.Ellipse(98, 40, 9, 26, kWhite);
        }
        if (skinId == 6) { // cat ears
            p.Triangle(44, 78, 70, 62, 48, 40, kAqua);
            p.Triangle(116, 78, 90, 62, 112, 40, kAqua);
        }
        Blob(p, kAqua, shapes[i][0], shapes[i][1]);
        if (skinId == 8) p.Triangle(80, 20, 70, 46, 90, 46, kGold);
        Eyes(p, 1);
        break;
    }
    case SkinCategoryKind::Face:
        Blob(p, kAqua);
        Eyes(p, skinId);
        break;
    case SkinCategoryKind::Topping:
        // Wings are painted first so that the body covers their inner parts; the other toppings
        // come last and lie over the slime.
        if (skinId == 6) Topping(p, skinId);
        Blob(p, kAqua);
        Eyes(p, 1);
        if (skinId != 6) Topping(p, skinId);
        break;
    default:
        // An id past the ten colours takes the last one, an id below 1 the first.
        Blob(p, kColours[static_cast<std::size_t>(std::clamp(skinId, 1, 10) - 1)]);
        Eyes(p, 1);
        break;
    }
    return engine::Sprite::Create("SkinIcon", p.Take());
}

} // namespace

// Does nothing while the skin table is not loaded, so it has to be called once the table is there.
// Calling it again is harmless, since addresses already registered are skipped.
void EnsureSkinIconsRegistered() {
    const MasterManager* masters = MasterManagerAccess::Get();
    const SkinMaster* table = masters != nullptr ? masters->Skin() : nullptr;
    if (table == nullptr) return;
    for (const SkinMasterRow& row : table->Rows()) {
        if (row.IconAddressablsName.empty() || engine::AssetRegistry::IsRegistered(row.IconAddressablsName))
            continue;
        // Copied out so that the factory captures plain values and does not depend on the row
        // still existing when it runs.
        const SkinCategoryKind category = row.SkinType;
        const int32_t id = row.SkinId;
        engine::AssetRegistry::RegisterDataAssetFactory<engine::Sprite>(
            row.IconAddressablsName, [category, id] { return DrawIcon(category, id); });
    }
}

} // namespace game
