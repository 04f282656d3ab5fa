#pragma once
// What the hunter levels show of the player's health: the slider follows `health`
// (0..100) and the blood overlay's alpha the blood level, 1 - Tempohealth / 100, so
// the screen reddens while the second ghost drains him and clears as it refills.
#include "platform/core/component.h"

namespace hm {

class Image;
class Slider;
struct PlayerHealth;

struct HealthMeter : Component {
  Ref<PlayerHealth> playerHealth;
  Ref<Slider> healthSlider;
  Ref<Image> bloodScreen;  // optional: without one the blood level is not shown

  void lateUpdate() override;
  static void describe(Describe<HealthMeter>& d);
};

}  // namespace hm
