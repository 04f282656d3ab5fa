// The walking player: the movement joystick, the mover's pace table, gravity, the
// spawn point and death; the look control and the sensitivity.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/joystick.h"
#include "platform/ui/ui_rect.h"
#include "player/camera_follow.h"
#include "player/footsteps.h"
#include "player/fps_controller.h"
#include "player/main_camera.h"
#include "player/new_joystick.h"
#include "player/pitch_stop.h"
#include "player/sensitivity.h"
#include "player/sensitivity_slider.h"
#include "platform/ui/slider.h"
#include "support/clips.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;


// A floor, and a player with the joystick, mover, footsteps, head bob and hand.
struct Walker {
  TestWorld w;
  SceneObject& floor = w.object("Floor");
  SceneObject& canvas = w.object("Canvas");
  SceneObject& joy = w.object("Joystick", &canvas);
  SceneObject& knob = w.object("Knob", &joy);
  SceneObject& player = w.object("Player");
  SceneObject& head = w.object("Head", &player);
  SceneObject& hand = w.object("Hand", &head);
  NewJoystickScript* stick = nullptr;
  FPSControllerNEW* mover = nullptr;
  Footsteps* steps = nullptr;
  Animation* headAnim = nullptr;
  Animation* handAnim = nullptr;

  Walker() {
    floor.setStatic(true);
    floor.addComponent<BoxCollider>().size = {100, 1, 100};
    floor.setPosition({0, -0.5f, 0});

    canvas.addComponent<Canvas>();
    canvas.addComponent<UiRect>();
    auto& jr = joy.addComponent<UiRect>();
    jr.anchorMin = jr.anchorMax = {0, 0};
    jr.anchoredPosition = {200, 200};
    jr.sizeDelta = {200, 200};
    joy.addComponent<Image>();
    knob.addComponent<UiRect>().sizeDelta = {80, 80};
    knob.addComponent<Image>();
    stick = &joy.addComponent<NewJoystickScript>();
    stick->offset = 2;

    player.setTag("Player");
    player.setPosition({0, 1, 0});
    auto& cc = player.addComponent<CharacterController>();
    cc.height = 1.8f;
    cc.radius = 0.4f;
    headAnim = &head.addComponent<Animation>();
    headAnim->addClip(test::loopClip("HeadBobNy"));
    handAnim = &hand.addComponent<Animation>();
    handAnim->addClip(test::loopClip("PlayerHand"));
    player.addComponent<AudioSource>();
    steps = &player.addComponent<Footsteps>();
    steps->headBob = &head;
    mover = &player.addComponent<FPSControllerNEW>();
    mover->joystick = stick;
    mover->forwardSpeed = 4;
    mover->backwardSpeed = 2;
    mover->sidestepSpeed = 3;
    mover->inAirMultiplier = 0.5f;
    mover->footstepScriptHolder = &player;
    mover->headBobAnimHolder = &head;
    mover->playerHand = &hand;
    w.step(30);  // settle on the floor
  }
  float headBobSpeed() { return headAnim->state("HeadBobNy")->speed(); }
};

TEST(PlayerJoystickTest, AFarFingerGivesLengthOneAndTheKnobStaysOnTheEllipse) {
  Walker p;
  // The background spans 100..300 on both axes, pivot at its centre (200, 200).
  // The finger goes down on it, then slides far above it.
  p.w.press(0, {200, 200});
  p.w.step();
  p.w.move(0, {200, 200 + 1000});
  p.w.step();
  EXPECT_NEAR(length(p.stick->inputDir), 1, 1e-5);
  EXPECT_NEAR(p.stick->inputDir.y, 1, 1e-5);
  Vec2 k = p.knob.getComponent<UiRect>()->anchoredPosition;
  EXPECT_NEAR(k.y, 200 / 2.0f, 1e-3);  // height / offset
  p.w.move(0, {200 + 50, 200});
  p.w.step();
  EXPECT_NEAR(p.stick->inputDir.x, 0.25f, 1e-5);  // 50 px of a 200 px wide background
  p.w.release(0);
  p.w.step();
  EXPECT_EQ(p.stick->inputDir, Vec2(0, 0));
  EXPECT_EQ(p.knob.getComponent<UiRect>()->anchoredPosition, Vec2(0, 0));
}

