// The exit door with its eight pages, the stair ending's steps and 31.5 s sequence,
// and the gate notice.
#include <gtest/gtest.h>

#include "ads/play_ads.h"
#include "audio/effect_banks.h"
#include "audio/fading_music.h"
#include "audio/play_music.h"
#include "platform/ads/advertising_agent.h"
#include "platform/ads/scripted_ad_provider.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"
#include "player/camera_follow.h"
#include "player/footsteps.h"
#include "player/fps_controller.h"
#include "player/new_joystick.h"
#include "world/click_exit_door.h"
#include "world/counters.h"
#include "world/gate_is_closed_text.h"
#include "world/trigger_end_stair.h"
#include "world_kit.h"

namespace hm {
namespace {

using test::TestWorld;

// Each string is both the name of a scene object and the name of the ClickExitDoor field that
// refers to it. The win must turn every one of them off, so the winning test goes through this
// same list.
const char* const kExitHidden[] = {"hollowmay", "mom", "baby", "joystick", "joystickRing", "swipeArea",
                                   "optionButton", "healthBar", "keyTexture", "pagesTexture"};

// A scene with the exit script wired to its door, page counter, player and three sound holders.
// The world comes first among the members because the initialisers of the camera and the door
// already need it. Each test builds its own rig, so page counts and shown objects never carry
// over.
struct ExitRig {
  TestWorld w;
  SceneObject& camera = test::mainCamera(w);
  SceneObject& door = test::tappable(w, "ExitDoor", "exitdoor", 1.5f);
  ClickExitDoor* exit = nullptr;
  countBookPages* pages = nullptr;
  PlayMusic* music = nullptr;
  MusicFade* fade = nullptr;
  PlayBackgroundSound* background = nullptr;
  std::map<std::string, SceneObject*> objects;

