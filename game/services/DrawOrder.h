#pragma once
// The sorting orders of the world's drawing. The renderer paints far to near within one
// order, by each shape's centre; the ground goes first so that a floor tile whose centre
// is nearer the camera never paints over a slime standing on it.

namespace game::draw_order {

// The slabs under the floor.
constexpr int kGround = -3;
// The dirty floor tiles.
constexpr int kFloor = -2;
// Flat marks lying on the floor: area pads and mats, the dirt-search arrow.
constexpr int kFloorMark = -1;
// Everything standing on the floor.
constexpr int kStanding = 0;
// A face over its body, a topping over its face.
constexpr int kFace = 1;
constexpr int kTopping = 2;

} // namespace game::draw_order
