// The painting ending (26 s to the menu) and the family ending (placing the player,
// the paper that becomes tappable, and 22.5 s from the tap to the menu, with the end
// screen's overlays), all on scaled time.
#include <gtest/gtest.h>

#include "audio/effect_banks.h"
#include "audio/play_music.h"
#include "menus/end_text_fade.h"
#include "menus/look_at_hollowmay_family.h"
#include "menus/set_player_pos_and_rot.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"
#include "player/camera_follow.h"
#include "player/fps_controller.h"
#include "world/world_kit.h"

namespace hm {
namespace {

using test::TestWorld;

// Looks only for the name among the scenes asked for so far, so it turns true once and stays true.
// It can't tell one request from two, which is why the timeline tests also check the size of the
// list.
bool menuRequested(TestWorld& w) {
  for (const std::string& s : w.requestedScenes())
    if (s == "Menu") return true;
  return false;
}

// Turning playOnAwake off means the holder's own source does not start by itself; a test then
// hears only what the ending starts.
SceneObject& soundHolder(TestWorld& w, const char* name) {
  SceneObject& o = w.object(name);
  o.addComponent<AudioSource>().playOnAwake = false;
  return o;
}

// Members are built in the order they are declared, so `w` has to stay first: every reference
// below it is initialised by a call on that world.
struct PaintingRig {
  TestWorld w;
  SceneObject& head = w.object("HeadCamera");
  SceneObject& endCam = w.object("EndCamera");
  SceneObject& black = w.object("BlackScreen");
  SceneObject& baby = w.object("Baby");
  SceneObject& painting = w.object("HollowmayTavla");
  SceneObject& momPainting = w.object("HollowmayMomTavla");
  SceneObject& sounds = soundHolder(w, "TavlorSounds");
  SceneObject& endText = w.object("TheEndText");
  SceneObject& ending = w.object("Ending");

  PaintingRig() {
    // A scene with no objects is enough for the menu request to have something to load.
    w.engine().scenes().addSource("Menu", R"({"objects": []})");
    test::playerWith(w, painting, {endTextFade::kPaintingClip}, 2);
    test::playerWith(w, momPainting, {endTextFade::kMomPaintingClip}, 2);
    auto& bank = sounds.addComponent<soundEffectCam2>();
    bank.tavlorFalls = &test::soundClip(w, "tavlorFalls");
    bank.theEnd = &test::soundClip(w, "theEnd");
    // The head camera and the black screen are left active, because the first rows of the timeline
    // expect both to be on before the end camera takes over.
    for (SceneObject* o : {&endCam, &baby, &endText}) o->setActive(false);
    // Hidden before the component is added, so the ending can't begin while its fields are still
    // being filled in.
    ending.setActive(false);
    auto& e = ending.addComponent<endTextFade>();
    e.headCamera = &head;
    e.endCamera = &endCam;
    e.blackScreen = &black;
    e.baby = &baby;
    e.hollowmayTavla = &painting;
    e.hollowmayMomTavla = &momPainting;
    e.tavlorSoundHolder = &sounds;
    e.theEndText = &endText;
  }
  // The object must carry an Animation that has this clip, as both paintings do from the
  // constructor; the results are dereferenced unchecked.
  AnimationState& fall(SceneObject& p, const char* clip) { return *p.getComponent<Animation>()->state(clip); }
};

TEST(PaintingEndingTest, EndCameraAt14PaintingsFallAt17EndTextAt20MenuAt26) {
  PaintingRig r;
  // Three seconds pass with the ending hidden, so a clock counted from the start of the world
  // instead of from activation would put every row below off by 3 s.
  r.w.stepSeconds(3);
  r.ending.setActive(true);  // the ending starts when its object first shows
  r.w.step();
  // Each event is bracketed by two rows 0.1 s either side of it: the end camera at 14 by 13.9 and
  // 14.1, the fall at 17, the text at 20, the menu at 26. Moving an event means moving both of its
  // rows.
  const struct {
    double at;
    bool endCamera, falling, endText, menu;
  } steps[] = {{13.9, false, false, false, false}, {14.1, true, false, false, false},
               {16.9, true, false, false, false},  {17.1, true, true, false, false},
               {19.9, true, true, false, false},   {20.1, true, true, true, false},
               {25.9, true, true, true, false},    {26.1, true, true, true, true}};
  // Rows give absolute times but the world advances by differences: going from 13.9 to 14.1 steps
  // only 0.2 s. `now` must therefore be updated on every pass.
  double now = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.at);
    r.w.stepSeconds(s.at - now);
    now = s.at;
    EXPECT_EQ(menuRequested(r.w), s.menu);
    // Loading the menu replaces the play scene, so the references held by the rig must not be read
    // after this row.
    if (s.menu) break;
    EXPECT_EQ(r.endCam.activeSelf(), s.endCamera);
    EXPECT_EQ(r.head.activeSelf(), !s.endCamera);
    EXPECT_EQ(r.baby.activeSelf(), s.endCamera);
    EXPECT_EQ(r.black.activeSelf(), !s.endCamera || s.endText) << "black before the end camera and at the end";
    EXPECT_EQ(r.endText.activeSelf(), s.endText);
    // The count must still be 1 in the later rows, so a sound started again on each frame would
    // fail here.
    EXPECT_EQ(test::soundCount(r.w, "tavlorFalls"), s.falling ? 1 : 0);
    EXPECT_EQ(test::soundCount(r.w, "theEnd"), s.endText ? 1 : 0);
    if (s.falling) {
      EXPECT_FLOAT_EQ(r.fall(r.painting, endTextFade::kPaintingClip).speed(), 0.6f);
      EXPECT_FLOAT_EQ(r.fall(r.momPainting, endTextFade::kMomPaintingClip).speed(), 0.6f);
      // At speed 0.6 a 2 s clip lasts about 3.3 s, from 17 to roughly 20.3. It must still be
      // playing at 19.9, when at full speed it would have ended at 19. By 25.9 it is over, hence
      // the way out once the end text shows.
      EXPECT_TRUE(r.painting.getComponent<Animation>()->isPlaying() || s.endText);
    }
  }
  EXPECT_EQ(r.w.requestedScenes().size(), 1u);
  // The streamed message is evaluated only when the expectation fails, so front() is never called
  // on an empty list.
  EXPECT_TRUE(r.w.problemLines().empty()) << r.w.problemLines().front();
}

