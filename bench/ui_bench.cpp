// UI pointer routing: ten fingers over a canvas of 200 elements.
#include <benchmark/benchmark.h>

#include <memory>
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"

namespace hm {
namespace {

constexpr int kRows = 10;
constexpr int kPerRow = 19;  // 10 rows + 190 buttons = 200 elements
constexpr int kFingers = 10;

// 1280 x 720: ten full-width rows of 19 buttons, each an image with a button.
std::unique_ptr<Engine> buttonWall() {
  auto e = std::make_unique<Engine>();
  e->log().setSink(Log::Sink::None);
  SceneObject& canvas = e->createObject("Canvas");
  canvas.addComponent<Canvas>();
  for (int row = 0; row < kRows; ++row) {
    SceneObject& r = e->createObject("Row", &canvas);
    auto& rr = r.addComponent<UiRect>();
    rr.anchorMin = {0, static_cast<float>(row) / kRows};
    rr.anchorMax = {1, static_cast<float>(row + 1) / kRows};
    rr.sizeDelta = {0, 0};
    r.addComponent<Image>();
    for (int i = 0; i < kPerRow; ++i) {
      SceneObject& b = e->createObject("Button", &r);
      auto& br = b.addComponent<UiRect>();
      br.anchorMin = {static_cast<float>(i) / kPerRow, 0};
      br.anchorMax = {static_cast<float>(i + 1) / kPerRow, 1};
      br.sizeDelta = {-4, -4};
      b.addComponent<Image>();
      b.addComponent<Button>();
    }
  }
  return e;
}

RawInput fingers(float shift) {
  RawInput raw;
  for (int f = 0; f < kFingers; ++f)
    raw.touches.push_back({f, {60.0f + 120.0f * static_cast<float>(f) + shift, 36.0f + 72.0f * static_cast<float>(f)}});
  return raw;
}

// Alternate frames of ten presses and ten releases (up and click): ten pointer
// events routed per frame.
void BM_UiRouteTaps(benchmark::State& state) {
  auto e = buttonWall();
  bool down = false;
  for (auto _ : state) {
    down = !down;
    e->setRawInput(down ? fingers(0) : RawInput{});
    e->frame(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * kFingers);
}
BENCHMARK(BM_UiRouteTaps);

// Ten fingers dragging every frame.
void BM_UiRouteDrags(benchmark::State& state) {
  auto e = buttonWall();
  e->setRawInput(fingers(0));
  e->frame(1.0f / 60);
  float shift = 0;
  for (auto _ : state) {
    shift = shift > 30 ? 0 : shift + 1;
    e->setRawInput(fingers(shift));
    e->frame(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * kFingers);
}
BENCHMARK(BM_UiRouteDrags);

}  // namespace
}  // namespace hm
