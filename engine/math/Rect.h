#pragma once
// A 2D rectangle: position (x, y) is the minimum corner; width and height may be negative.

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect Zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }

    // The setters of the min and max edges keep the opposite edge in place.
    constexpr void SetXMin(float v) {
        float oldMax = XMax();
        x = v;
        width = oldMax - x;
    }
    constexpr void SetYMin(float v) {
        float oldMax = YMax();
        y = v;
        height = oldMax - y;
    }
    constexpr void SetXMax(float v) { width = v - x; }
    constexpr void SetYMax(float v) { height = v - y; }
    constexpr void SetMin(Vector2 v) {
        SetXMin(v.x);
        SetYMin(v.y);
    }
    constexpr void SetMax(Vector2 v) {
        SetXMax(v.x);
        SetYMax(v.y);
    }
    constexpr void SetPosition(Vector2 p) {
        x = p.x;
        y = p.y;
    }
    constexpr void SetSize(Vector2 s) {
        width = s.x;
        height = s.y;
    }
    // Moves the rect, keeping its size.
    constexpr void SetCenter(Vector2 c) {
        x = c.x - width / 2.0f;
        y = c.y - height / 2.0f;
    }

    // Inclusive of the min edges, exclusive of the max edges. With allowInverse, a negative width or height
    // is read as the mirrored rect.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax();
    }
    constexpr bool Contains(Vector3 p) const { return Contains(Vector2(p.x, p.y)); }
    constexpr bool Contains(Vector2 p, bool allowInverse) const {
        return allowInverse ? OrderMinMax(*this).Contains(p) : Contains(p);
    }
    // Strict: rects that only touch do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }
    constexpr bool Overlaps(const Rect& o, bool allowInverse) const {
        return allowInverse ? OrderMinMax(*this).Overlaps(OrderMinMax(o)) : Overlaps(o);
    }

    // (0,0) at the min corner, (1,1) at the max corner, clamped.
    constexpr Vector2 PointToNormalized(Vector2 p) const {
        return {Mathf::InverseLerp(XMin(), XMax(), p.x), Mathf::InverseLerp(YMin(), YMax(), p.y)};
    }
    constexpr Vector2 NormalizedToPoint(Vector2 n) const {
        return {Mathf::Lerp(XMin(), XMax(), n.x), Mathf::Lerp(YMin(), YMax(), n.y)};
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }

private:
    static constexpr Rect OrderMinMax(Rect r) {
        if (r.width < 0.0f) {
            r.x += r.width;
            r.width = -r.width;
        }
        if (r.height < 0.0f) {
            r.y += r.height;
            r.height = -r.height;
        }
        return r;
    }
};

} // namespace engine
