#pragma once
// A canvas: the root of a tree of UI objects (each with a UiRect) and the space they
// are laid out in, measured in canvas units.
//
// Screen space (the default): the canvas covers the screen. One canvas unit is
// `scaleFactor` pixels (constant pixel size), or follows the screen against a
// reference resolution (scale with screen size): "match width or height" blends
// between fitting the width (0) and the height (1); "expand" keeps the whole
// reference area on screen in portrait and landscape alike; "shrink" fills the
// screen with it. Canvases with a higher sortingOrder are drawn over (and take
// touches before) lower ones; between equal ones the later enabled is on top.
//
// World space: the canvas is a flat rectangle in the XY plane of its object (its own
// UiRect gives the size, in canvas units that the object's scale turns into metres),
// seen through `worldCamera` (or the main camera). Screen-space canvases are over
// world-space ones.
//
// A canvas inside another canvas is part of the outer one.
#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"
#include "platform/render/rect.h"

namespace hm {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class Canvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
  int sortingOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vec2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  Ref<Camera> worldCamera;

  // Screen pixels per canvas unit (screen space; 1 in world space).
  float scale() const;
  // The canvas's own rectangle in canvas units: (0, 0) to the screen size / scale in
  // screen space; about the pivot of its UiRect in world space.
  Rect area() const;
  // No canvas above it.
  bool isRoot() const;
  // The camera touches on a world-space canvas are seen through; null in screen space.
  Camera* eventCamera() const;
  // The canvas point under a screen point. Screen space never fails; world space
  // fails when there is no camera or the ray misses the canvas plane.
  bool screenToCanvasPoint(Vec2 screen, const Camera* camera, Vec2& out) const;
  Vec3 canvasToWorldPoint(Vec2 p) const;  // world space; screen space gives (x, y) pixels, z 0

  void onEnable() override;
  void onDisable() override;
  static void describe(Describe<Canvas>& d);
};

}  // namespace hm
