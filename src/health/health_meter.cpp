#include "health/health_meter.h"

#include <algorithm>

#include "health/player_health.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace hm {

namespace {
constexpr float kFull = 100;
}

// After every update, so a blow or a drain of this frame shows in this frame.
void HealthMeter::lateUpdate() {
  const PlayerHealth& h = *playerHealth;
  healthSlider->setValue(std::clamp(h.health, 0.0f, kFull));
  if (Image* blood = bloodScreen.get()) blood->color.a = std::clamp(1 - h.Tempohealth / kFull, 0.0f, 1.0f);
}

void HealthMeter::describe(Describe<HealthMeter>& d) {
  d.field("playerHealth", &HealthMeter::playerHealth)
      .field("healthSlider", &HealthMeter::healthSlider)
      .field("bloodScreen", &HealthMeter::bloodScreen).optional();
}

HM_COMPONENT(HealthMeter);

}  // namespace hm