  ExitRig() {
    SceneObject& holder = w.object("ExitScript");
    holder.setPosition({0, 0, 1});
    exit = &holder.addComponent<ClickExitDoor>();
    exit->headDoorLocked = &test::soundClip(w, "headDoorLocked");
    pages = &w.object("Pages").addComponent<countBookPages>();
    pages->NowHeadToExitDoorSkylt = &w.object("HeadToExit");
    exit->pages = &pages->object();
    for (const char* f : kExitHidden) objects[f] = &w.object(f);
    // These three start off because the tests watch for them to come on: the refusal notice when
    // pages are missing, the other two after the win.
    for (const char* f : {"NotExitYetSkylt", "blackScreen", "endTextSkylt"}) {
      objects[f] = &w.object(f);
      objects[f]->setActive(false);
    }
    // The script's fields are filled by name through its type information, so the map key has to
    // match the field exactly. The cast is unchecked: a name added to these lists must belong to a
    // field of type Ref<SceneObject>.
    for (auto& [name, o] : objects)
      *static_cast<Ref<SceneObject>*>(exit->type().findField(name.c_str())->address(*exit)) = o;
    SceneObject& player = w.object("Player");
    player.addComponent<AudioSource>().playOnAwake = false;
    test::playerWith(w, player, {"HeadBobNy"});
    player.addComponent<Footsteps>().headBob = &player;
    exit->player = &player;
    SceneObject& sounds = w.object("Sounds");
    sounds.addComponent<AudioSource>().playOnAwake = false;
    music = &sounds.addComponent<PlayMusic>();
    SceneObject& sounds2 = w.object("Sounds2");
    sounds2.addComponent<AudioSource>().playOnAwake = false;
    fade = &sounds2.addComponent<MusicFade>();
    SceneObject& sounds3 = w.object("Sounds3");
    sounds3.addComponent<AudioSource>().playOnAwake = false;
    background = &sounds3.addComponent<PlayBackgroundSound>();
    // Starts as true so that the false seen after the winning tap is a real change.
    background->soundPlaying = true;
    exit->screenSoundHolder = &sounds;
    exit->screenSoundHolder2 = &sounds2;
    exit->screenSoundHolder3 = &sounds3;
    exit->doorCollider = &door;
    w.step();
    // Full volume leaves the fade room to fall. Starting from 0, the frame by frame comparison in
    // the winning test could not see a drop.
    sounds.getComponent<AudioSource>()->setVolume(1);
  }
  // Using at() makes a mistyped name throw, where operator[] would quietly add a null entry and
  // then dereference it.
  bool active(const char* name) { return objects.at(name)->activeSelf(); }
};

// The two distances lie on either side of a reach of 2: at 1.5 the tap plays the locked sound and
// shows the notice, at 2.5 it does neither. In both cases the win must not begin, so fadeOK stays
// false and the ghost's object stays on.
TEST(ExitDoorTest, WithoutAllPagesANearTapIsRefusedAndAFarOneDoesNothing) {
  for (float distance : {1.5f, 2.5f}) {
    SCOPED_TRACE(distance);
    ExitRig r;
    // One page short of the eight that win, so a limit set one too low would show here.
    r.pages->bookPages = 7;
    r.door.setPosition({0, 0, distance});
    test::tapAhead(r.w);
    const bool reached = distance < 2;
    EXPECT_EQ(test::soundCount(r.w, "headDoorLocked"), reached ? 1 : 0);
    EXPECT_EQ(r.active("NotExitYetSkylt"), reached);
    EXPECT_FALSE(r.exit->fadeOK);
    EXPECT_TRUE(r.active("hollowmay"));
  }
}

TEST(ExitDoorTest, EightPagesWinAtOnceWithTheEndTextASecondLaterAndFadesEveryFrame) {
  ExitRig r;
  r.pages->bookPages = 8;
  // Brings the colliders in line with the transforms before the tap, so that the door can be hit
  // where it now stands.
  PhysicsWorld::of(r.w.engine()).syncTransforms();
  r.w.tap(0, test::kAhead);
  for (const char* f : kExitHidden) EXPECT_FALSE(r.active(f)) << f;
  EXPECT_TRUE(r.active("blackScreen"));
  EXPECT_FALSE(r.active("endTextSkylt"));
  EXPECT_TRUE(r.exit->fadeOK);
  EXPECT_EQ(r.w.loggedCount("Du har hittat 8 sidor!!"), 1);
  EXPECT_TRUE(r.fade->soundPlaying);           // fading down
  EXPECT_FALSE(r.background->soundPlaying);    // stopped
  EXPECT_EQ(test::soundCount(r.w, "headDoorLocked"), 0);
  // The door is looked up by name only after a further step, which gives its removal a frame to
  // take effect.
  r.w.step();
  EXPECT_EQ(r.w.engine().findAny("ExitDoor"), nullptr);

  AudioSource& music = *r.music->object().getComponent<AudioSource>();
  float last = music.volume();
  // The volume has to be strictly lower after every single step. A fade that moved only once, at
  // the tap, would fail on the second pass.
  for (int i = 0; i < 5; ++i) {
    r.w.step();
    EXPECT_LT(music.volume(), last);
    last = music.volume();
  }
  // With steps of 1/60 s, the six steps above make 0.1 s, so this reaches about 0.9 s after the
  // tap and the end text must still be off. The next 0.15 s goes to about 1.05 s, just past the
  // one second wait.
  r.w.stepSeconds(0.8);
  EXPECT_FALSE(r.active("endTextSkylt"));
  r.w.stepSeconds(0.15);
  EXPECT_TRUE(r.active("endTextSkylt"));
  // Still one line after more than a second of frames: the fade goes on every frame, but the win
  // itself is not repeated.
  EXPECT_EQ(r.w.loggedCount("Du har hittat 8 sidor!!"), 1);
}

// A scene with the stair trigger at the origin and the player 5 units away, so a test starts the
// ending by walking the body to the origin. What the ending should switch off starts on, and what
// it should show starts off or transparent. The world is declared first because the other members
// are made from it.
struct StairRig {
  TestWorld w;
  SceneObject& camera = w.object("Main Camera");
  CameraFollowExample* look = nullptr;
  SceneObject& body = w.object("PlayerBody");
  SceneObject& head = w.object("PlayerHead");
  FPSControllerNEW* mover = nullptr;
  SceneObject& trigger = w.object("StairTrigger");
  triggerEndStair* stair = nullptr;
  Animation* fall = nullptr;
  Animation* photo = nullptr;
  PlayAds* ads = nullptr;
  std::map<std::string, SceneObject*> hidden;
  SceneObject& ghostOnStairs = w.object("HollowmayStair");
  SceneObject& lastBlack = w.object("BlackLast");
  Image* black = nullptr;
  ScriptedAdProvider& scripted = useScriptedAds(w.engine());

