// The hunter's footsteps and breathing: each pace starts its clip once, until the
// other pace or a stop.
#include <gtest/gtest.h>

#include "enemies/monster_sounds.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/audio_source.h"
#include "support/harness.h"

namespace hm {
namespace {

const char* kScene = R"({"name": "Sounds", "objects": [
  {"name": "Steps", "components": [
    {"type": "AudioSource", "loop": true, "playOnAwake": false},
    {"type": "FootstepSoundMonster", "footstepwalk": {"synth": "noise", "name": "StepWalk", "seconds": 0.5},
     "footstepHunt": {"synth": "noise", "name": "StepHunt", "seconds": 0.5}}]},
  {"name": "Breath", "components": [
    {"type": "AudioSource", "loop": true, "playOnAwake": false},
    {"type": "monsterBreathing", "walkBreath": {"synth": "noise", "name": "BreathWalk", "seconds": 0.5},
     "huntBreath": {"synth": "noise", "name": "BreathHunt", "seconds": 0.5}}]}]})";

TEST(MonsterSoundsTest, EachPaceStartsItsClipOnceUntilTheOtherPaceOrAStop) {
  test::TestWorld w;
  ASSERT_TRUE(w.loadScene("Sounds", kScene));
  w.step();
  SceneObject& stepsObject = *w.engine().findAny("Steps");
  auto& steps = *stepsObject.getComponent<FootstepSoundMonster>();
  auto& breath = *w.engine().findAny("Breath")->getComponent<monsterBreathing>();
  AudioSource& source = *stepsObject.getComponent<AudioSource>();
  auto started = [&](const char* clip) { return w.engine().module<AudioModule>()->startedCount(clip); };

  // The first frame puts the walk clip on the source without playing it.
  ASSERT_TRUE(source.clip);
  EXPECT_EQ(source.clip->name(), "StepWalk");
  EXPECT_FALSE(source.isPlaying());

  steps.FootstepWalk();
  steps.FootstepWalk();
  EXPECT_EQ(started("StepWalk"), 1);
  EXPECT_TRUE(steps.walking && !steps.hunting);
  steps.FootstepHunt();
  steps.FootstepHunt();
  EXPECT_EQ(started("StepHunt"), 1);
  EXPECT_TRUE(steps.hunting && !steps.walking);
  steps.FootstepStop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FALSE(steps.walking || steps.hunting);
  steps.FootstepHunt();  // after a stop the same pace starts again
  EXPECT_EQ(started("StepHunt"), 2);

  breath.Walking();
  breath.Walking();
  breath.Hunting();
  breath.Walking();
  EXPECT_EQ(started("BreathWalk"), 2);
  EXPECT_EQ(started("BreathHunt"), 1);
}

}  // namespace
}  // namespace hm
