#pragma once
// The layout rectangle of a UI object, worked out from its parent's rectangle:
//
//   anchors  anchorMin/anchorMax are fractions of the parent rectangle; equal anchors
//            pin a point, different ones stretch with the parent.
//   size     (anchorMax - anchorMin) x parent size + sizeDelta.
//   pivot    the fraction of the own rectangle that sits at anchoredPosition,
//            measured from the anchor point (the anchors blended by the pivot).
//
// Rectangles are in canvas units (see canvas.h) with the origin at the bottom-left.
// The parent rectangle is the nearest ancestor's UiRect, or the canvas area. A root
// canvas's own UiRect is driven by the canvas. Scene-object positions play no part
// in UI layout.
#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/render/rect.h"

namespace hm {

class Camera;
class Canvas;

class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  Rect rect() const;        // canvas units
  Rect screenRect() const;  // pixels; for a world-space canvas the box around the projected corners
  Vec2 pivotPoint() const;  // the pivot's place in canvas units
  Canvas* canvas() const;   // the root canvas above (or on) this object; null when none
  // World positions of the corners: bottom-left, top-left, top-right, bottom-right.
  void worldCorners(Vec3 out[4]) const;

  static void describe(Describe<UiRect>& d);
};

// The rectangle `r` gets inside `parent` (both in the same units).
Rect layoutRect(const UiRect& r, const Rect& parent);

// The point of `rect`'s plane under a screen point, relative to its pivot, in canvas
// units. `camera` is the event camera for a world-space canvas (null: the canvas's
// own); false when that canvas plane cannot be reached. Screen-space canvases never
// fail.
bool screenPointToLocalPointInRectangle(const UiRect& rect, Vec2 screen, const Camera* camera, Vec2& local);

}  // namespace hm