  StairRig() {
    look = &camera.addComponent<CameraFollowExample>();
    body.setTag("Player");
    body.setPosition({0, 0, -5});
    // The body's turn of 70 and the head's tilt of 20 are there to be undone: entry must bring the
    // body's yaw and the head's pitch to 0.
    body.setEulerAngles({0, 70, 0});
    head.setEulerAngles({20, 70, 0});
    mover = &body.addComponent<FPSControllerNEW>();
    mover->setEnabled(false);  // the speeds are what counts here
    // Any speed but 0 would do; the tests look for the trigger setting all three to 0.
    mover->forwardSpeed = mover->backwardSpeed = mover->sidestepSpeed = 3;
    trigger.addComponent<BoxCollider>().isTrigger = true;
    stair = &trigger.addComponent<triggerEndStair>();
    stair->stopWalk = &body;
    stair->playerHead = &head;
    SceneObject& steps = w.object("Steps");
    steps.addComponent<AudioSource>().playOnAwake = false;
    test::playerWith(w, steps, {"HeadBobNy"});
    steps.addComponent<Footsteps>().headBob = &steps;
    stair->footsteps = &steps;
    SceneObject& stick = w.object("Stick");
    stick.addComponent<Image>();
    SceneObject& knob = w.object("Knob", &stick);
    knob.addComponent<UiRect>().anchoredPosition = {30, 30};
    knob.addComponent<Image>();
    auto& joy = stick.addComponent<NewJoystickScript>();
    stair->joystickReset = &stick;
    // As in the exit rig, each string names both the object and the field it is stored in, and the
    // cast relies on every such field being a Ref<SceneObject>.
    for (const char* f : {"joystick", "swipeMovement", "OptionButton", "keyCounter", "healthBar", "Hollowmay"}) {
      hidden[f] = &w.object(f);
      *static_cast<Ref<SceneObject>*>(stair->type().findField(f)->address(*stair)) = hidden[f];
    }
    SceneObject& fallHolder = w.object("Fall");
    fall = &test::playerWith(w, fallHolder, {"PlayerFallStair"}, 10);
    stair->fallAnimation = &fallHolder;
    SceneObject& photoHolder = w.object("Photo");
    photo = &test::playerWith(w, photoHolder, {"PhotoAnimation", "PhotoAnimation2"}, 30);
    stair->photoAnimation = &photoHolder;
    ghostOnStairs.setActive(false);
    stair->HollowmayStair = &ghostOnStairs;
    black = &w.object("BlackEnd").addComponent<Image>();
    black->color.a = 0;
    stair->blackScreenEnd = black;
    lastBlack.setActive(false);
    stair->blackScreenEndLast = &lastBlack;
    SceneObject& fx = w.object("Effects");
    fx.addComponent<AudioSource>().playOnAwake = false;
    fx.addComponent<playSoundEffects>().playerFallStair = &test::soundClip(w, "fall");
    stair->soundEffectsHolder = &fx;
    SceneObject& controller = w.object("GameController");
    ads = &controller.addComponent<PlayAds>();
    ads->blackScreen = &w.object("AdsBlack");
    stair->gameController = &controller;
    w.step();
    joy.inputDir = {0, 1};  // the player is walking
  }
};

TEST(StairEndingTest, OnlyThePlayerFiresItAndThenCannotWalkOrLook) {
  StairRig r;
  // The rig never sets these two references. The script has found the camera and its look control
  // itself by the end of the rig's first step.
  EXPECT_EQ(r.stair->playerStop.get(), &r.camera);
  EXPECT_EQ(r.stair->playerStopscript.get(), r.look);
  SceneObject& ghost = r.w.object("Ghost");
  ghost.setTag("Hollowmay");
  // The ghost goes in first, while nothing has fired yet, so a trigger that ignored the tag would
  // show up here. The single fall sound counted further down confirms that only the player's entry
  // played it.
  test::walkTo(r.w, ghost, {0, 0, 0});
  EXPECT_FALSE(r.stair->triggerInStairActivated);
  EXPECT_TRUE(r.look->enabled());

  test::walkTo(r.w, r.body, {0, 0, 0});
  EXPECT_TRUE(r.stair->triggerInStairActivated);
  EXPECT_EQ(test::soundCount(r.w, "fall"), 1);
  EXPECT_NEAR(r.body.eulerAngles().y, 0, 1e-3);
  EXPECT_NEAR(r.head.eulerAngles().x, 0, 1e-3);
  EXPECT_EQ(r.stair->joystickReset->getComponent<NewJoystickScript>()->inputDir, Vec2(0, 0));
  EXPECT_EQ(r.mover->forwardSpeed, 0);
  EXPECT_EQ(r.mover->backwardSpeed, 0);
  EXPECT_EQ(r.mover->sidestepSpeed, 0);
  EXPECT_FALSE(r.look->enabled());
  EXPECT_TRUE(r.fall->isPlaying("PlayerFallStair"));
  EXPECT_TRUE(r.photo->isPlaying("PhotoAnimation"));
  for (auto& [name, o] : r.hidden) EXPECT_FALSE(o->activeSelf()) << name;
}

TEST(StairEndingTest, TheStairSequenceHandsOverToTheAdsAfter31AndAHalfSeconds) {
  StairRig r;
  r.w.step();
  test::walkTo(r.w, r.body, {0, 0, 0});
  const double t0 = r.w.engine().time().time();
  // Steps on to a moment counted from the entry, not from the previous call, so rounding to whole
  // frames does not add up over the sequence. The moments must be given in rising order, because
  // time cannot be stepped back.
  auto at = [&](double s) { r.w.stepSeconds(s - (r.w.engine().time().time() - t0)); };
  // Most events are caught between two moments close around them: the ghost is off at 2.9 s and on
  // at 3.1 s, which places its appearance near 3 s.
  at(2.9);
  EXPECT_FALSE(r.ghostOnStairs.activeSelf());
  at(3.1);
  EXPECT_TRUE(r.ghostOnStairs.activeSelf());
  at(14.1);
  EXPECT_TRUE(r.photo->isPlaying("PhotoAnimation2"));
  at(18.1);
  EXPECT_FALSE(r.ghostOnStairs.activeSelf());
  at(23.9);
  EXPECT_EQ(r.black->color.a, 0);
  // Halfway up a fade that runs from about 24 s to 28 s: 2 s at a quarter per second gives 0.5.
  // The tolerance of 0.05 allows for 0.2 s of drift.
  at(26.0);
  EXPECT_NEAR(r.black->color.a, 0.5f, 0.05f);
  EXPECT_FALSE(r.lastBlack.activeSelf());
  // Loads made before this point are not the sequence's concern, so the next check asks for
  // exactly one more than this count.
  const int loads = r.scripted.loads;
  at(27.6);
  EXPECT_TRUE(r.lastBlack.activeSelf());
  EXPECT_EQ(r.scripted.loads, loads + 1);
  EXPECT_FALSE(r.ads->startTimer);
  at(28.2);
  EXPECT_FLOAT_EQ(r.black->color.a, 1);
  at(31.4);
  EXPECT_FALSE(r.ads->startTimer);
  at(31.6);
  EXPECT_TRUE(r.ads->startTimer);  // PlayAds.toMainMenu has begun its black wait
}

TEST(StairEndingTest, ASecondEntryRunsItAllAgain) {
  StairRig r;
  test::walkTo(r.w, r.body, {0, 0, 0});
  test::walkTo(r.w, r.body, {0, 0, -5});
  r.w.stepSeconds(1);
  test::walkTo(r.w, r.body, {0, 0, 0});
  EXPECT_EQ(test::soundCount(r.w, "fall"), 2);
  // About 3.2 s after the first entry but only 2.2 s after the second, so the ghost can only have
  // been shown by the first sequence. It is then hidden by hand, and one more second takes the
  // second sequence past its own 3 s mark, where it must show the ghost again.
  r.w.stepSeconds(2.2);
  ASSERT_TRUE(r.ghostOnStairs.activeSelf());  // the first sequence
  r.ghostOnStairs.setActive(false);
  r.w.stepSeconds(1);
  EXPECT_TRUE(r.ghostOnStairs.activeSelf());  // the second sequence, a little later
}

// Shows the order of the work on entry: the speeds are zeroed before the look control is used,
// while the fall, the hiding of objects and the activated flag come after it. With the reference
// null the entry stops in between and leaves a log line naming the field.
TEST(StairEndingTest, WithoutTheLookControlTheFallNeverStarts) {
  StairRig r;
  r.stair->playerStopscript = nullptr;  // no "Main Camera" with one was found
  test::walkTo(r.w, r.body, {0, 0, 0});
  EXPECT_EQ(r.mover->forwardSpeed, 0);  // steps up to 4 happened
  EXPECT_FALSE(r.fall->isPlaying("PlayerFallStair"));
  EXPECT_TRUE(r.hidden["Hollowmay"]->activeSelf());
  EXPECT_FALSE(r.stair->triggerInStairActivated);
  EXPECT_TRUE(test::anyLogContains(r.w, "playerStopscript"));
}

TEST(StairEndingTest, AnInactiveTriggerDoesNothing) {
  StairRig r;
  r.trigger.setActive(false);
  test::walkTo(r.w, r.body, {0, 0, 0});
  EXPECT_FALSE(r.stair->triggerInStairActivated);
  EXPECT_EQ(test::soundCount(r.w, "fall"), 0);
}

// The zone answers to the object tagged Gate, not to the player. The player walks in first and
// stays there, so the notice going off at the end is due to the gate leaving and not to the zone
// being empty.
TEST(GateTextTest, TheNoticeShowsWhileTheGateIsInside) {
  TestWorld w;
  SceneObject& notice = w.object("GateLocked");
  notice.setActive(false);
  SceneObject& zone = w.object("GateZone");
  zone.addComponent<BoxCollider>().isTrigger = true;
  zone.addComponent<GateIsClosedText>().gateIsLockedText = &notice;
  SceneObject& gate = w.object("Gate");
  gate.setTag("Gate");
  gate.setPosition({5, 0, 0});
  SceneObject& player = w.object("Player");
  player.setTag("Player");
  player.setPosition({-5, 0, 0});
  w.step();
  test::walkTo(w, player, {0, 0, 0});
  EXPECT_FALSE(notice.activeSelf());
  test::walkTo(w, gate, {0, 0, 0});
  EXPECT_TRUE(notice.activeSelf());
  test::walkTo(w, gate, {5, 0, 0});
  EXPECT_FALSE(notice.activeSelf());
}

}  // namespace
}  // namespace hm