// The pause hides the stick while the thumb is on it; the lift then reaches no one.
// Hidden, the stick lets go, so the player stands still after the resume; a thumb
// still down when the stick comes back drives it again as soon as it moves.
TEST(PlayerJoystickTest, HidingTheStickLetsGoOfItsDirection) {
  for (bool liftWhileHidden : {true, false}) {
    SCOPED_TRACE(liftWhileHidden ? "lifted while hidden" : "held through");
    Walker p;
    p.w.press(0, {200, 200});
    p.w.step();
    p.w.move(0, {200, 400});  // full forward (a background height up)
    p.w.step(10);
    ASSERT_NEAR(p.stick->inputDir.y, 1, 1e-5);
    p.joy.setActive(false);  // paused
    p.w.step();
    EXPECT_EQ(p.stick->inputDir, Vec2(0, 0));
    EXPECT_EQ(p.knob.getComponent<UiRect>()->anchoredPosition, Vec2(0, 0));
    if (liftWhileHidden) p.w.release(0);
    p.w.step(5);
    p.joy.setActive(true);  // resumed
    Vec3 from = p.player.position();
    p.w.step(60);
    Vec3 moved = p.player.position() - from;
    moved.y = 0;
    EXPECT_NEAR(length(moved), 0, 1e-3) << "walked on alone";
    EXPECT_FALSE(p.steps->isWalking);
    if (liftWhileHidden) continue;
    p.w.move(0, {200, 250});
    p.w.step();
    EXPECT_NEAR(p.stick->inputDir.y, 0.25f, 1e-5);
  }
}

// A scene may start with the stick hidden (the house hides it during its intro); an
// ending that resets it before it was ever shown finds its knob all the same.
TEST(PlayerJoystickTest, AStickHiddenFromTheStartCanBeReset) {
  TestWorld w;
  SceneObject& joy = w.object("Joystick");
  SceneObject& knob = w.object("Knob", &joy);
  knob.addComponent<UiRect>().anchoredPosition = {30, 40};
  knob.addComponent<Image>();
  joy.setActive(false);
  auto& stick = joy.addComponent<NewJoystickScript>();
  w.step();
  stick.resetJoystick();
  EXPECT_EQ(knob.getComponent<UiRect>()->anchoredPosition, Vec2(0, 0));
  EXPECT_TRUE(w.problemLines().empty()) << w.problemLines().front();
}

// On a desktop the walking keys drive the movement stick, so every rule of the
// mover's pace table holds for them as for a thumb.
TEST(PlayerKeyboardTest, TheWalkingKeysWalkThroughTheStick) {
  struct Case {
    std::vector<Key> keys;
    float speed, clipSpeed;
  };
  const Case cases[] = {
      {{Key::W}, 4, 1.0f},                  // forward at forwardSpeed
      {{Key::Down}, 2, 0.54f},              // back at backwardSpeed
      {{Key::D}, 3, 0.7f},                  // sidestep
      {{Key::Up, Key::A}, 0.78f * 4, 0.64f},  // a diagonal walks, leaning forward
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << keyName(c.keys.front()) << (c.keys.size() > 1 ? "+" : ""));
    Walker p;
    for (Key k : c.keys) p.w.holdKey(k);
    p.w.step(2);
    const Vec2 knob = p.knob.getComponent<UiRect>()->anchoredPosition;
    EXPECT_NEAR(knob.x, 200 / 2.0f * p.stick->inputDir.x, 1e-3f) << "the knob shows the keys";
    EXPECT_NEAR(knob.y, 200 / 2.0f * p.stick->inputDir.y, 1e-3f);
    Vec3 from = p.player.position();
    p.w.step(60);
    Vec3 moved = p.player.position() - from;
    moved.y = 0;
    EXPECT_NEAR(length(moved), c.speed, 0.06f);
    EXPECT_FLOAT_EQ(p.headBobSpeed(), c.clipSpeed);
    EXPECT_TRUE(p.steps->isWalking);
    for (Key k : c.keys) p.w.releaseKey(k);
    p.w.step(2);
    EXPECT_EQ(p.stick->inputDir, Vec2(0, 0));
    EXPECT_EQ(p.knob.getComponent<UiRect>()->anchoredPosition, Vec2(0, 0));
    EXPECT_FALSE(p.steps->isWalking);
  }
}

