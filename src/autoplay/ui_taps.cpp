/*
 * Finds the UI object a touch would land on, buttons by their label, and points where a touch
 * would work. uiTargetAt searches canvases and their elements from front to back; pressHandlerOf
 * climbs from the element it finds to the object that would handle the press. touchPointOn joins
 * the two, so a point counts only when the press would end at the target. Nothing is kept between
 * calls, so an answer holds only for the UI as it stands at that moment.
 */
#include "autoplay/ui_taps.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/ui_rect.h"

namespace hm::autoplay {

namespace {

bool takesTouches(const SceneObject& o) {
  for (auto& c : o.components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget && g->isActiveAndEnabled()) return true;
  return false;
}

bool sameWord(std::string_view a, std::string_view b) {
  // The size test must come first: std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool labelled(const SceneObject& o, std::string_view word) {
  if (sameWord(o.name(), word)) return true;
  for (const Text* t : o.getComponentsInChildren<Text>())
    if (sameWord(t->text, word)) return true;
  return false;
}

}  // namespace

SceneObject* uiTargetAt(const Engine& engine, Vec2 screen) {
  const UiModule* ui = engine.module<UiModule>();
  if (!ui) return nullptr;
  std::vector<Canvas*> canvases;
  ui->canvases(canvases);  // back to front
  std::vector<UiElement> elements;
  // Reversed, because the lists run back to front and the front-most element must win.
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    Vec2 p;
    if (!(*c)->screenToCanvasPoint(screen, (*c)->eventCamera(), p)) continue;
    ui->elements(**c, elements);
    for (auto e = elements.rbegin(); e != elements.rend(); ++e)
      if (e->area.contains(p) && takesTouches(*e->object)) return e->object;
  }
  return nullptr;
}

const SceneObject* pressHandlerOf(const SceneObject* hit) {
  for (const SceneObject* o = hit; o; o = o->parent())
    for (auto& c : o->components())
      if (c->isActiveAndEnabled() && (c->type().hasPointerDown || c->type().hasPointerClick)) return o;
  return nullptr;
}

const Button* findButton(const Engine& engine, std::string_view word) {
  const UiModule* ui = engine.module<UiModule>();
  if (!ui) return nullptr;
  std::vector<Canvas*> canvases;
  ui->canvases(canvases);
  std::vector<UiElement> elements;
  for (Canvas* c : canvases) {
    ui->elements(*c, elements);
    for (const UiElement& e : elements) {
      const Button* b = e.object->getComponent<Button>();
      // Whether something covers the button is not tested here; touchPointOn() settles that.
      if (b && b->isActiveAndEnabled() && b->interactable && labelled(*e.object, word)) return b;
    }
  }
  return nullptr;
}

std::optional<Vec2> touchPointOn(const Engine& engine, const SceneObject& target) {
  const UiRect* rect = target.getComponent<UiRect>();
  if (!rect) return std::nullopt;
  const Rect r = rect->screenRect();
  const Input& in = engine.input();
  const Rect screen{0, 0, static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())};
  // A hit on a child, such as a label, counts when the climb from it ends at the target.
  auto reaches = [&](Vec2 p) { return screen.contains(p) && pressHandlerOf(uiTargetAt(engine, p)) == &target; };
  if (reaches(r.center())) return r.center();
  constexpr int kGrid = 5;
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i) {
      // Cell centres lie at 10, 30, 50, 70 and 90 percent of each side: x 100 and width 200 give
      // 120, 160, 200, 240 and 280.
      const Vec2 p{r.x + r.width * (i + 0.5f) / kGrid, r.y + r.height * (j + 0.5f) / kGrid};
      if (reaches(p)) return p;
    }
  return std::nullopt;
}

}  // namespace hm::autoplay
