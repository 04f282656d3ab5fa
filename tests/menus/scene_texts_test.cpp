// The small text components of the ending scenes: hint texts in a volume, the text
// that hides itself after 3 s, and the end marker that shows the congratulation and
// ends the run.
#include <gtest/gtest.h>

#include "menus/change_scene.h"
#include "menus/start_text_trigger.h"
#include "menus/text_inactive2.h"
#include "world/world_kit.h"

namespace hm {
namespace {

using test::TestWorld;

// Both texts start hidden and the player starts 10 units from the volume at the origin, so a text
// that is showing later was switched on by the trigger.
struct HintRig {
  TestWorld w;
  SceneObject& volume = test::triggerVolume(w, "HintVolume", {0, 0, 0});
  SceneObject& startText = w.object("StartText");
  SceneObject& cabinetText = w.object("TouchCabinetText");
  SceneObject& player = w.object("Player");
  StartTextTrigger* hint = nullptr;
  HintRig() {
    player.setTag("Player");
    player.setPosition({10, 0, 0});
    startText.setActive(false);
    cabinetText.setActive(false);
    hint = &volume.addComponent<StartTextTrigger>();
    hint->startText = &startText;
    hint->touchCabinetText = &cabinetText;
  }
};

TEST(SceneTextsTest, HintTextsFollowThePlayerInAndOutOfTheVolume) {
  // The first two rows keep `texter` the same for the whole visit, so the text shown on entry is
  // hidden again on leaving. The last two flip it while he is inside.
  const struct {
    bool texterIn, texterOut;
    bool startAfter, cabinetAfter;  // shown once he has left
  } cases[] = {{true, true, false, false}, {false, false, false, false},
               // changed while he stood inside: leaving hides the other text
               {true, false, true, false}, {false, true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.texterIn << c.texterOut);
    // A new rig for each row, because the last two rows end with a text still showing, which would
    // spoil the next row's entry check.
    HintRig r;
    r.hint->texter = c.texterIn;
    test::walkTo(r.w, r.player, {0, 0, 0});
    EXPECT_EQ(r.startText.activeSelf(), c.texterIn);
    EXPECT_EQ(r.cabinetText.activeSelf(), !c.texterIn);
    // The exit reads `texter` afresh. In the row true, false the entry shows `startText`, then the
    // exit hides `cabinetText`, which is already hidden, so `startText` stays up.
    r.hint->texter = c.texterOut;
    test::walkTo(r.w, r.player, {10, 0, 0});
    EXPECT_EQ(r.startText.activeSelf(), c.startAfter);
    EXPECT_EQ(r.cabinetText.activeSelf(), c.cabinetAfter);
  }
}

TEST(SceneTextsTest, AnythingButThePlayerLeavesTheHintsAlone) {
  HintRig r;
  SceneObject& ghost = r.w.object("Ghost");
  ghost.setTag("hollowmay");
  test::walkTo(r.w, ghost, {0, 0, 0});
  EXPECT_FALSE(r.startText.activeSelf());
  EXPECT_FALSE(r.cabinetText.activeSelf());
}

// The idle 5 s are longer than the delay, so a timer that started by itself would show up. After
// the call, 2.9 s and then 3.1 s in total bracket the 3 s.
TEST(SceneTextsTest, TheTimedTextHidesItself3SecondsAfterItsTimerIsCalled) {
  TestWorld w;
  SceneObject& text = w.object("Text");
  auto& t = text.addComponent<TextInactive2>();
  w.stepSeconds(5);
  EXPECT_TRUE(text.activeSelf()) << "nothing before the scene calls its timer";
  ASSERT_TRUE(t.callOperation("timer"));
  w.stepSeconds(2.9);
  EXPECT_TRUE(text.activeSelf());
  w.stepSeconds(0.2);
  EXPECT_FALSE(text.activeSelf());
}

// The walker gets no tag here. Each test must set one before walking him in, since the marker
// reacts by tag.
struct MarkerRig {
  TestWorld w;
  SceneObject& marker = test::triggerVolume(w, "EndMarker", {0, 0, 0});
  SceneObject& congrats = w.object("CongratText");
  SceneObject& girl = w.object("StopGirl");
  SceneObject& touchArea = w.object("LookStick");
  SceneObject& walker = w.object("Walker");
  ChangeScene* end = nullptr;
  MarkerRig() {
    w.engine().scenes().addSource("Menu", R"({"objects": []})");
    congrats.setActive(false);
    walker.setPosition({10, 0, 0});
    end = &marker.addComponent<ChangeScene>();
    end->congratText = &congrats;
    end->stopGirl = &girl;
    end->touchArea = &touchArea;
  }
};

TEST(SceneTextsTest, TheEndMarkerCongratulatesAndEndsTheRunOnce) {
  MarkerRig r;
  r.walker.setTag("Player");
  test::walkTo(r.w, r.walker, {0, 0, 0});
  EXPECT_FALSE(r.congrats.activeSelf()) << "only \"TheEnd\" counts";
  // He has to leave before his tag changes, so that the next walk is a fresh entry into the
  // volume.
  test::walkTo(r.w, r.walker, {10, 0, 0});

  r.walker.setTag("TheEnd");
  test::walkTo(r.w, r.walker, {0, 0, 0});
  EXPECT_TRUE(r.congrats.activeSelf());
  EXPECT_FALSE(r.girl.activeSelf());
  EXPECT_FALSE(r.touchArea.activeSelf());
  // A second entry shows the text again but starts no second ending.
  test::walkTo(r.w, r.walker, {10, 0, 0});
  // Hidden by hand, so that only the second entry can explain the text showing again.
  r.congrats.setActive(false);
  test::walkTo(r.w, r.walker, {0, 0, 0});
  EXPECT_TRUE(r.congrats.activeSelf());
  // The ending has been running since the first entry, so these 5.7 s come on top of whatever time
  // the walks took. The request must fall in the 0.3 s that follow.
  r.w.stepSeconds(5.7);
  EXPECT_TRUE(r.w.requestedScenes().empty());
  r.w.stepSeconds(0.3);
  // Exactly one request shows that the second entry has added none by now, and stopping here on
  // failure keeps the index below off an empty list.
  ASSERT_EQ(r.w.requestedScenes().size(), 1u);
  EXPECT_EQ(r.w.requestedScenes()[0], "Menu");
}

}  // namespace
}  // namespace hm