// Keys stand in for a thumb only while the stick is on screen (the pause, the intro
// and the endings hide it) and no thumb is on it.
TEST(PlayerKeyboardTest, TheKeysGiveWayToAHiddenStickAndToAThumb) {
  Walker hidden;
  hidden.joy.setActive(false);
  hidden.w.holdKey(Key::W);
  Vec3 from = hidden.player.position();
  hidden.w.step(60);
  EXPECT_NEAR(distance(from, hidden.player.position()), 0, 1e-3f);

  Walker thumb;
  thumb.w.press(0, {200, 200});
  thumb.w.step();
  thumb.w.move(0, {300, 200});  // full right
  thumb.w.holdKey(Key::W);
  thumb.w.step(5);
  EXPECT_NEAR(thumb.stick->inputDir.x, 0.5f, 1e-5f);
  EXPECT_EQ(thumb.stick->inputDir.y, 0);
  thumb.w.release(0);
  thumb.w.step(2);
  EXPECT_EQ(thumb.stick->inputDir, Vec2(0, 1)) << "the keys take over when the thumb lifts";
}

TEST(PlayerMoverTest, PaceFollowsTheStickAsTheTableSays) {
  struct Case {
    Vec2 dir;
    float speed;      // metres per second along the ground
    float clipSpeed;  // head bob and hand
  };
  const Case cases[] = {
      {{0, 0.2f}, 0.2f * 4, 0.54f},
      {{0, 0.5f}, 0.5f * 4, 0.64f},
      {{0, 1.0f}, 4, 1.0f},
      {{0, -0.2f}, 0.2f * 4, 0.54f},  // a slight backward push moves at forward speed
      {{0, -1.0f}, 2, 0.54f},
      {{0.6f, 0.1f}, 0.6f * 3, 0.7f},
  };
  for (const Case& c : cases) {
    Walker p;
    p.stick->inputDir = c.dir;
    p.w.step(2);
    Vec3 from = p.player.position();
    p.w.step(60);
    Vec3 moved = p.player.position() - from;
    moved.y = 0;
    EXPECT_NEAR(length(moved), c.speed, 0.05f) << c.dir.x << "," << c.dir.y;
    EXPECT_FLOAT_EQ(p.headBobSpeed(), c.clipSpeed) << c.dir.x << "," << c.dir.y;
    EXPECT_TRUE(p.steps->isWalking);
  }
}

TEST(PlayerMoverTest, LettingGoStopsFootstepsHeadBobAndHand) {
  Walker p;
  p.stick->inputDir = {0, 1};
  p.w.step(3);
  EXPECT_TRUE(p.headAnim->isPlaying("HeadBobNy"));  // from the second moving frame
  EXPECT_TRUE(p.handAnim->isPlaying("PlayerHand"));
  p.stick->resetJoystick();
  p.w.step();
  EXPECT_FALSE(p.steps->isWalking);
  EXPECT_FALSE(p.headAnim->isPlaying("HeadBobNy"));
  EXPECT_FALSE(p.handAnim->isPlaying("PlayerHand"));
  EXPECT_EQ(p.headBobSpeed(), 0);
}

