// Collection counters: the texts they draw, the once-only notices on exactly eight,
// the sliding notice, and every component of the house being known to scenes.
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/ui_rect.h"
#include "world/counters.h"
#include "world/text_inactivate.h"
#include "world_kit.h"

namespace hm {
namespace {

using test::TestWorld;


// The counter copies its count into the text once per frame, so each change needs a step before
// the text is read. The notice starts hidden because its becoming visible is the only sign that
// the counter raised it.
TEST(CounterTest, FusesAndBooksShowOutOfEightAndRaiseTheirNoticeOnce) {
  TestWorld w;
  SceneObject& ui = w.object("Ui");
  auto& fuseText = ui.addComponent<Text>();
  SceneObject& fuseNotice = w.object("AllFuses");
  fuseNotice.setActive(false);
  auto& fuses = w.object("FuseCounter").addComponent<CountProppar>();
  fuses.propparText = &fuseText;
  fuses.allaPropparSkylt = &fuseNotice;
  w.step();
  EXPECT_EQ(fuseText.text, "0 / 8");
  // Seven calls fall within one frame and all of them count, so the next step draws "7 / 8". The
  // notice must still be hidden here, one short of the total.
  for (int i = 0; i < 7; ++i) fuses.countUpProppar();
  w.step();
  EXPECT_EQ(fuseText.text, "7 / 8");
  EXPECT_FALSE(fuseNotice.activeSelf());
  fuses.countUpProppar();
  w.step();
  EXPECT_EQ(fuseText.text, "8 / 8");
  EXPECT_TRUE(fuseNotice.activeSelf());
  EXPECT_TRUE(fuses.findAllProppar);
  // The count stays at 8 while the notice is hidden by hand. A counter that raised it on each
  // frame with 8 would bring it back within these three steps.
  fuseNotice.setActive(false);
  w.step(3);
  EXPECT_FALSE(fuseNotice.activeSelf());  // once per scene
}

// The match is on exactly 8, not on 8 or more. The field is written directly, so one frame sees 7
// and the next sees 9, and no frame ever sees 8. The text still follows the count, while the
// notice and the found flag stay untouched.
TEST(CounterTest, ACountThatJumpsPastEightRaisesNothing) {
  TestWorld w;
  auto& text = w.object("Ui").addComponent<Text>();
  SceneObject& notice = w.object("AllFuses");
  notice.setActive(false);
  auto& fuses = w.object("FuseCounter").addComponent<CountProppar>();
  fuses.propparText = &text;
  fuses.allaPropparSkylt = &notice;
  fuses.proppar = 7;
  w.step();
  fuses.proppar = 9;
  w.step();
  EXPECT_EQ(text.text, "9 / 8");
  EXPECT_FALSE(notice.activeSelf());
  EXPECT_FALSE(fuses.findAllProppar);
}

// Unlike the fuse and book counters, this text has no " / 8" behind the number, and the count can
// fall as well as rise.
TEST(CounterTest, KeysShowTheBareNumberAndGoDownAgain) {
  TestWorld w;
  auto& text = w.object("Ui").addComponent<Text>();
  auto& keys = w.object("Keys").addComponent<CountKeys>();
  keys.keyText = &text;
  w.step();
  EXPECT_EQ(text.text, "0");
  keys.countUpkeys();
  w.step();
  EXPECT_EQ(text.text, "1");
  keys.countDownkeys();
  w.step();
  EXPECT_EQ(text.text, "0");

  // This counter is given no text, so its field is checked directly, without a step. The
  // operations are called by name, as scene bindings do, and the result also proves that each name
  // was found: 0 + 1 + 1 - 1 = 1.
  auto& walked = w.object("WalkedKeys").addComponent<CountKey>();
  EXPECT_TRUE(walked.callOperation("countUpKey"));
  EXPECT_TRUE(walked.callOperation("countUpKey"));
  EXPECT_TRUE(walked.callOperation("countDownKey"));
  EXPECT_EQ(walked.keys, 1);
}

// The seventh page must leave the notice hidden and the eighth must show it.
TEST(CounterTest, TheEighthPageShowsTheExitNoticeInThatFrameOnly) {
  TestWorld w;
  SceneObject& notice = w.object("HeadToExit");
  notice.setActive(false);
  auto& pages = w.object("Pages").addComponent<countBookPages>();
  pages.NowHeadToExitDoorSkylt = &notice;
  for (int i = 0; i < 7; ++i) pages.callOperation("countUpBookPages");
  w.step();
  EXPECT_FALSE(notice.activeSelf());
  pages.countUpBookPages();
  w.step();
  EXPECT_TRUE(notice.activeSelf());
  notice.setActive(false);
  // The ninth page moves the count past 8, so a notice that was hidden again stays hidden, while
  // the count itself goes on to 9 with no upper limit.
  pages.countUpBookPages();
  w.step(2);
  EXPECT_FALSE(notice.activeSelf());
  EXPECT_EQ(pages.bookPages, 9);
}

// Showing the notice is all the counter does to start the slide: the notice's own component begins
// travelling when its object becomes active. The count is set to 8 before the first frame, so that
// frame already sees the exact match and raises the notice.
TEST(CounterTest, EightBooksShowASlidingNotice) {
  TestWorld w;
  auto& text = w.object("Ui").addComponent<Text>();
  SceneObject& notice = w.object("AllBooks");
  auto& slide = notice.addComponent<TextInactivate>();
  notice.setActive(false);
  auto& books = w.object("Books").addComponent<CountBooks>();
  books.bookText = &text;
  books.allaBooksSkylt = &notice;
  books.books = 8;
  w.step();
  EXPECT_EQ(text.text, "8 / 8");
  EXPECT_TRUE(notice.activeSelf());
  EXPECT_TRUE(slide.travelDown);
  EXPECT_TRUE(books.findAllBooks);
}

TEST(TextInactivateTest, ANoticeSlides90UnitsOver3SecondsHidesAndDoesItAgain) {
  TestWorld w;
  SceneObject& canvas = w.object("Canvas");
  // The parent sits at 300 so that a slide working in world coordinates would give a different
  // local height from the expected 120.
  canvas.setPosition({0, 300, 0});
  SceneObject& notice = w.object("Notice", &canvas);
  // This offset must be gone once the notice is shown: the slide sets its own start of (0, 120,
  // 0), replacing x as well as y.
  notice.setLocalPosition({5, 5, 0});
  auto& slide = notice.addComponent<TextInactivate>();
  notice.setActive(false);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The start position is checked before any step, so it has to be set during activation and not
    // in the first update.
    notice.setActive(true);
    EXPECT_EQ(notice.localPosition(), Vec3(0, 120, 0));
    EXPECT_TRUE(slide.travelDown);
    // 90 units over 3 s is 30 units a second, so 1.5 s brings the notice down 45, from 120 to 75.
    // The tolerance of 0.6 leaves room for one frame of travel, 0.5 units at 60 frames a second.
    w.stepSeconds(1.5);
    EXPECT_NEAR(notice.localPosition().y, 120 - 45, 0.6f);
    EXPECT_TRUE(notice.activeSelf());
    // 1.5 + 1.6 = 3.1 s, just past the end. Hiding also puts the timer back to 3 and the position
    // back to 120, which is why the second round can expect the same numbers.
    w.stepSeconds(1.6);
    EXPECT_FALSE(notice.activeSelf());
    EXPECT_FALSE(slide.travelDown);
    EXPECT_FLOAT_EQ(slide.timer, 3);
    EXPECT_EQ(notice.localPosition(), Vec3(0, 120, 0));
  }
}

// A notice on the HUD canvas as the game lays it out (1080 x 1080 reference, kept
// whole on a 1280 x 720 screen: 1 unit is 2/3 px): what the UI draws must sink from
// 120 above the middle to 30 above it over 3 s, then go, and start again when shown.
TEST(TextInactivateTest, AShownNoticeSinksOnScreen) {
  TestWorld w(test::shippedContent(1280, 720));
  SceneObject& hud = w.object("HUD");
  auto& canvas = hud.addComponent<Canvas>();
  canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  canvas.referenceResolution = {1080, 1080};
  // Expand takes the smaller of the two ratios, 1280 / 1080 and 720 / 1080. The scale is therefore
  // 2/3 and the canvas measures 1920 x 1080 units, with its middle at height 540.
  canvas.screenMatchMode = ScreenMatchMode::Expand;
  SceneObject& notice = w.object("DoorLocked", &hud);
  auto& rect = notice.addComponent<UiRect>();
  rect.anchoredPosition = {0, 260};  // where the scene puts it: the slide decides
  rect.sizeDelta = {900, 90};
  notice.addComponent<Image>();
  notice.addComponent<TextInactivate>();
  notice.setActive(false);
  // The bottom edge of the notice as the UI would draw it, in canvas units, or -1.
  auto drawnBottom = [&] {
    // The list comes from what the UI would draw now, so a hidden notice is missing from it and
    // gives -1. No visible position can be mistaken for that, since the lowest bottom edge is 615
    // - 90 = 525.
    std::vector<UiElement> drawn;
    UiModule::of(w.engine()).elements(canvas, drawn);
    for (const UiElement& e : drawn)
      if (e.object == &notice) return e.area.y;
    return -1.0f;
  };
  constexpr float kScale = 720.0f / 1080.0f;
  // Bottom edge when shown: 540 (the middle) + 120 - 45 (half its height); 30 a second down.
  auto expectAfterFrames = [&](int frames) {
    // After 91 frames, for example, 615 - 30 * 91 / 60 = 569.5 units, which is about 379.7 px. The
    // drawn area is compared in canvas units and the rect in pixels, so both must follow the
    // slide.
    const float want = 615 - 30 * static_cast<float>(frames) / 60;
    EXPECT_NEAR(drawnBottom(), want, 0.01f) << frames << " frames";
    EXPECT_NEAR(rect.screenRect().y, want * kScale, 0.01f) << frames << " frames";
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    notice.setActive(true);
    // With no frame run yet, the notice must already be at its start, or it would flash at the
    // scene's position of 260 for one frame.
    expectAfterFrames(0);
    w.step();
    expectAfterFrames(1);
    w.stepSeconds(1.5);
    expectAfterFrames(91);
    w.stepSeconds(1.4);
    expectAfterFrames(175);
    // 1 + 90 + 84 = 175 frames have run; six more make 181, one past the 180 frames that 3 s take.
    w.step(6);
    EXPECT_FALSE(notice.activeSelf());
    EXPECT_EQ(drawnBottom(), -1.0f);
  }
}

// Scenes name these types; each must be known with its fields and operations.
TEST(WorldComponentsTest, EveryHouseComponentIsKnownToScenes) {
  // An empty list checks only that the type is registered; it does not claim that the type has no
  // fields or operations.
  struct Case {
    const char* type;
    std::vector<const char*> fields;
    std::vector<const char*> ops;
  };
  const Case cases[] = {
      {"CountProppar", {"proppar", "propparText", "findAllProppar", "allaPropparSkylt"}, {"countUpProppar"}},
      {"CountKeys", {"keys", "keyText"}, {"countUpkeys", "countDownkeys"}},
      {"CountKey", {"keys"}, {"countUpKey", "countDownKey"}},
      {"countBookPages", {"bookPages", "allPagesFound", "NowHeadToExitDoorSkylt"}, {"countUpBookPages"}},
      {"CountBooks", {"books", "bookText", "findAllBooks", "allaBooksSkylt"}, {"countUpBooks"}},
      {"TextInactivate", {"travelDown", "timer"}, {}},
      {"Counter", {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "counter", "keyLocker",
                   "cellarKey", "wellDoneText", "startText", "keyLockerTag"}, {}},
      {"CountKeyPieces", {}, {}},
      {"PressOkButton", {}, {}},
      {"HighscoreTavla", {}, {}},
      {"PickUpObjects", {}, {}},
      {"DoorCellarClosed", {"animationHolder", "doorClosedLjud"}, {}},
      {"OpenGardeDoors", {"animationHolder"}, {"openDoors"}},
      {"OpenDoor", {"layerMask", "keyCounter", "oneKeyUsedSkylt", "doorLockedSkylt", "teddySparkle"}, {}},
      {"PickUpObject", {"layerMask", "triggerStair", "playerHaveTeddy", "teddyInPlace", "playerHaveSchoolPhoto"}, {}},
      {"PickUpKey", {"scriptHolder", "pickup"}, {}},
      {"OpenLocker", {"Cabinetljud"}, {}},
      {"ClickExitDoor", {"pages", "NotExitYetSkylt", "headDoorLocked", "doorCollider", "fadeOK"}, {}},
      {"triggerEndStair", {"playerStop", "playerStopscript", "blackScreenEnd", "triggerInStairActivated"}, {}},
      {"GateIsClosedText", {"gateIsLockedText"}, {}},
  };
  for (const Case& c : cases) {
    // The assertion guards the lookups below, which use the pointer. It ends the whole test, so
    // the rows after an unknown type are not checked in that run.
    const ComponentType* t = ComponentRegistry::global().find(c.type);
    ASSERT_NE(t, nullptr) << c.type;
    for (const char* f : c.fields) EXPECT_NE(t->findField(f), nullptr) << c.type << "." << f;
    for (const char* o : c.ops) EXPECT_NE(t->findOp(o), nullptr) << c.type << "." << o;
  }
}

}  // namespace
}  // namespace hm
