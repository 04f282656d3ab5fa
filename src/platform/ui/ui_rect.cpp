/*
 * Works out a UI object's rectangle on demand by walking up the scene tree. rect() recurses from
 * one UiRect to the next until it meets a root canvas, or falls back to the whole screen, and
 * layoutRect() does the anchor arithmetic on the way back down. The pivot, corner and screen
 * conversions start from that result. No rectangle is stored here, so each call repeats the walk
 * and sees the current fields.
 */
#include "platform/ui/ui_rect.h"

#include <algorithm>
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"

namespace hm {

HM_COMPONENT(UiRect);

void UiRect::describe(Describe<UiRect>& d) {
  d.field("anchorMin", &UiRect::anchorMin)
      .field("anchorMax", &UiRect::anchorMax)
      .field("pivot", &UiRect::pivot)
      .field("anchoredPosition", &UiRect::anchoredPosition)
      .field("sizeDelta", &UiRect::sizeDelta);
}

Rect layoutRect(const UiRect& r, const Rect& parent) {
  const Vec2 lo = parent.min() + r.anchorMin * parent.size();
  const Vec2 hi = parent.min() + r.anchorMax * parent.size();
  const Vec2 size = (hi - lo) + r.sizeDelta;
  const Vec2 pivotAt = lo + (hi - lo) * r.pivot + r.anchoredPosition;
  // A stretched child in a 200x100 parent at the origin, with anchors (0,0) and (1,1), sizeDelta
  // (-20,-20) and a centred pivot, has size (180,80) and pivotAt (100,50), so min is (10,10): a
  // margin of 10 on each side.
  const Vec2 min = pivotAt - r.pivot * size;
  return {min.x, min.y, size.x, size.y};
}

namespace {
Canvas* rootCanvasOn(const SceneObject& o) {
  Canvas* c = o.getComponent<Canvas>();
  return c && c->isRoot() ? c : nullptr;
}
}  // namespace

Rect UiRect::rect() const {
  if (Canvas* c = rootCanvasOn(object())) return c->area();
  for (SceneObject* p = object().parent(); p; p = p->parent()) {
    // Tested before UiRect so that a root canvas without one still ends the walk; ancestors with
    // neither are passed over.
    if (Canvas* c = rootCanvasOn(*p)) return layoutRect(*this, c->area());
    if (UiRect* r = p->getComponent<UiRect>()) return layoutRect(*this, r->rect());
  }
  const Input& in = input();
  return layoutRect(*this, {0, 0, static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())});
}

Vec2 UiRect::pivotPoint() const {
  const Rect r = rect();
  return r.min() + pivot * r.size();
}

Canvas* UiRect::canvas() const {
  for (const SceneObject* o = &object(); o; o = o->parent())
    if (Canvas* c = rootCanvasOn(*o)) return c;
  return nullptr;
}

void UiRect::worldCorners(Vec3 out[4]) const {
  const Rect r = rect();
  const Vec2 corners[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
  const Canvas* c = canvas();
  for (int i = 0; i < 4; ++i) out[i] = c ? c->canvasToWorldPoint(corners[i]) : Vec3(corners[i], 0);
}

Rect UiRect::screenRect() const {
  const Canvas* c = canvas();
  const Rect r = rect();
  if (!c) return r;
  if (c->renderMode == CanvasRenderMode::ScreenSpace) {
    const float s = c->scale();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
  }
  const Camera* cam = c->eventCamera();
  if (!cam) return {};
  Vec3 corners[4];
  worldCorners(corners);
  Vec2 lo{0, 0}, hi{0, 0};
  for (int i = 0; i < 4; ++i) {
    const Vec3 s = cam->worldToScreenPoint(corners[i]);
    // The first corner seeds the box; starting from (0,0) would stretch it to the screen's origin.
    lo = i == 0 ? Vec2(s) : glm::min(lo, Vec2(s));
    hi = i == 0 ? Vec2(s) : glm::max(hi, Vec2(s));
  }
  return Rect::fromMinMax(lo, hi);
}

bool screenPointToLocalPointInRectangle(const UiRect& rect, Vec2 screen, const Camera* camera, Vec2& local) {
  const Canvas* c = rect.canvas();
  Vec2 p = screen;
  if (c && !c->screenToCanvasPoint(screen, camera, p)) return false;
  local = p - rect.pivotPoint();
  return true;
}

}  // namespace hm