TEST(PlayerMoverTest, DeadPlayersDoNotMoveWhateverTheStickHolds) {
  Walker p;
  p.mover->playerDead = true;
  p.stick->inputDir = {0, 1};
  Vec3 from = p.player.position();
  p.w.step(60);
  EXPECT_NEAR(distance(from, p.player.position()), 0, 1e-4);
  EXPECT_EQ(p.mover->forwardSpeed, 0);
  EXPECT_FALSE(p.player.getComponent<CharacterController>()->enabled());
}

TEST(PlayerMoverTest, StartsAtTheSpawnPointWhenThereIsOne) {
  TestWorld w;
  w.object("PlayerSpawn").setPosition({5, 2, -3});
  auto& player = w.object("Player");
  player.addComponent<CharacterController>();
  auto& m = player.addComponent<FPSControllerNEW>();
  (void)m;
  w.step();
  EXPECT_NEAR(player.position().x, 5, 0.05f);
  EXPECT_NEAR(player.position().z, -3, 0.05f);
}

TEST(PlayerMoverTest, OffALedgeTheFallSpeedsUpAndAirMovementIsDamped) {
  Walker p;
  p.floor.setActive(false);  // nothing underfoot
  p.stick->inputDir = {0, 1};
  p.w.step();
  const float y0 = p.player.position().y;
  Vec3 from = p.player.position();
  p.w.step(30);
  const float fallen = y0 - p.player.position().y;
  // Half a second: gravity once through the velocity and once directly.
  EXPECT_GT(fallen, 0.5f * 9.81f * 0.25f);
  Vec3 moved = p.player.position() - from;
  EXPECT_NEAR(std::sqrt(moved.x * moved.x + moved.z * moved.z), 0.5f * 4 * 0.5f, 0.1f);
  EXPECT_LT(p.mover->velocity.y, -4.0f);
}

// The look stick sits at (600, 200) with a range of 100 px; a finger 100 px to the
// right of it is full deflection.
struct Looker {
  TestWorld w;
  SceneObject& holder = w.object("Sens");
  SceneObject& player = w.object("Player");
  SceneObject& head = w.object("Head", &player);
  SceneObject& active = w.object("PlayerActive");
  SceneObject& canvas = w.object("Canvas");
  SceneObject& stickObject = w.object("LookStick", &canvas);
  OnScreenJoystick* stick = nullptr;
  saveSensitivityData* sens = nullptr;
  CameraFollowExample* look = nullptr;
  explicit Looker(float sensitivity = 150) {
    sens = &holder.addComponent<saveSensitivityData>();
    sens->sliderValue = sensitivity;
    canvas.addComponent<Canvas>();
    canvas.addComponent<UiRect>();
    auto& r = stickObject.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.anchoredPosition = {600, 200};
    r.sizeDelta = {200, 200};
    stickObject.addComponent<Image>();
    stick = &stickObject.addComponent<OnScreenJoystick>();
    stick->range = 100;
    look = &head.addComponent<CameraFollowExample>();
    look->RotateJoystick = stick;
    look->player = &player;
    look->playerHead = &head;
    look->senseHolder = &holder;
    look->playerActive = &active;
    w.step();
  }
  void hold(Vec2 deflection) {
    w.press(0, Vec2(600, 200) + deflection * 100.0f);
    w.step();
  }
};

TEST(PlayerLookTest, FullDeflectionTurns750AndTilts375DegreesPerSecond) {
  Looker l;
  l.hold({1, 0});
  ASSERT_NEAR(l.stick->deflection().x, 1, 1e-5);
  float yaw0 = l.player.eulerAngles().y;
  l.w.step(6);  // 0.1 s
  EXPECT_NEAR(deltaAngle(yaw0, l.player.eulerAngles().y), 75, 0.5f);

  l.hold({0, 1});
  l.w.step(6);
  EXPECT_NEAR(l.look->rotationx, 37.5f + 375.0f / 60, 0.5f);  // the hold frame counts too
  EXPECT_NEAR(l.head.localEulerAngles().x, 360 - l.look->rotationx, 0.01f);
  l.w.step(60);
  EXPECT_FLOAT_EQ(l.look->rotationx, 80);
}

