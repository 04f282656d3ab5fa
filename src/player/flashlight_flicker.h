#pragma once
// The flashlight falters now and then: after a random wait of about a minute it plays
// one of three short flicker patterns on the own light's intensity, and always ends
// back at the intensity it had on the first frame.
#include "platform/core/component.h"

namespace hm {

class Light;

struct FlashlightBasicFlicker : Component {
  float delayTimeBeforeEffect = 60;  // mean wait between flickers, seconds
  float delayTimeOffset = 20;        // random spread around that mean
  float timer = 0;                   // time since the last flicker
  float timerMax = 60;               // the next flicker starts when timer passes this
  float startIntensity = 0;          // the light's intensity on the first frame
  float currentIntensity = 0;        // what the patterns apply

  void start() override;
  void update() override;
  static void describe(Describe<FlashlightBasicFlicker>& d);

 private:
  Sequence MildFlicker();
  Sequence FadeFlicker();
  Sequence RandomIntensity();
  // Sets currentIntensity and hands it to the light.
  void apply(float intensity);
  void drawTimerMax();
  Light& light();
};

}  // namespace hm
