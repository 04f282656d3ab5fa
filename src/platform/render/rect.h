#pragma once
// An axis-aligned 2D rectangle: screen pixels, viewport fractions or canvas units.
#include "platform/base/math.h"

namespace hm {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // (x, y) is the bottom-left corner

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so a touch on the border of a button counts.
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  static Rect fromMinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace hm
