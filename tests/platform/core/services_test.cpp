// Engine services components lean on: time and time scale, scripted input reaching
// components, outside links, quitting and the physics-step count.
#include <gtest/gtest.h>

#include "build_settings.h"
#include "platform/core/engine.h"
#include "platform/run/input_script.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// Writes one line per touch as "<finger id> <phase>", then "back" if Escape went down in the same
// frame.
struct TouchLogger : Component {
  void update() override {
    for (const Touch& t : input().touches()) {
      // Indexed by the numeric value of the phase, so the order here must match the order of the
      // enum.
      static const char* phases[] = {"began", "moved", "stationary", "ended", "canceled"};
      log(std::to_string(t.fingerId) + " " + phases[static_cast<int>(t.phase)]);
    }
    if (input().keyDown(Key::Escape)) log("back");
  }
};

struct StepCounter : Component {
  int steps = 0;
  float seenDelta = 0;
  void fixedUpdate() override {
    ++steps;
    // Reads the delta as seen from inside a physics step, which should be the fixed 0.02 s and not
    // the frame's length.
    seenDelta = time().deltaTime();
  }
};

TEST(ServicesTest, ScriptedInputReachesComponents) {
  std::string error;
  auto script = InputScript::parse(R"({"frames": [
      {"frame": 1, "until": 2, "touches": [{"id": 3, "x": 10, "y": 20}]},
      {"frame": 3, "touches": [{"id": 3, "x": 15, "y": 20}], "keys": ["escape"]}
    ]})", "script", error);
  // Stops the test here on a parse error, since the loop below dereferences the script.
  ASSERT_TRUE(script) << error;
  TestWorld w;
  w.add<TouchLogger>(w.object("Logger"));
  // Frames count from 1, as in the script. The script gives positions only and the phases come
  // from comparing frames: finger 3 appears in frame 1, rests in 2, moves from x 10 to 15 in 3,
  // and is missing in 4, which ends it.
  for (int f = 1; f <= 4; ++f) {
    w.engine().setRawInput(script->frame(f));
    w.engine().frame(test::kFrame);
  }
  EXPECT_EQ(w.logLines(), (std::vector<std::string>{"3 began", "3 stationary", "3 moved", "back", "3 ended"}));
}

TEST(ServicesTest, TimeScaleScalesFrameTimeAndStopsPhysicsSteps) {
  TestWorld w;
  auto& c = w.add<StepCounter>(w.object("Body"));
  w.step(60);  // one second: 50 steps of 0.02 s
  EXPECT_EQ(c.steps, 50);
  EXPECT_FLOAT_EQ(c.seenDelta, 0.02f);
  EXPECT_NEAR(w.engine().time().time(), 1.0, 1e-6);
  w.engine().time().setTimeScale(0);
  w.step(60);
  EXPECT_EQ(c.steps, 50);
  EXPECT_EQ(w.engine().time().deltaTime(), 0);
  EXPECT_NEAR(w.engine().time().unscaledTime(), 2.0, 1e-5);
  // At half speed one real second is 0.5 s of scaled time, or 25 steps of 0.02 s, which takes the
  // count from 50 to 75.
  w.engine().time().setTimeScale(0.5f);
  w.step(60);
  EXPECT_EQ(c.steps, 75);
  // The same second at 30 frames per second gives the same steps.
  TestWorld slow;
  auto& s = slow.add<StepCounter>(slow.object("Body"));
  slow.step(30, 1.0f / 30);
  EXPECT_EQ(s.steps, 50);
}

// Loading a scene resets neither the time scale nor the audio pause, so whoever froze the game has
// to release it.
TEST(ServicesTest, TheTimeScaleSurvivesASceneLoad) {
  TestWorld w;
  w.engine().scenes().addSource("A", R"({"objects": []})");
  w.engine().time().setTimeScale(0);
  w.engine().audio().paused = true;
  ASSERT_TRUE(w.engine().scenes().loadNow("A"));
  EXPECT_EQ(w.engine().time().timeScale(), 0);
  EXPECT_TRUE(w.engine().audio().paused);
}

// A refused address returns false, logs a warning and is left out of openedUrls, so the count at
// the end is 2. Without an opener installed, an accepted address is still logged and counted.
TEST(ServicesTest, OnlyConfiguredAddressesAreOpened) {
  TestWorld w;
  EXPECT_TRUE(w.engine().openUrl(build::storeUrl));
  EXPECT_TRUE(w.logged(std::string("open URL: ") + build::storeUrl));
  EXPECT_FALSE(w.engine().openUrl("file:///etc/passwd"));
  EXPECT_TRUE(w.logged("warning: refused to open 'file:///etc/passwd': not one of the configured addresses"));
  std::vector<std::string> opened;
  w.engine().setUrlOpener([&](const std::string& u) { opened.push_back(u); });
  EXPECT_TRUE(w.engine().openUrl(build::webUrl));
  EXPECT_EQ(opened, (std::vector<std::string>{build::webUrl}));
  EXPECT_EQ(w.engine().openedUrls().size(), 2u);
}

// No frame is stepped here: the calls arrive directly from setApplicationPaused, once for each
// change, and skip the component on the inactive object.
TEST(ServicesTest, ApplicationPauseReachesActiveComponents) {
  struct PauseListener : Component {
    std::vector<bool> calls;
    void onApplicationPause(bool p) override { calls.push_back(p); }
  };
  TestWorld w;
  auto& on = w.add<PauseListener>(w.object("On"));
  auto& offObject = w.object("Off");
  auto& off = w.add<PauseListener>(offObject);
  offObject.setActive(false);
  w.engine().setApplicationPaused(true);
  w.engine().setApplicationPaused(false);
  EXPECT_EQ(on.calls, (std::vector<bool>{true, false}));
  EXPECT_TRUE(off.calls.empty());
}

}  // namespace
}  // namespace hm
