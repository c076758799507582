#pragma once
// A UI picture: a sprite (an image, or a rectangle of the sprite's fill colour) or,
// without a sprite, a plain rectangle of the colour. Filled images show only a part
// of themselves: a horizontal or vertical bar, or a pie swept from one side, corner or
// edge, as gauges and countdown rings need.

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
// Radial90 BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3;
// Radial180 and Radial360 Bottom 0, Left 1, Top 2, Right 3.

class Image : public Graphic {
public:
    const Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(const Sprite* s);
    ImageType Type() const { return _type; }
    void SetType(ImageType t);
    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float v);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m);
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool on);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on);
    // Sizes the rectangle to the sprite's pixels (at 100 pixels per unit, one pixel per unit).
    void SetNativeSize();

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    void Populate(UiDrawContext& ctx) const override;

private:
    Vector2 NativeSize() const;
    Rect DrawnRect(Rect r) const;
    void DrawWhole(UiDrawContext& ctx, Rect local) const;
    void DrawRadial(UiDrawContext& ctx, Rect local) const;

    Ref<const Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1;
    bool _preserveAspect = false;
};

} // namespace engine
