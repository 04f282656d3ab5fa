/*
 * Builds the on-screen objects of an ad from a creative and tears them down again. A show first
 * removes what an earlier one left, then creates a root with a canvas and a background image and
 * hangs three text bands under it. The root is kept together with its life reference, so once it
 * has been destroyed elsewhere it reads as null and hiding has nothing to do.
 */
#include "platform/ads/ad_overlay.h"

#include "platform/ads/local_ad_provider.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"

namespace hm {

namespace {
// A child stretched across the band [bottom, top] of the screen's height.
Text& band(Engine& engine, SceneObject& parent, const char* name, float bottom, float top) {
  SceneObject& o = engine.createObject(name, &parent);
  auto& r = o.addComponent<UiRect>();
  r.anchorMin = {0.1f, bottom};
  r.anchorMax = {0.9f, top};
  r.sizeDelta = {0, 0};
  return o.addComponent<Text>();
}
}  // namespace

void AdOverlay::show(const AdCreative& creative) {
  hide();
  SceneObject& root = engine_.createObject(kObjectName);
  root.keepAcrossLoads();
  auto& canvas = root.addComponent<Canvas>();
  canvas.sortingOrder = kSortingOrder;
  auto& rect = root.addComponent<UiRect>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  root.addComponent<Image>().color = creative.background;

  struct Line {
    const char* name;
    const std::string& text;
    float bottom, top;
    int size;
  };
  // Bottom and top are fractions of the screen height, counted upwards. The bands leave gaps: the
  // action ends at 0.18, the text runs from 0.3 to 0.6 and the title starts at 0.62.
  const Line lines[] = {{"Title", creative.title, 0.62f, 0.8f, 64},
                        {"Text", creative.text, 0.3f, 0.6f, 36},
                        {"Action", creative.action, 0.08f, 0.18f, 30}};
  for (const Line& l : lines) {
    Text& t = band(engine_, root, l.name, l.bottom, l.top);
    t.text = l.text;
    t.fontSize = l.size;
    t.color = creative.textColor;
    t.alignment = TextAlignment::MiddleCenter;
  }
  root_ = &root;
  life_ = root.lifeRef();
}

void AdOverlay::hide() {
  if (SceneObject* r = root()) engine_.destroy(*r);
  root_ = nullptr;
  life_ = LifeRef();
}

}  // namespace hm
