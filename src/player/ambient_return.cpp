/*
 * Records the ambient light in start(), polls the watched zone each frame, and runs one fade back
 * to the recorded colour once the zone is gone.
 */
#include "player/ambient_return.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/light.h"

namespace hm {

void AmbientReturn::start() {
  sceneAmbient_ = RenderSettings::of(engine()).ambientLight();
  (void)scareZone.operator->();  // an unset zone is a scene error, not a fade at once
}

void AmbientReturn::update() {
  if (started_ || scareZone.live()) return;
  // Set before the sequence starts, so later frames cannot launch a second fade.
  started_ = true;
  startSequence(fadeBack());
}

Sequence AmbientReturn::fadeBack() {
  RenderSettings& settings = RenderSettings::of(engine());
  const Color from = settings.ambientLight();
  auto mix = [&](float k) {
    Color c = from;
    c.r += (sceneAmbient_.r - from.r) * k;
    c.g += (sceneAmbient_.g - from.g) * k;
    c.b += (sceneAmbient_.b - from.b) * k;
    settings.setAmbientLight(c);
  };
  for (float t = 0; t < fadeTime;) {
    co_await nextFrame();
    t += time().deltaTime();
    mix(std::min(t / std::max(fadeTime, 1e-6f), 1.0f));
  }
  // With a fadeTime of zero or less the loop is skipped, and this alone restores the colour.
  mix(1);
}

void AmbientReturn::describe(Describe<AmbientReturn>& d) {
  d.field("scareZone", &AmbientReturn::scareZone).field("fadeTime", &AmbientReturn::fadeTime);
}

HM_COMPONENT(AmbientReturn);

}  // namespace hm