// The camera hangs under the head and the head under the player, so placing the player moves the
// whole chain. As in the painting rig, `w` must be declared first.
struct FamilyRig {
  TestWorld w;
  SceneObject& player = w.object("Player");
  SceneObject& head = w.object("Head", &player);
  SceneObject& camera = w.object("Main Camera", &head);
  SceneObject& family = w.object("Family");
  SceneObject& black = w.object("BlackScreen");
  SceneObject& congrats = w.object("Congratulations");
  SceneObject& endText = w.object("TheEndText");
  SceneObject& touchText = w.object("TouchText");
  SceneObject& optionButton = w.object("OptionButton");
  SceneObject& mapButton = w.object("MapButton");
  SceneObject& screenSound = soundHolder(w, "ScreenSound");
  SceneObject& scripts = w.object("ScriptHolder");
  SceneObject& blood = w.object("EndScreenEffectBlood");
  SceneObject& noise = w.object("EndScreenEffectBrus");
  SceneObject& paper = w.object("SecretPaper");
  SetPlayerPosAndRot* ending = nullptr;
  LookAtHollowmayFamily* screen = nullptr;
  FPSControllerNEW* mover = nullptr;
  CameraFollowExample* look = nullptr;

  FamilyRig() {
    w.engine().scenes().addSource("Menu", R"({"objects": []})");
    camera.addComponent<Camera>();
    test::playerWith(w, camera, {SetPlayerPosAndRot::kCameraClip}, 2);
    look = &camera.addComponent<CameraFollowExample>();
    look->setEnabled(false);  // stands for the look control; only its switch matters
    look->setEnabled(true);
    mover = &player.addComponent<FPSControllerNEW>();
    // Disabled so the controller does not run, while its speed fields can still be read and
    // written by the ending.
    mover->setEnabled(false);
    // All three speeds start above zero, so finding them at 0 later proves that the ending took
    // them away.
    mover->forwardSpeed = 3;
    mover->backwardSpeed = 2;
    mover->sidestepSpeed = 2.5f;
    screenSound.addComponent<PlayMusic>();
    // Blood starts opaque and noise starts clear. The tests expect blood to be cleared on the
    // first step and both alphas to agree later, which these unequal starting values would not
    // give by themselves.
    blood.addComponent<MeshRenderer>().color = {0.6f, 0, 0, 1};
    noise.addComponent<MeshRenderer>().color = {1, 1, 1, 0};
    screen = &scripts.addComponent<LookAtHollowmayFamily>();
    screen->healthDecayRate = 25;  // 100 gone in 4 s
    screen->screenSoundHolder = &screenSound;
    for (SceneObject* o : {&family, &black, &congrats, &endText, &touchText}) o->setActive(false);
    // Away from the origin, so the check on where the sound plays can't pass with a default
    // position.
    paper.setPosition({3, 1, 4});
    test::playerWith(w, paper, {SetPlayerPosAndRot::kPaperClip}, 1);
    // The paper is active from the beginning, unlike the painting ending's object, so this
    // sequence counts from the world's first steps. All its fields are set before any step is
    // taken.
    ending = &paper.addComponent<SetPlayerPosAndRot>();
    ending->player = &player;
    ending->family = &family;
    ending->blackScreen = &black;
    ending->congratulationsText = &congrats;
    ending->theEndText = &endText;
    ending->touchText = &touchText;
    ending->seeFamilyLjud = &test::soundClip(w, "seeFamily");
    ending->optionButton = &optionButton;
    ending->mapButton = &mapButton;
    ending->scriptHolder = &scripts;
  }
  float bloodAlpha() const { return blood.getComponent<MeshRenderer>()->color.a; }
  float noiseAlpha() const { return noise.getComponent<MeshRenderer>()->color.a; }
};

