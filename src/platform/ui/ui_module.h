#pragma once
// The UI module: keeps the canvases and routes touches to UI elements each frame,
// right after the input is read and before the per-frame calls.
//
// A touch that begins goes to the top-most raycast target under it (the last drawn:
// the highest canvas, then the last in hierarchy order). Each event goes to the
// nearest object, from that element up through its parents, with a component that
// handles it:
//   onPointerDown  when the finger lands (the object that takes it, or failing that
//                  the one that would take the click, is the pressed object);
//   onDrag         every frame the finger moves, to the drag handler found at the
//                  press, even after the finger has left it;
//   onPointerUp    when the finger lifts or is cancelled, to the pressed object;
//   onPointerClick when it lifts over the same click handler it pressed.
// A finger that lands on no raycast target reaches no UI element at all.
//
// Taps into the world (worldTaps): a touch that begins over no raycast target taps
// the world on the frame it begins. One that begins over UI that takes touches
// (buttons, the stick, sliders, panels that block) never does, with one exception:
// a control that lets taps through (the look pad, which covers half the screen)
// hands the world a tap when the finger lifts soon and near where it landed; a
// finger that swipes to look, or stays down, taps nothing.
#include <vector>
#include "platform/core/life.h"
#include "platform/core/module.h"
#include "platform/render/rect.h"
#include "platform/ui/pointer_event.h"

namespace hm {

class Camera;
class Canvas;
class Engine;
class Graphic;
class SceneObject;
class UiRect;

// One UI object of a canvas, in drawing order.
struct UiElement {
  SceneObject* object = nullptr;
  UiRect* rect = nullptr;  // null when the object has none (it takes its parent's rectangle)
  Rect area;               // canvas units
};

class UiModule : public EngineModule {
 public:
  explicit UiModule(Engine& engine) : engine_(engine) {}
  static UiModule& of(Engine& engine);

  // True while the finger is over a raycast-target UI element, and from a press on
  // one until the finger lifts (the frame it lifts included): the game's own touch
  // handling leaves such fingers alone.
  bool isPointerOverUi(int fingerId) const;
  bool isPointerOverUi() const;  // any finger

  // The taps that reach the world this frame, in touch order: where each finger is.
  struct WorldTap {
    int fingerId = 0;
    Vec2 position{0, 0};
  };
  const std::vector<WorldTap>& worldTaps() const { return worldTaps_; }
  // How far (pixels) and how long (real seconds) a finger may move and stay on a
  // control that lets taps through and still tap the world.
  float tapSlop() const;
  static constexpr double kTapSeconds = 0.5;

  // The top-most raycast target under a screen point, or null; `camera` gets the
  // event camera of its canvas (null for screen space).
  SceneObject* raycast(Vec2 screen, Camera** camera = nullptr);

  // Enabled root canvases, back to front.
  std::vector<Canvas*> canvases() const;
  // The same into `out`, reusing its storage (no allocation per frame once grown).
  void canvases(std::vector<Canvas*>& out) const;
  // The active UI objects of a canvas (the canvas object first), back to front.
  void elements(const Canvas& canvas, std::vector<UiElement>& out) const;

  void addCanvas(Canvas& c);
  void removeCanvas(Canvas& c);

  void afterInput() override;
  void beforeSceneUnload() override {
    pointers_.clear();
    worldTaps_.clear();
    cache_.clear();
    cacheFrame_ = -1;
  }

 private:
  enum class Event { Down, Drag, Up, Click };
  struct Target {
    SceneObject* object = nullptr;
    LifeRef life;
    SceneObject* get() const { return object && life.alive() ? object : nullptr; }
  };
  struct Pointer {
    int id = 0;
    Target pressed, dragged;
    Vec2 pressPosition{0, 0};
    Camera* pressCamera = nullptr;
    bool pressedOnUi = false;
    bool overUi = false;
    bool lifted = false;  // dropped at the next frame
    Target tapThrough;    // the control it landed on lets a tap through to the world
    double pressTime = 0;  // real seconds
    float travel = 0;      // farthest from the press position so far, pixels
  };
  struct CanvasCache {
    Canvas* canvas;
    std::vector<UiElement> elements;
  };

  Pointer* pointer(int id);
  void refreshCache();
  static Target handlerFor(SceneObject* hit, Event e);
  static bool letsTapsThrough(const SceneObject* o);
  bool tapsOnLift(const Pointer& p) const;
  void deliver(const Target& target, Event e, const PointerEvent& ev);

  Engine& engine_;
  std::vector<std::pair<Canvas*, std::uint64_t>> canvases_;  // with the order they were enabled in
  std::uint64_t nextEnable_ = 0;
  std::vector<Pointer> pointers_;
  std::vector<WorldTap> worldTaps_;
  std::vector<CanvasCache> cache_;  // front to back, built once per frame with touches
  std::int64_t cacheFrame_ = -1;
};

}  // namespace hm