// On the look pad the view follows the finger: a swipe turns by its length, not by
// how many frames it took. With the shipped pad (0.04) and sensitivity 150 a pixel
// turns half a degree and tilts a quarter, as a swipe at 60 frames a second always did.
TEST(PlayerLookTest, APadSwipeTurnsTheSameAtAnyFrameRate) {
  struct Case {
    int fps;
    Vec2 swipe;  // pixels over a third of a second
    float yaw, pitch;
  };
  const Case cases[] = {
      {30, {100, 0}, 50, 0},  {60, {100, 0}, 50, 0},  {120, {100, 0}, 50, 0},
      {30, {-60, 40}, -30, 10}, {60, {-60, 40}, -30, 10}, {120, {-60, 40}, -30, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps, swipe " << c.swipe.x << "," << c.swipe.y);
    Looker l;
    l.stick->kind = JoystickKind::Pad;
    l.stick->sensitivity = 0.04f;
    const float dt = 1.0f / static_cast<float>(c.fps);
    const int frames = c.fps / 3;
    Vec2 at{600, 200};
    l.w.press(0, at);
    l.w.step(1, dt);
    const float yaw0 = l.player.eulerAngles().y;
    for (int i = 0; i < frames; ++i) {
      at += c.swipe / static_cast<float>(frames);
      l.w.move(0, at);
      l.w.step(1, dt);
    }
    l.w.step(5, dt);  // held still: no further turn
    EXPECT_NEAR(deltaAngle(yaw0, l.player.eulerAngles().y), c.yaw, 0.05f);
    EXPECT_NEAR(l.look->rotationx, c.pitch, 0.05f);
  }
}

// The turning keys turn at a sixth of the look control's full rate, and not while
// the look control is off the screen.
TEST(PlayerLookTest, TheTurningKeysTurnAtASixthOfFullDeflection) {
  struct Case {
    Key key;
    float degrees;  // in 0.5 s at sensitivity 150
    bool shown;
  };
  for (const Case c : {Case{Key::Right, 62.5f, true}, Case{Key::Q, -62.5f, true}, Case{Key::E, 0, false}}) {
    SCOPED_TRACE(keyName(c.key));
    Looker l;
    l.stickObject.setActive(c.shown);
    l.w.holdKey(c.key);
    l.w.step();
    const float yaw0 = l.player.eulerAngles().y;
    l.w.step(30);
    EXPECT_NEAR(deltaAngle(yaw0, l.player.eulerAngles().y), c.degrees, 0.5f);
    EXPECT_EQ(l.look->rotationx, 0);
  }
}

TEST(PlayerLookTest, WithoutPlayerActiveTheHeadStaysButThePlayerTurns) {
  Looker l;
  l.active.setActive(false);
  l.hold({1, 1});
  l.w.step(6);
  EXPECT_EQ(l.look->rotationx, 0);
  EXPECT_GT(std::fabs(deltaAngle(0, l.player.eulerAngles().y)), 10);
}

TEST(PlayerLookTest, ThePitchRateFollowsTheSensitivityOneFrameLate) {
  Looker l(150);
  EXPECT_FLOAT_EQ(l.look->PitchSpeed, 75);
  EXPECT_FLOAT_EQ(l.look->YawSpeed, 150);
  l.sens->sliderValue = 100;
  l.w.step();
  EXPECT_FLOAT_EQ(l.look->PitchSpeed, 75);
  EXPECT_FLOAT_EQ(l.look->YawSpeed, 100);
  l.w.step();
  EXPECT_FLOAT_EQ(l.look->PitchSpeed, 50);
}

TEST(PlayerSensitivityTest, SavedValuesAreCutToWholeNumbers) {
  TestWorld w;
  auto& s = w.add<saveSensitivityData>(w.object("Sens"));
  s.sliderValue = 149.7f;
  s.SaveData();
  EXPECT_EQ(w.prefs().getInt("SensSlideData"), 149);
  w.step();
  EXPECT_TRUE(s.object().keptAcrossLoads());
}

TEST(PlayerSensitivityTest, TheSliderShowsTheHolderAndAStoredZeroBecomes150) {
  for (int stored : {0, 90}) {
    TestWorld w;
    w.prefs().setInt("SensSlideData", stored);
    auto& holder = w.object("Sens");
    auto& sens = w.add<saveSensitivityData>(holder);
    sens.sliderValue = 120;
    auto& so = w.object("Slider");
    auto& slider = w.add<Slider>(so);
    slider.maxValue = 300;
    auto& ss = w.add<SensitivitySlider>(so);
    ss.slider = &slider;
    ss.savedValue = &holder;
    slider.onValueChangedTarget = &so;
    slider.onValueChanged = "DragSlider";
    w.step();
    EXPECT_EQ(w.prefs().getInt("SensSlideData"), stored == 0 ? 150 : stored);
    EXPECT_FLOAT_EQ(slider.value, 120);  // the holder's value, not the stored one
    slider.setValue(200);
    EXPECT_FLOAT_EQ(sens.sliderValue, 200);
    EXPECT_FLOAT_EQ(ss.hSliderValue, 200);
  }
}

// A preference store that counts how often it would write its file.
class CountedPreferences : public Preferences {
 public:
  explicit CountedPreferences(int& writes) : writes_(writes) {}

 protected:
  void persist() override { ++writes_; }

 private:
  int& writes_;
};

// The options panel with the sensitivity slider (50 to 350 over 300 px at x 490..790,
// y 340..380: a finger at x 490 + d sets 50 + d), the holder at the stored 150, and
// a store that counts its writes.
struct OptionsSlider {
  TestWorld w;
  int writes = 0;
  SceneObject& holder = w.object("SensitivityHolder");
  SceneObject& canvas = w.object("Canvas");
  SceneObject& panel = w.object("OptionMenu", &canvas);
  SceneObject& sliderObject = w.object("Slider", &panel);
  saveSensitivityData* sens = nullptr;
  Slider* slider = nullptr;
  OptionsSlider() {
    auto prefs = std::make_unique<CountedPreferences>(writes);
    prefs->setInt("SensSlideData", 150);
    w.engine().setPreferences(std::move(prefs));
    sens = &holder.addComponent<saveSensitivityData>();
    sens->sliderValue = 150;
    canvas.addComponent<Canvas>();
    canvas.addComponent<UiRect>();
    auto& r = sliderObject.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.anchoredPosition = {640, 360};
    r.sizeDelta = {300, 40};
    sliderObject.addComponent<Image>();
    slider = &sliderObject.addComponent<Slider>();
    slider->minValue = 50;
    slider->maxValue = 350;
    slider->onValueChangedTarget = &sliderObject;
    slider->onValueChanged = "DragSlider";
    auto& ss = sliderObject.addComponent<SensitivitySlider>();
    ss.slider = slider;
    ss.savedValue = &holder;
    w.step();
    writes = 0;
  }
  int stored() { return w.prefs().getInt("SensSlideData"); }
  void drag(float from, float to, int frames) {
    w.press(0, {490 + from - 50, 360});
    w.step();
    for (int f = 1; f <= frames; ++f) {
      w.move(0, {490 + from - 50 + (to - from) * static_cast<float>(f) / static_cast<float>(frames), 360});
      w.step();
    }
  }
};

// A drag writes the store once, when the finger lifts, with the value cut to an
// integer; moving the slider again without changing that integer writes nothing.
TEST(PlayerSensitivityTest, ADragIsStoredOnceWhenTheFingerLifts) {
  OptionsSlider o;
  o.drag(100, 180.75f, 30);
  EXPECT_NEAR(o.sens->sliderValue, 180.75f, 0.01f);
  EXPECT_EQ(o.writes, 0) << "the store is written while the finger drags";
  o.w.release(0);
  o.w.step();
  EXPECT_EQ(o.stored(), 180);
  EXPECT_EQ(o.writes, 1);

  o.drag(180.25f, 180.5f, 3);
  o.w.release(0);
  o.w.step();
  o.panel.setActive(false);
  EXPECT_EQ(o.writes, 1) << "the stored integer did not change";
}

// However the panel goes away, the slider's last value is in the store: through a
// button that does not save, the app going to the background, or the scene ending
// with the panel open (a death or an ending takes the run back to the menu).
TEST(PlayerSensitivityTest, TheValueIsStoredWhenThePanelClosesByAnyPath) {
  struct Case {
    const char* name;
    void (*close)(OptionsSlider&);
  };
  const Case cases[] = {
      {"a closing button that does not save hides the panel", [](OptionsSlider& o) { o.panel.setActive(false); }},
      {"the app goes to the background", [](OptionsSlider& o) { o.w.engine().setApplicationPaused(true); }},
      {"the run ends with the panel open",
       [](OptionsSlider& o) { ASSERT_TRUE(o.w.loadScene("Menu", R"({"objects": []})")); }},
  };
  for (const Case& c : cases) {
    OptionsSlider o;
    o.slider->setValue(220.9f);  // as a drag whose lift the panel never saw
    EXPECT_EQ(o.stored(), 150) << c.name;
    c.close(o);
    EXPECT_EQ(o.stored(), 220) << c.name;
    EXPECT_EQ(o.writes, 1) << c.name;
  }
  // And the next run starts from it: closed with resume, then back to the menu.
  OptionsSlider o;
  o.slider->setValue(95);
  o.panel.setActive(false);
  o.w.step();
  ASSERT_TRUE(o.w.loadScene("Menu", R"({"objects": []})"));
  EXPECT_EQ(o.stored(), 95);
  EXPECT_FLOAT_EQ(o.sens->sliderValue, 95);  // the holder lives on with it
}

TEST(PlayerPitchStopTest, TheHeadStaysBetweenMinus40And30) {
  struct Case {
    float pitch, expected;
  };
  const Case cases[] = {{10, 10}, {50, 30}, {100, 320}, {330, 330}, {300, 320}};
  for (const Case& c : cases) {
    TestWorld w;
    auto& player = w.object("Player");
    player.setEulerAngles({0, 45, 0});
    auto& head = w.object("Head", &player);
    auto& ps = w.add<PitchStop>(player);
    ps.player = &player;
    ps.playerHead = &head;
    head.setLocalEulerAngles({c.pitch, 0, 0});
    w.step();
    EXPECT_NEAR(head.localEulerAngles().x, c.expected, 0.01f) << c.pitch;
    EXPECT_NEAR(ps.y, 45, 0.01f);
  }
}

TEST(PlayerOrbitTest, OnlyTheRightHalfOrbitsOncePerFinger) {
  auto run = [](std::vector<Vec2> fingers) {
    TestWorld w;
    auto& target = w.object("Target");
    auto& cam = w.object("Cam");
    cam.setPosition({0, 0, -5});
    auto& mc = w.add<MainCamera>(cam);
    mc.target = &target;
    mc.distance = 5;
    w.step();
    for (std::size_t i = 0; i < fingers.size(); ++i) w.press(static_cast<int>(i), fingers[i]);
    w.step();
    for (std::size_t i = 0; i < fingers.size(); ++i) w.move(static_cast<int>(i), fingers[i] + Vec2(10, 0));
    w.step();
    return mc.xDeg;
  };
  const float start = 0;  // the camera's right is the world's right
  EXPECT_FLOAT_EQ(run({{100, 300}}), start);  // left half of 1280
  const float one = run({{1000, 300}});
  EXPECT_NEAR(one, 10 * 100 / 60.0f, 1e-3);
  EXPECT_NEAR(run({{1000, 300}, {200, 300}}), 2 * one, 1e-3);  // two fingers: twice
}

}  // namespace
}  // namespace hm
