/*
 * Finds the UI element under each touch and sends pointer events to the objects that handle them.
 * Canvases are sorted back to front and flattened into element lists, which refreshCache stores
 * front first for raycast to search. afterInput tracks each finger in pointers_ from press to
 * lift, choosing its press and drag targets at the press and collecting the taps that go to the
 * world. Handlers may destroy objects or unload the scene, so targets carry a life reference and
 * are copied before delivery.
 */
#include "platform/ui/ui_module.h"

#include <algorithm>
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/joystick.h"
#include "platform/ui/ui_rect.h"

namespace hm {

HM_MODULE(UiModule, 40);

UiModule& UiModule::of(Engine& engine) { return *engine.module<UiModule>(); }

// Adding a canvas twice keeps its first place. nextEnable_ only grows, so a canvas removed and
// added again comes after its equals.
void UiModule::addCanvas(Canvas& c) {
  for (auto& [canvas, order] : canvases_)
    if (canvas == &c) return;
  canvases_.emplace_back(&c, nextEnable_++);
}

void UiModule::removeCanvas(Canvas& c) {
  std::erase_if(canvases_, [&](auto& entry) { return entry.first == &c; });
  // The cache holds raw canvas pointers, so the next raycast must rebuild it, even within this
  // frame.
  cacheFrame_ = -1;
}

std::vector<Canvas*> UiModule::canvases() const {
  std::vector<std::pair<Canvas*, std::uint64_t>> live;
  for (auto& entry : canvases_)
    if (entry.first->isActiveAndEnabled() && entry.first->isRoot()) live.push_back(entry);
  std::stable_sort(live.begin(), live.end(), [](auto& a, auto& b) {
    const bool aScreen = a.first->renderMode == CanvasRenderMode::ScreenSpace;
    const bool bScreen = b.first->renderMode == CanvasRenderMode::ScreenSpace;
    if (aScreen != bScreen) return bScreen;  // world space below screen space
    if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
    return a.second < b.second;
  });
  std::vector<Canvas*> out;
  for (auto& entry : live) out.push_back(entry.first);
  return out;
}

void UiModule::canvases(std::vector<Canvas*>& out) const {
  out.clear();
  // canvases_ is in enable order already; an insertion sort keeps that order between
  // equals and needs no buffer.
  auto below = [](const Canvas* a, const Canvas* b) {
    const bool aScreen = a->renderMode == CanvasRenderMode::ScreenSpace;
    const bool bScreen = b->renderMode == CanvasRenderMode::ScreenSpace;
    if (aScreen != bScreen) return bScreen;
    return a->sortingOrder < b->sortingOrder;
  };
  for (auto& entry : canvases_) {
    if (!entry.first->isActiveAndEnabled() || !entry.first->isRoot()) continue;
    out.push_back(entry.first);
    // below is strict, so a canvas stops after its equals: sorting orders 0, 5, 0 end as 0, 0, 5
    // with the later 0 second.
    for (std::size_t i = out.size() - 1; i > 0 && below(out[i], out[i - 1]); --i) std::swap(out[i], out[i - 1]);
  }
}

namespace {
// Parents go in before their children and siblings in order, which is the drawing order. An
// inactive object drops its whole subtree. Only the starting canvas passes root; a canvas nested
// in it is laid out like any other element.
void collect(SceneObject& o, const Rect& parentArea, const Canvas* root, std::vector<UiElement>& out) {
  if (!o.activeInHierarchy() || o.destroyed()) return;
  UiRect* r = o.getComponent<UiRect>();
  const Rect area = root ? root->area() : r ? layoutRect(*r, parentArea) : parentArea;
  out.push_back({&o, r, area});
  for (SceneObject* child : o.children()) collect(*child, area, nullptr, out);
}

bool isRaycastTarget(const SceneObject& o) {
  for (auto& c : o.components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget && g->isActiveAndEnabled()) return true;
  return false;
}
}  // namespace

void UiModule::elements(const Canvas& canvas, std::vector<UiElement>& out) const {
  out.clear();
  collect(canvas.object(), canvas.area(), &canvas, out);
}

// Builds the lists at most once a frame, so an element moved after the first raycast is still hit
// at its old place until the next frame.
void UiModule::refreshCache() {
  const std::int64_t frame = engine_.time().frameCount();
  if (cacheFrame_ == frame) return;
  cacheFrame_ = frame;
  std::vector<Canvas*> order = canvases();
  // Resizing instead of clearing lets the entries that remain reuse their element storage.
  cache_.resize(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    CanvasCache& entry = cache_[order.size() - 1 - i];  // front first
    entry.canvas = order[i];
    elements(*order[i], entry.elements);
  }
}

SceneObject* UiModule::raycast(Vec2 screen, Camera** camera) {
  refreshCache();
  for (CanvasCache& entry : cache_) {
    Camera* eventCamera = entry.canvas->eventCamera();
    Vec2 p;
    if (!entry.canvas->screenToCanvasPoint(screen, eventCamera, p)) continue;
    // Elements are stored in drawing order, so the search runs backwards to meet the top one
    // first.
    for (auto it = entry.elements.rbegin(); it != entry.elements.rend(); ++it)
      if (it->area.contains(p) && isRaycastTarget(*it->object)) {
        if (camera) *camera = eventCamera;
        return it->object;
      }
  }
  if (camera) *camera = nullptr;
  return nullptr;
}

// Yields an object, not a component: deliver then calls every enabled component on it that handles
// the event. A null hit gives an empty target.
UiModule::Target UiModule::handlerFor(SceneObject* hit, Event e) {
  for (SceneObject* o = hit; o; o = o->parent())
    for (auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      const ComponentType& t = c->type();
      const bool handles = e == Event::Down ? t.hasPointerDown
                           : e == Event::Drag ? t.hasDrag
                           : e == Event::Up ? t.hasPointerUp : t.hasPointerClick;
      if (handles) return {o, o->lifeRef()};
    }
  return {};
}

void UiModule::deliver(const Target& target, Event e, const PointerEvent& ev) {
  SceneObject* o = target.get();
  if (!o) return;
  // The handlers are gathered first because a call may change the object's component list. Each is
  // checked again before its turn, as an earlier one may have destroyed or disabled it.
  std::vector<std::pair<Component*, LifeRef>> handlers;
  for (auto& c : o->components()) {
    const ComponentType& t = c->type();
    const bool handles = e == Event::Down ? t.hasPointerDown
                         : e == Event::Drag ? t.hasDrag
                         : e == Event::Up ? t.hasPointerUp : t.hasPointerClick;
    if (handles && c->isActiveAndEnabled()) handlers.emplace_back(c.get(), c->lifeRef());
  }
  for (auto& [c, life] : handlers) {
    if (!life.alive() || !c->isActiveAndEnabled()) continue;
    switch (e) {
      case Event::Down: engine_.guarded(*c, "onPointerDown", [&, c = c] { c->onPointerDown(ev); }); break;
      case Event::Drag: engine_.guarded(*c, "onDrag", [&, c = c] { c->onDrag(ev); }); break;
      case Event::Up: engine_.guarded(*c, "onPointerUp", [&, c = c] { c->onPointerUp(ev); }); break;
      case Event::Click: engine_.guarded(*c, "onPointerClick", [&, c = c] { c->onPointerClick(ev); }); break;
    }
  }
}

bool UiModule::letsTapsThrough(const SceneObject* o) {
  if (!o) return false;
  for (auto& c : o->components())
    if (auto* j = dynamic_cast<const OnScreenJoystick*>(c.get()); j && j->isActiveAndEnabled() && j->letsTapsThrough())
      return true;
  return false;
}

// Two percent of the shorter screen side, but at least 4 pixels: 1080 x 1920 gives 21.6.
float UiModule::tapSlop() const {
  const Input& in = engine_.input();
  return std::max(4.0f, 0.02f * static_cast<float>(std::min(in.screenWidth(), in.screenHeight())));
}

bool UiModule::tapsOnLift(const Pointer& p) const {
  // travel is the farthest distance reached, so a swipe that returns to its start is still no tap.
  return letsTapsThrough(p.tapThrough.get()) && p.travel <= tapSlop() &&
         engine_.time().unscaledTime() - p.pressTime <= kTapSeconds;
}

UiModule::Pointer* UiModule::pointer(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

void UiModule::afterInput() {
  // Lifted pointers stay through the frame of their lift so that isPointerOverUi still reports
  // them, and go here on the next one.
  std::erase_if(pointers_, [](const Pointer& p) { return p.lifted; });
  worldTaps_.clear();
  for (const Touch& t : engine_.input().touches()) {
    PointerEvent ev{t.fingerId, t.position, t.deltaPosition, t.position, nullptr};
    if (t.phase == TouchPhase::Began) {
      // A finger id can come back, so any older record under it is dropped first.
      std::erase_if(pointers_, [&](const Pointer& p) { return p.id == t.fingerId; });
      Pointer p;
      p.id = t.fingerId;
      p.pressPosition = t.position;
      SceneObject* hit = raycast(t.position, &p.pressCamera);
      p.pressedOnUi = p.overUi = hit != nullptr;
      p.pressTime = engine_.time().unscaledTime();
      if (hit) {
        p.pressed = handlerFor(hit, Event::Down);
        // An object with only a click handler still has to be the pressed one, or the comparison
        // at the lift could never match.
        if (!p.pressed.get()) p.pressed = handlerFor(hit, Event::Click);
        p.dragged = handlerFor(hit, Event::Drag);
        if (letsTapsThrough(p.pressed.get())) p.tapThrough = p.pressed;
      } else {
        // The finger is tracked even without a hit, so overUi can turn true if it later moves onto
        // UI.
        worldTaps_.push_back({t.fingerId, t.position});
      }
      pointers_.push_back(p);
      ev.pressCamera = p.pressCamera;
      deliver(p.pressed, Event::Down, ev);  // `p` is a copy: a handler may load a scene
      continue;
    }
    Pointer* p = pointer(t.fingerId);
    if (!p || p->lifted) continue;  // it landed outside the UI's knowledge (before a scene load)
    ev.pressPosition = p->pressPosition;
    ev.pressCamera = p->pressCamera;
    if (t.phase == TouchPhase::Stationary) continue;
    const bool ended = t.phase == TouchPhase::Ended;
    p->travel = std::max(p->travel, length(t.position - p->pressPosition));
    SceneObject* hit = raycast(t.position);
    p->overUi = p->pressedOnUi || hit != nullptr;
    if (t.phase == TouchPhase::Moved) {
      // A copy, because a drag handler that unloads the scene clears pointers_ and leaves p
      // dangling.
      const Target dragged = p->dragged;
      deliver(dragged, Event::Drag, ev);
      continue;
    }
    // Everything needed from p is read before the first delivery, for the same reason. A touch
    // that finishes without the Ended phase gets onPointerUp but neither a click nor a world tap.
    p->lifted = true;
    if (ended && tapsOnLift(*p)) worldTaps_.push_back({t.fingerId, t.position});
    const Target pressed = p->pressed;
    const Target clickOver = ended ? handlerFor(hit, Event::Click) : Target{};
    deliver(pressed, Event::Up, ev);
    // pressed is checked again because the onPointerUp handler may have destroyed it; without that
    // check two empty targets would also compare equal.
    if (ended && pressed.get() && clickOver.get() == pressed.get()) deliver(pressed, Event::Click, ev);
  }
}

bool UiModule::isPointerOverUi(int fingerId) const {
  for (const Pointer& p : pointers_)
    if (p.id == fingerId) return p.overUi;
  return false;
}

bool UiModule::isPointerOverUi() const {
  return std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.overUi; });
}

}  // namespace hm
