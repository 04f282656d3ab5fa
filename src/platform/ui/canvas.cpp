/*
 * Works out a canvas's size and converts points between screen, canvas and world. In screen space
 * the conversions and the area rest on scale(), the number of pixels per canvas unit; in world
 * space they use the object's transform, and a camera ray finds the point under a screen position.
 * While enabled, the canvas is registered with the UiModule if the engine has one.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include "platform/core/engine.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/ui_rect.h"

namespace hm {

HM_COMPONENT(Canvas);

void Canvas::describe(Describe<Canvas>& d) {
  d.field("renderMode", &Canvas::renderMode,
          {{"screenSpace", CanvasRenderMode::ScreenSpace}, {"worldSpace", CanvasRenderMode::WorldSpace}})
      .field("sortingOrder", &Canvas::sortingOrder)
      .field("scaleMode", &Canvas::scaleMode,
             {{"constantPixelSize", CanvasScaleMode::ConstantPixelSize},
              {"scaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}})
      .field("scaleFactor", &Canvas::scaleFactor)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("screenMatchMode", &Canvas::screenMatchMode,
             {{"matchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight}, {"expand", ScreenMatchMode::Expand},
              {"shrink", ScreenMatchMode::Shrink}})
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("worldCamera", &Canvas::worldCamera).optional();
}

void Canvas::onEnable() {
  if (UiModule* ui = engine().module<UiModule>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
  if (UiModule* ui = engine().module<UiModule>()) ui->removeCanvas(*this);
}

float Canvas::scale() const {
  // The floor keeps callers that divide by the scale away from zero: a scaleFactor of 0 gives
  // 0.0001.
  constexpr float kMinScale = 1e-4f;
  if (renderMode == CanvasRenderMode::WorldSpace) return 1;
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(scaleFactor, kMinScale);
  const float w = static_cast<float>(input().screenWidth()), h = static_cast<float>(input().screenHeight());
  // Without a usable size the ratios below would divide by zero or take the logarithm of zero.
  if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float sx = w / referenceResolution.x, sy = h / referenceResolution.y;
  // A 1920x1080 screen with a 960x1080 reference has sx 2 and sy 1: Expand gives 1, Shrink 2, and
  // an even match about 1.41.
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // Blended in log space, so half way between x2 and x0.5 is x1.
  return std::exp2(lerp(std::log2(sx), std::log2(sy), clamp01(matchWidthOrHeight)));
}

Rect Canvas::area() const {
  if (renderMode == CanvasRenderMode::ScreenSpace) {
    const float s = scale();
    // In canvas units, so 1920x1080 pixels at scale 2 make an area of 960x540.
    return {0, 0, static_cast<float>(input().screenWidth()) / s, static_cast<float>(input().screenHeight()) / s};
  }
  const UiRect* own = getComponent<UiRect>();
  const Vec2 size = own ? own->sizeDelta : Vec2(100, 100);
  const Vec2 pivot = own ? own->pivot : Vec2(0.5f, 0.5f);
  // The origin lies at the pivot: size 100x100 with a centred pivot starts at -50, -50.
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

bool Canvas::isRoot() const {
  for (SceneObject* p = object().parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return false;
  return true;
}

Camera* Canvas::eventCamera() const {
  if (renderMode == CanvasRenderMode::ScreenSpace) return nullptr;
  // A set camera that is inactive or disabled is passed over for the main one.
  if (Camera* c = worldCamera.get(); c && c->isActiveAndEnabled()) return c;
  return Camera::main(engine());
}

bool Canvas::screenToCanvasPoint(Vec2 screen, const Camera* camera, Vec2& out) const {
  if (renderMode == CanvasRenderMode::ScreenSpace) {
    out = screen / scale();
    return true;
  }
  if (!camera) camera = eventCamera();
  if (!camera) return false;
  const Ray ray = camera->screenPointToRay(screen);
  const Vec3 normal = object().forward();
  const float facing = dot(ray.direction, normal);
  if (std::fabs(facing) < 1e-6f) return false;  // along the plane
  // Distance along the ray to the plane through the object's position. Both dot products change
  // sign together when the plane is seen from its other side, so -10 / -1 gives 10 just as 10 / 1
  // does.
  const float t = dot(object().position() - ray.origin, normal) / facing;
  if (t < 0) return false;  // behind the camera
  const Vec3 local = object().inverseTransformPoint(ray.point(t));
  // The hit lies on the plane, so local z is about zero and is dropped. out is written only when
  // the result is true.
  out = {local.x, local.y};
  return true;
}

Vec3 Canvas::canvasToWorldPoint(Vec2 p) const {
  // Undoes the division in screenToCanvasPoint, so the result is in pixels with z 0, not a
  // position in the scene.
  if (renderMode == CanvasRenderMode::ScreenSpace) return {p.x * scale(), p.y * scale(), 0};
  return object().transformPoint({p.x, p.y, 0});
}

}  // namespace hm
