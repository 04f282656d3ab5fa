// The scene checker on the health components: the death pause's rate, blows that
// would not hurt, holders without what the death and the drains use, a heartbeat
// with nothing to follow or nothing to quicken, and a no-thanks button nobody can press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "health/health_rig.h"
#include "health/heart_beat.h"
#include "health/last_chance.h"
#include "health/scene_lose_effect.h"
#include "platform/scene/scene_check.h"

namespace hm {
namespace {

// Runs the static checks on the world as it stands and collects every reported line in order. No
// frame is stepped here, so the checks see field values exactly as the test left them.
std::vector<std::string> problems(test::TestWorld& w) {
  std::vector<std::string> p;
  runStaticSceneChecks(w.engine(), [&](const std::string& line) { p.push_back(line); });
  return p;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// Only lines that mention PlayerHealth count as failures, so reports about the rig's other
// components do not break this test.
TEST(HealthSceneChecksTest, AWholeHunterPlayerPasses) {
  test::HunterHealthRig r;
  const std::vector<std::string> p = problems(r.w);
  for (const std::string& line : p) EXPECT_EQ(line.find("PlayerHealth"), std::string::npos) << line;
}

// Every reference spoiled here still names an existing object that merely lacks what its user
// needs. The reports are therefore about missing components or clips, not about unset references.
TEST(HealthSceneChecksTest, EachFaultIsNamed) {
  test::HunterHealthRig r;
  r.h.fadeBlackSpeed = 0;
  r.h.differentHealtNumbers = -5;
  r.h.stopWalk = &r.onFace;          // carries neither mover nor footsteps
  r.h.animationHolder = &r.camera;   // no Animation
  // The head's Animation holds "PlayerDie" and "HeadBobNy" only, which separates a missing clip
  // from a missing Animation, the case set up one line above.
  r.h.hollowmayAnim = &r.head;       // an Animation without "Attack"
  r.h.screenSoundHolder = &r.option; // no PlayMusic

  SceneObject& heart = r.w.object("Heart");
  HeartBeat& beat = heart.addComponent<HeartBeat>();
  // The value stays at 3 for the check because no frame runs afterwards; a HeartBeat that gets a
  // frame clamps its pitch at the start.
  beat.pitch = 3;
  beat.player = &r.hollowmay;

  SceneObject& noThanks = r.w.object("NoThanks");
  auto& button = noThanks.addComponent<PressNoThanksButton>();
  button.player = &r.controller;
  // The menu and the key plate only need to name something, so the button's own object serves for
  // both and the player reference is the one that is wrong.
  button.oneMoreChanceMenu = &noThanks;
  button.keyPlate = &noThanks;

  SceneObject& lose = r.w.object("Lose");
  lose.addComponent<SceneLoseEffect>().staticGoRedTime = -1;

  // The comparison covers order as well as text, so reordering the checks means reordering this
  // list. One bad reference can give two lines: `stopWalk` is reported once for the mover and once
  // for the footsteps.
  const std::vector<std::string> expected = {
      "PlayerHealth on \"Player\": fadeBlackSpeed is 0; the death sequence's pause needs a rate above 0 (it is left out)",
      "PlayerHealth on \"Player\": differentHealtNumbers is -5; a monster's blow would not hurt",
      "PlayerHealth on \"Player\": 'stopWalk' names \"HollowmayOnFace\", which has no FPSControllerNEW",
      "PlayerHealth on \"Player\": 'stopWalk' names \"HollowmayOnFace\", which has no Footsteps",
      "PlayerHealth on \"Player\": 'screenSoundHolder' names \"OptionButton\", which has no PlayMusic",
      "PlayerHealth on \"Player\": 'animationHolder' names \"Player/Head/Main Camera\", which has no Animation for "
      "the clip \"PlayerDie\"",
      "PlayerHealth on \"Player\": 'hollowmayAnim' names \"Player/Head\", whose Animation has no clip \"Attack\"",
      "HeartBeat on \"Heart\": no AudioSource beside it to quicken",
      "HeartBeat on \"Heart\": pitch 3 is outside 0.5..2 (it is clamped)",
      "HeartBeat on \"Heart\": 'player' names \"Hollowmay\", which has neither PlayerHealthOwn nor PlayerHealth",
      "SceneLoseEffect on \"Lose\": staticGoRedTime is -1; a step cannot last less than nothing",
      "PressNoThanksButton on \"NoThanks\": no graphic that takes touches, so it cannot be pressed",
      "PressNoThanksButton on \"NoThanks\": 'player' names \"GameController\", which has no PlayerHealth",
  };
  std::vector<std::string> got;
  // A line is kept only if it begins with one of the four component names. Matching at the start
  // matters, since the HeartBeat and button reports also contain "PlayerHealth" further on and
  // must not be taken for PlayerHealth's own.
  for (const std::string& line : problems(r.w))
    for (const char* type : {"PlayerHealth on", "HeartBeat on", "SceneLoseEffect on", "PressNoThanksButton on"})
      if (line.rfind(type, 0) == 0) got.push_back(line);
  EXPECT_EQ(got, expected) << joined(got);
}

}  // namespace
}  // namespace hm
