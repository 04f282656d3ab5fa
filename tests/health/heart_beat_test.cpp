// The heartbeat: each sighting raises its pitch by 0.3, which then falls by 0.02
// every 3 s until within 0.05 of normal; the source's pitch follows the field.
#include <gtest/gtest.h>

#include "health/heart_beat.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

struct HeartRig {
  TestWorld w;
  SceneObject& holder = w.object("Heart");
  AudioSource& source = w.add<AudioSource>(holder);
  HeartBeat& heart = w.add<HeartBeat>(holder);
};

TEST(HeartBeatTest, SightingsRaiseThePitchThatThenFallsEveryThreeSeconds) {
  HeartRig r;
  r.heart.pitch = 1.1f;
  r.w.step();
  EXPECT_FLOAT_EQ(r.source.pitch(), 1.1f) << "the first frame gives the source the field's pitch";
  r.heart.pitch = 1;
  r.source.setPitch(1);
  r.heart.seeGhost();
  r.heart.seeGhost();
  EXPECT_FLOAT_EQ(r.heart.pitch, 1.6f);
  EXPECT_FLOAT_EQ(r.source.pitch(), 1.6f);
  r.w.stepSeconds(2.9);
  EXPECT_FLOAT_EQ(r.heart.pitch, 1.6f);
  r.w.stepSeconds(0.2);
  EXPECT_NEAR(r.heart.pitch, 1.58f, 1e-5);
  EXPECT_NEAR(r.source.pitch(), 1.58f, 1e-5);
  r.w.stepSeconds(3.0);
  EXPECT_NEAR(r.heart.pitch, 1.56f, 1e-5);
}

TEST(HeartBeatTest, OneSightingSettlesInThirteenSteps) {
  HeartRig r;
  r.w.step();
  r.heart.seeGhost();
  r.w.stepSeconds(12 * 3.02);
  EXPECT_GT(r.heart.pitch, 1.05f);
  r.w.stepSeconds(3.1);
  EXPECT_LE(r.heart.pitch, 1.05f);
  const float settled = r.heart.pitch;
  r.w.stepSeconds(10);
  EXPECT_FLOAT_EQ(r.heart.pitch, settled) << "no step once settled";
}

// A sighting bound to an attack clip's event (a clip played at half speed while the
// player is drained) quickens the heart every 2 s of the attack.
TEST(HeartBeatTest, TheGhostsAttackClipQuickensTheHeart) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("Attack", R"({"objects": [{"name": "Hollowmay", "components": [
      {"type": "Animation", "playAutomatically": false, "clips": [{"name": "Attack", "length": 1, "wrap": "loop",
        "events": [{"time": 0.5, "call": "seeGhost"}]}]},
      {"type": "AudioSource", "loop": true, "spatialBlend": 0},
      {"type": "HeartBeat"}]}]})"));
  SceneObject* ghost = w.engine().find("Hollowmay");
  ASSERT_TRUE(ghost);
  w.step();
  auto* attack = ghost->getComponent<Animation>();
  attack->play("Attack");
  attack->setSpeed("Attack", 0.5f);
  w.stepSeconds(4.2);  // events at 1 s and 3 s
  EXPECT_NEAR(ghost->getComponent<HeartBeat>()->pitch, 1.58f, 1e-4);  // +0.6, and one step down at 4 s
  EXPECT_TRUE(w.problemLines().empty());
}

}  // namespace
}  // namespace hm