// The steps add up to 1.9, 2.1, 3.9 and 4.1 s, one pair around the placing at 2 s and one around
// the family's appearance at 4 s.
TEST(FamilyEndingTest, ThePlayerIsPlacedAt2AndThePaperBecomesTappableAt4) {
  FamilyRig r;
  r.w.step();
  EXPECT_EQ(r.bloodAlpha(), 0) << "the blood overlay starts clear";
  EXPECT_FLOAT_EQ(r.blood.getComponent<MeshRenderer>()->color.r, 0.6f);
  r.w.stepSeconds(1.9);
  EXPECT_EQ(r.player.position(), (Vec3{0, 0, 0}));
  r.w.stepSeconds(0.2);
  EXPECT_NEAR(glm::distance(r.player.position(), SetPlayerPosAndRot::kPlayerPosition), 0, 1e-3);
  // Compared by the angle between the two rotations, since different Euler angles can describe the
  // same rotation.
  EXPECT_LT(angleBetween(r.player.rotation(), fromEuler(SetPlayerPosAndRot::kPlayerAngles)), 0.01f);
  EXPECT_LT(angleBetween(r.camera.rotation(), fromEuler(SetPlayerPosAndRot::kCameraAngles)), 0.01f);
  EXPECT_FALSE(r.family.activeSelf());
  EXPECT_NE(r.paper.tag(), SetPlayerPosAndRot::kTappableTag);
  // Placed before the family, he can neither walk nor look away from it.
  EXPECT_EQ(r.mover->forwardSpeed, 0);
  EXPECT_EQ(r.mover->backwardSpeed, 0);
  EXPECT_EQ(r.mover->sidestepSpeed, 0);
  EXPECT_FALSE(r.look->enabled());
  r.w.stepSeconds(1.8);
  EXPECT_FALSE(r.family.activeSelf());
  r.w.stepSeconds(0.2);
  EXPECT_TRUE(r.family.activeSelf());
  EXPECT_TRUE(r.touchText.activeSelf());
  EXPECT_EQ(r.paper.tag(), SetPlayerPosAndRot::kTappableTag);
  EXPECT_FALSE(menuRequested(r.w));
}

