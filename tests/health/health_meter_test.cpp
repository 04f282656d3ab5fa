// The hunter levels' health meter: the slider shows health within 0..100 and the
// blood overlay the blood level.
#include <gtest/gtest.h>

#include "health/health_meter.h"
#include "health/health_rig.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace hm {
namespace {

// A hunter player with the meter wired to him by plain pointers. The references are bound in
// declaration order, so `h` must stay first: the other members are created in its world. The
// closing step runs a frame with the wiring complete, so a test starts from a meter that already
// shows health.
struct MeterRig {
  test::HunterHealthRig h;
  SceneObject& bar = h.w.object("HealthSlider");
  SceneObject& blood = h.w.object("BloodScreen");
  Slider& slider = bar.addComponent<Slider>();
  Image& overlay = blood.addComponent<Image>();
  HealthMeter& meter = bar.addComponent<HealthMeter>();

  MeterRig() {
    slider.maxValue = 100;
    overlay.color.a = 0;
    meter.playerHealth = &h.h;
    meter.healthSlider = &slider;
    meter.bloodScreen = &overlay;
    h.w.step();
  }
};

TEST(HealthMeterTest, ShowsBlowsOnTheSliderInTheFrameTheyLand) {
  MeterRig r;
  EXPECT_FLOAT_EQ(r.slider.value, 100);
  // The hand's walk into the trigger costs the rig's 25, so 100 becomes 75. No extra step follows,
  // which is what proves that the slider keeps up within the frame of the blow.
  test::walkTo(r.h.w, r.h.hand, r.h.player.position());
  EXPECT_FLOAT_EQ(r.slider.value, 75);
  EXPECT_FLOAT_EQ(r.overlay.color.a, 0) << "a blow does not touch the blood level";
  r.h.h.health = -40;
  r.h.w.step();
  EXPECT_FLOAT_EQ(r.slider.value, 0);
}

TEST(HealthMeterTest, TheOverlayReddensWithTheDrainAndClearsWithTheRefill) {
  MeterRig r;
  // Sixty frames are one second at the rig's drain of 10 per second, so health and blood level
  // both reach about 90. The overlay's alpha is the missing share of blood: (100 - 90) / 100 =
  // 0.1.
  for (int i = 0; i < 60; ++i) {
    r.h.h.HealthDecreaseBlood();
    r.h.w.step();
  }
  EXPECT_NEAR(r.overlay.color.a, 0.1f, 0.005f);
  EXPECT_NEAR(r.slider.value, 90, 0.3f);
  // This flag makes the blood refill every frame, also at 10 per second, so the lost 10 are back
  // after 1 s and the extra 0.1 s is margin.
  r.h.h.hollowmayInActive = true;
  r.h.w.stepSeconds(1.1);
  EXPECT_FLOAT_EQ(r.overlay.color.a, 0);
}

// The hunter levels bind the meter to the run's HUD by object paths, as the HUD
// prefab names its slider and overlay.
TEST(HealthMeterTest, DrivesTheHudsSliderAndBloodScreenNamedByPath) {
  test::TestWorld w;
  ASSERT_TRUE(w.loadScene("Meter", R"({"objects": [
      {"name": "HUD", "children": [
        {"name": "HealthSlider", "components": [{"type": "Slider", "minValue": 0, "maxValue": 100, "value": 100}]},
        {"name": "BloodScreen", "components": [{"type": "Image", "color": [1, 1, 1, 0]}]}]},
      {"name": "Player", "components": [{"type": "PlayerHealth"}]},
      {"name": "HealthMeter", "components": [{"type": "HealthMeter", "playerHealth": "Player",
        "healthSlider": "HUD/HealthSlider", "bloodScreen": "HUD/BloodScreen"}]}]})"))
      << w.engine().scenes().lastError();
  w.step();
  auto* health = w.engine().findAny("Player")->getComponent<PlayerHealth>();
  // Two different values show which one drives what: health 40 goes to the slider, while a blood
  // level of 70 gives alpha (100 - 70) / 100 = 0.3. `healthFull` must be lowered too, because at
  // full health the next frame would pin the blood level back to 100.
  health->health = 40;
  health->Tempohealth = 70;
  health->healthFull = false;
  w.step();
  EXPECT_FLOAT_EQ(w.engine().findAny("HUD/HealthSlider")->getComponent<Slider>()->value, 40);
  EXPECT_NEAR(w.engine().findAny("HUD/BloodScreen")->getComponent<Image>()->color.a, 0.3f, 1e-5);
}

}  // namespace
}  // namespace hm
