/*
 * Counts frame time until a randomly drawn wait is over, then starts one of three coroutine
 * patterns that dim and restore the light. The patterns share currentIntensity and startIntensity:
 * each writes through apply() and finishes at startIntensity, which the fade relies on as its
 * starting level. start() must run first, since it records that level.
 */
#include "player/flashlight_flicker.h"

#include "platform/core/engine.h"
#include "platform/render/light.h"
#include "shell/lookup.h"

namespace hm {

namespace {

// One step of an on/off pattern: on (start intensity) or off (0), held for `hold` s.
struct Blink {
  bool on;
  double hold;
};

// The holds add up to 1.3 s, and the last entry is off, so the pattern needs the restoring apply()
// after its loop.
constexpr Blink kMild[] = {{false, 0.2}, {true, 0.1}, {false, 0.1}, {true, 0.1}, {false, 0.2},
                           {true, 0.1},  {false, 0.2}, {true, 0.2}, {false, 0.1}};
constexpr Blink kAfterFade[] = {{true, 0.1}, {false, 0.1}, {true, 0.1}, {false, 0.2}};

constexpr float kFadeStep = 0.02f;      // per frame, whatever the frame time
constexpr int kRandomFrames = 45;
constexpr float kRandomLowest = 0.1f;

}  // namespace

void FlashlightBasicFlicker::start() {
  startIntensity = currentIntensity = light().intensity;
  drawTimerMax();
}

void FlashlightBasicFlicker::update() {
  timer += time().deltaTime();
  if (timer <= timerMax) return;
  // The new wait counts from the start of the pattern, not from its end.
  timer = 0;
  drawTimerMax();
  switch (random().range(0, 3)) {
    case 0: startSequence(MildFlicker()); break;
    case 1: startSequence(FadeFlicker()); break;
    default: startSequence(RandomIntensity()); break;
  }
}

void FlashlightBasicFlicker::drawTimerMax() {
  // With the defaults 60 and 20 the wait lies between 40 and 80 s.
  timerMax = delayTimeBeforeEffect + random().range(-delayTimeOffset, delayTimeOffset);
}

Light& FlashlightBasicFlicker::light() { return componentOn<Light>(object(), *this, "Light"); }

void FlashlightBasicFlicker::apply(float intensity) {
  currentIntensity = intensity;
  light().intensity = currentIntensity;
}

Sequence FlashlightBasicFlicker::MildFlicker() {
  for (const Blink& b : kMild) {
    apply(b.on ? startIntensity : 0);
    co_await wait(b.hold);
  }
  apply(startIntensity);
}

Sequence FlashlightBasicFlicker::FadeFlicker() {
  // Counted in frames: a slower frame rate makes a longer fade.
  while (currentIntensity - kFadeStep >= 0) {
    // The loop tests the lowered value before applying it, so the intensity can't go negative.
    // From 1.0 the fade takes about 50 frames.
    apply(currentIntensity - kFadeStep);
    co_await nextFrame();
  }
  // Cuts off whatever remainder was smaller than one step.
  apply(0);
  co_await nextFrame();
  for (const Blink& b : kAfterFade) {
    apply(b.on ? startIntensity : 0);
    co_await wait(b.hold);
  }
  apply(startIntensity);
}

Sequence FlashlightBasicFlicker::RandomIntensity() {
  for (int i = 0; i < kRandomFrames; ++i) {
    // A new level is drawn each frame; 45 frames last 0.75 s at 60 frames per second.
    apply(random().range(kRandomLowest, startIntensity));
    co_await nextFrame();
  }
  apply(startIntensity);
}

void FlashlightBasicFlicker::describe(Describe<FlashlightBasicFlicker>& d) {
  d.field("delayTimeBeforeEffect", &FlashlightBasicFlicker::delayTimeBeforeEffect)
      .field("delayTimeOffset", &FlashlightBasicFlicker::delayTimeOffset)
      .field("timer", &FlashlightBasicFlicker::timer)
      .field("timerMax", &FlashlightBasicFlicker::timerMax)
      .field("startIntensity", &FlashlightBasicFlicker::startIntensity)
      .field("currentIntensity", &FlashlightBasicFlicker::currentIntensity);
}

HM_COMPONENT(FlashlightBasicFlicker);

}  // namespace hm