TEST(FamilyEndingTest, FromTheTapThePaperGoesTheScreenBleedsAndTheMenuLoads22Point5SecondsLater) {
  FamilyRig r;
  // Just past the 4 s at which the paper becomes tappable. The handler is then called directly, so
  // this covers the sequence after a tap and not the touch itself.
  r.w.stepSeconds(4.2);
  r.ending->clickPaperAnim();
  EXPECT_FALSE(r.touchText.activeSelf());
  // The tag becomes the literal text "null", not an empty string.
  EXPECT_EQ(r.paper.tag(), "null");
  // Fatal on failure, because the next line takes the last entry of the list of started sounds.
  ASSERT_EQ(test::soundCount(r.w, "seeFamily"), 1);
  EXPECT_EQ(test::started(r.w).back().position, (Vec3{3, 1, 4}));
  EXPECT_TRUE(r.paper.getComponent<Animation>()->isPlaying(SetPlayerPosAndRot::kPaperClip));
  EXPECT_TRUE(r.camera.getComponent<Animation>()->isPlaying(SetPlayerPosAndRot::kCameraClip));

  // Read in pairs again: paper gone at 1 s, bleeding from 3 to 7.5, congratulations from 9.5 to
  // 15.5, menu at 22.5. The end text is held less tightly: it has to appear somewhere between 15.6
  // and 16.6.
  const struct {
    double at;  // seconds since the tap
    bool paper, bleeding, black, congrats, endText, menu;
  } steps[] = {{0.9, true, false, false, false, false, false},  {1.1, false, false, false, false, false, false},
               {2.9, false, false, false, false, false, false}, {3.1, false, true, false, false, false, false},
               {7.4, false, true, false, false, false, false},  {7.6, false, false, true, false, false, false},
               {9.4, false, false, true, false, false, false},  {9.6, false, false, true, true, false, false},
               {15.4, false, false, true, true, false, false},  {15.6, false, false, true, false, false, false},
               {16.6, false, false, true, false, true, false},  {22.4, false, false, true, false, true, false},
               {22.6, false, false, true, false, true, true}};
  double now = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.at);
    r.w.stepSeconds(s.at - now);
    now = s.at;
    EXPECT_EQ(menuRequested(r.w), s.menu);
    if (s.menu) break;
    EXPECT_EQ(r.paper.activeSelf(), s.paper);
    EXPECT_EQ(r.screen->ifEnd, s.bleeding);
    EXPECT_EQ(r.black.activeSelf(), s.black);
    // The fade flag and both buttons switch together with the black screen, so one column of the
    // table covers all four.
    EXPECT_EQ(r.screen->ifEndfadeDown, s.black);
    EXPECT_EQ(r.optionButton.activeSelf(), !s.black);
    EXPECT_EQ(r.mapButton.activeSelf(), !s.black);
    EXPECT_EQ(r.congrats.activeSelf(), s.congrats);
    EXPECT_EQ(r.endText.activeSelf(), s.endText);
  }
  EXPECT_EQ(r.w.requestedScenes().size(), 1u);
}

TEST(FamilyEndingTest, TheOverlaysGrowOpaqueWithTheCountdownAndStayWhereTheyStopped) {
  FamilyRig r;
  r.w.stepSeconds(4.2);
  r.ending->clickPaperAnim();
  r.w.stepSeconds(3.0 + 2.0);  // bleeding for about 2 of its 4.5 s: 50 of 100 gone
  // Two seconds at 25 per second leave 100 - 50 = 50, and the alpha is the share lost, 50 / 100 =
  // 0.5. The tolerance of 1 allows 0.04 s of drain, room for the frame in which bleeding starts.
  EXPECT_NEAR(r.screen->health, 50, 1);
  EXPECT_NEAR(r.bloodAlpha(), 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(r.noiseAlpha(), r.bloodAlpha());
  EXPECT_FLOAT_EQ(r.blood.getComponent<MeshRenderer>()->color.r, 0.6f) << "only the alpha changes";
  // This is 8.5 s after the tap, one second after black stopped the bleeding at 7.5.
  r.w.stepSeconds(2.5 + 1);  // past 4 s of bleeding, then black
  const float stopped = r.bloodAlpha();
  // The alpha is not clamped: 4.5 x 25 = 112.5 lost gives about 1.125.
  EXPECT_GT(stopped, 1) << "4.5 s at 25 per second overshoots 100";
  r.w.stepSeconds(3);
  // Exact equality is meant. Had the drain gone on, these 3 s would have added 0.75.
  EXPECT_EQ(r.bloodAlpha(), stopped);
}

TEST(FamilyEndingTest, APausedGameHoldsThePaperSequence) {
  FamilyRig r;
  r.w.stepSeconds(4.2);
  r.ending->clickPaperAnim();
  r.w.engine().time().setTimeScale(0);
  // Longer than the whole 22.5 s sequence, so any wait that ignored the time scale would have run
  // out by now.
  r.w.stepSeconds(30);
  EXPECT_TRUE(r.paper.activeSelf());
  EXPECT_FALSE(menuRequested(r.w));
  r.w.engine().time().setTimeScale(1);
  // The full length is still needed after the pause, as none of the 30 s counted.
  r.w.stepSeconds(22.6);
  EXPECT_TRUE(menuRequested(r.w));
}

}  // namespace
}  // namespace hm
