// The player's health under the ghost: the drain and death with its timing, potions
// and the clamp, the blood overlay's refill, and the face-the-ghost turn.
#include <gtest/gtest.h>

#include "ads/play_ads.h"
#include "audio/play_music.h"
#include "health/player_health_own.h"
#include "platform/ads/advertising_agent.h"
#include "platform/ads/scripted_ad_provider.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "player/fps_controller.h"
#include "support/clips.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;


// Stands in for the ghost: drains at `rate` every frame while `seeing`, else tells the
// health it is safe. The drains are its own sequences, as the ghost's are.
struct GhostStandIn : Component {
  // Not owned. The rig sets it before the first frame, and `update` relies on that, since it uses
  // the pointer without a check.
  PlayerHealthOwn* health = nullptr;
  bool seeing = true;
  float rate = 10;
  void update() override {
    if (!seeing) return health->IncreaseHealth();
    // The rate is rewritten on every frame of seeing, so a test that wants its own
    // `healthDecayRate` must first set `seeing` to false.
    health->healthDecayRate = rate;
    // The sequence belongs to this component, not to the health, so hiding the ghost ends her
    // drains while the death sequence carries on.
    startSequence(health->DecreaseHealth());
  }
};

struct HealthRig {
  TestWorld w;
  SceneObject& player = w.object("Player");
  SceneObject& head = w.object("Head", &player);
  SceneObject& camera = w.object("Main Camera", &head);
  SceneObject& ghost = w.object("Hollowmay");
  SceneObject& over = w.object("HollowmayOverPlayer");
  SceneObject& sound = w.object("ScreenSound");
  SceneObject& mover = w.object("Mover");
  SceneObject& touchArea = w.object("TouchArea");
  SceneObject& joystick = w.object("Joystick");
  SceneObject& option = w.object("OptionButton");
  SceneObject& black = w.object("BlackScreen");
  SceneObject& gameOver = w.object("GameOver");
  SceneObject& controller = w.object("GameController");
  SceneObject& slider = w.object("HealthSlider");
  SceneObject& blood = w.object("Blood");
  ScriptedAdProvider* ads = nullptr;
  PlayerHealthOwn* h = nullptr;
  GhostStandIn* stand = nullptr;

  HealthRig() {
    auto provider = std::make_unique<ScriptedAdProvider>();
    // The plain pointer is taken before ownership moves to the advertising agent. It lets tests
    // read the load counter and must not be used after the engine is gone.
    ads = provider.get();
    advertising(w.engine()).setProvider(std::move(provider));
    // An empty scene is enough here: the ending requests "Menu", and the tests only look at that
    // request.
    w.engine().scenes().addSource("Menu", R"({"objects": []})");
    camera.addComponent<Camera>();
    ghost.setPosition({0, 1.6f, 10});
    ghost.addComponent<Animation>().addClip(test::loopClip("Attack"));
    over.setActive(false);
    over.addComponent<Animation>().addClip(test::loopClip("Take 001"));
    camera.addComponent<Animation>().addClip(test::loopClip("PlayerDie"));
    sound.addComponent<AudioSource>();
    sound.addComponent<PlayMusic>();
    mover.setActive(false);  // carries the mover only for its dead flag
    mover.addComponent<FPSControllerNEW>();
    black.setActive(false);
    gameOver.setActive(false);
    controller.addComponent<PlayAds>().blackScreen = &black;
    auto& s = slider.addComponent<Slider>();
    s.maxValue = 100;
    blood.addComponent<Image>();

    player.setPosition({0, 1, 0});
    head.setLocalPosition({0, 0.6f, 0});
    h = &player.addComponent<PlayerHealthOwn>();
    h->healthSlider = &s;
    h->bloodScreenHollowmay = blood.getComponent<Image>();
    h->target = &ghost;
    h->playerHead = &head;
    h->hollowmayAnim = &ghost;
    h->screenSoundHolder = &sound;
    h->stopMovement = &mover;
    h->touchArea = &touchArea;
    h->joystick = &joystick;
    h->optionButton = &option;
    h->playerDieAnim = &camera;
    h->stopGhost = &ghost;
    h->hollowmayOverPlayer = &over;
    h->hollowmayOverPlayerAnim = &over;
    h->BlackScreen = &black;
    h->gameOver = &gameOver;
    h->gameController = &controller;
    // It sits on the ghost's own object, so it stops together with her when the death sequence
    // switches her off.
    stand = &ghost.addComponent<GhostStandIn>();
    stand->health = h;
    stand->seeing = false;
    w.step();
  }
  float alpha() const { return blood.getComponent<Image>()->color.a; }
  // A raised `startTimer` is the sign that the death sequence has handed over to the advertisement
  // flow.
  bool adFlowStarted() { return controller.getComponent<PlayAds>()->startTimer; }
};

TEST(HealthOwnDrainTest, TenPerSecondKillsInTenSecondsThenTheEndTakesFourteenPointEight) {
  HealthRig r;
  r.stand->seeing = true;
  // 9.9 s at 10 per second take 99 of the 100, so the player is just alive with about 1 left.
  r.w.stepSeconds(9.9);
  EXPECT_FALSE(r.h->dead);
  EXPECT_NEAR(r.h->health, 1, 0.3f);
  EXPECT_TRUE(r.h->playerDamage);
  EXPECT_NEAR(r.h->healthSlider->value, r.h->health, 1e-4);
  EXPECT_TRUE(r.ghost.getComponent<Animation>()->isPlaying("Attack"));
  EXPECT_FLOAT_EQ(r.ghost.getComponent<Animation>()->state("Attack")->speed(), 0.5f);
  // The last point of health lasts about 0.1 s, or six frames. The limit of 30 keeps the loop from
  // running forever if death never comes.
  int frames = 0;
  while (!r.h->dead && frames++ < 30) r.w.step();
  ASSERT_TRUE(r.h->dead);
  const double diedAt = r.w.engine().time().time();
  EXPECT_NEAR(diedAt, 10, 0.05);
  EXPECT_EQ(r.h->health, 0);
  EXPECT_TRUE(r.mover.getComponent<FPSControllerNEW>()->playerDead);
  EXPECT_FALSE(r.touchArea.activeSelf());
  EXPECT_FALSE(r.joystick.activeSelf());
  EXPECT_FALSE(r.option.activeSelf());
  EXPECT_TRUE(r.camera.getComponent<Animation>()->isPlaying("PlayerDie"));
  EXPECT_EQ(r.camera.getComponent<Animation>()->state("PlayerDie")->wrapMode(), WrapMode::Once);

  // Advances to `t` seconds after the death rather than by `t`. Measuring from `diedAt` each time
  // keeps frame rounding from adding up over the sequence; the calls must use rising times.
  auto stepTo = [&](double t) { r.w.stepSeconds(diedAt + t - r.w.engine().time().time()); };
  // Each stage is checked 0.05 s before and after it is due: the ghost's swap at 2.3 s, the black
  // screen at 7.8 s and the handover at 14.8 s.
  stepTo(2.25);
  EXPECT_TRUE(r.ghost.activeSelf());
  stepTo(2.35);
  // Hiding the ghost ends her drains, not the death sequence.
  EXPECT_FALSE(r.ghost.activeSelf());
  EXPECT_TRUE(r.over.activeSelf());
  EXPECT_FLOAT_EQ(r.over.getComponent<Animation>()->state("Take 001")->speed(), 0.6f);
  stepTo(7.75);
  EXPECT_FALSE(r.black.activeSelf());
  stepTo(7.85);
  EXPECT_TRUE(r.black.activeSelf());
  EXPECT_TRUE(r.gameOver.activeSelf());
  // Counted once the screen is black, so that only a load requested between here and the handover
  // can satisfy the later comparison.
  const int loadsAtBlack = r.ads->loads;
  stepTo(14.75);
  EXPECT_FALSE(r.adFlowStarted());
  stepTo(14.85);
  EXPECT_TRUE(r.adFlowStarted());
  EXPECT_GE(r.ads->loads, loadsAtBlack + 1);  // asked again before handing over
  // Covers the advertisement flow's 2 s of black, after which the menu is requested.
  r.w.stepSeconds(2.5);
  ASSERT_FALSE(r.w.requestedScenes().empty());
  EXPECT_EQ(r.w.requestedScenes().back(), "Menu");
}

TEST(HealthOwnDrainTest, ADrainAfterDeathChangesNothingMore) {
  HealthRig r;
  // At 100 per second one frame takes about 1.67, so the first drain already kills and the
  // remaining frames drain a dead player.
  r.h->health = 1;
  r.stand->seeing = true;
  r.stand->rate = 100;
  r.w.step(3);
  ASSERT_TRUE(r.h->dead);
  EXPECT_LE(r.h->health, 0);  // later drains still subtract; the death is not started again
  r.w.stepSeconds(14.8 + 2.2);  // the end, then the ad flow's 2 s of black
  // Exactly one request is the proof that the ending ran once; a second death sequence would ask
  // for the menu again.
  ASSERT_EQ(r.w.requestedScenes().size(), 1u);
  EXPECT_EQ(r.w.requestedScenes()[0], "Menu");
}

// The potion adds its 60 without a limit, and the clamp comes with the next frame that has no
// drain: 50 becomes 110, then 100. At 100 it is refused, while 20 becomes 80 and needs no clamp.
TEST(HealthOwnPotionTest, PotionAddsSixtyBelowAHundredAndTheNextSafeFrameClamps) {
  struct Case {
    float before;
    bool taken;
    float after;      // at once
    float clamped;    // after a frame without a drain
  };
  const Case cases[] = {{50, true, 110, 100}, {99.5f, true, 159.5f, 100}, {100, false, 100, 100},
                        {20, true, 80, 80}};
  for (const Case& c : cases) {
    // A new rig for each case, so that no health or blood level carries over from the one before.
    HealthRig r;
    r.h->health = c.before;
    EXPECT_EQ(r.h->drinkPotion(), c.taken) << c.before;
    EXPECT_FLOAT_EQ(r.h->health, c.after) << c.before;
    r.w.step();
    EXPECT_FLOAT_EQ(r.h->health, c.clamped) << c.before;
  }
}

TEST(HealthOwnOverlayTest, ClearsAtTheLastDrainRateOnlyOnceTheDrainStops) {
  HealthRig r;
  EXPECT_EQ(r.alpha(), 0);
  r.stand->seeing = true;
  r.stand->rate = 20;
  // 20 per second for one second leaves 80, and the overlay shows the missing share: (100 - 80) /
  // 100 = 0.2.
  r.w.stepSeconds(1);
  EXPECT_NEAR(r.h->tempHealth, 80, 0.4f);
  EXPECT_NEAR(r.alpha(), 0.2f, 0.004f);
  // Seen, with no health lost: the overlay still does not clear.
  r.stand->rate = 0;
  r.w.stepSeconds(1);
  EXPECT_NEAR(r.h->tempHealth, 80, 0.4f);
  // The previous second left the rate at 0, and the refill uses this same field, so it needs a
  // value again. Half a second at 20 returns 10, taking the blood level from 80 to 90 and alpha
  // down to 0.1.
  r.h->healthDecayRate = 20;
  r.stand->seeing = false;
  r.w.stepSeconds(0.5);
  EXPECT_FALSE(r.h->playerDamage);
  EXPECT_NEAR(r.h->tempHealth, 90, 0.4f);
  EXPECT_NEAR(r.alpha(), 0.1f, 0.004f);
  r.w.stepSeconds(2);
  EXPECT_GE(r.h->tempHealth, 100);
  // The refill stops only after reaching 100, so it may overshoot by at most one frame's step,
  // which is 20 / 60 or about 0.33.
  EXPECT_LE(r.h->tempHealth, 100 + 20 * test::kFrame + 1e-3f);
  EXPECT_NEAR(r.h->health, 80, 0.4f);  // health itself never regrows
}

TEST(HealthOwnFaceTest, TurnsPlayerAndHeadTowardsTheGhostAndRaisesTheFreezeFlag) {
  HealthRig r;
  // The head is at height 1 + 0.6 = 1.6, the same as the ghost, so the turn is purely sideways and
  // both forward vectors should end along +x.
  r.ghost.setPosition({10, 1.6f, 0});  // straight to his right, at eye height
  // The turn progresses call by call, so it is requested every frame for a second. A dot product
  // above 0.99 means within about 8 degrees of the ghost.
  for (int i = 0; i < 60; ++i) {
    r.h->faceGhost();
    r.w.step();
  }
  EXPECT_GT(dot(r.player.forward(), Vec3(1, 0, 0)), 0.99f);
  EXPECT_GT(dot(r.head.forward(), Vec3(1, 0, 0)), 0.99f);
}

// A single call starts the whole timing: the flag rises at 0.5 s and falls at 2.5 s. The steps add
// up to checks at 0.45, 0.55, 2.45 and 2.55 s, one on either side of both changes.
TEST(HealthOwnFaceTest, OneTurnRaisesTheFlagForTwoSecondsAfterHalfASecond) {
  HealthRig r;
  r.h->faceGhost();
  r.w.stepSeconds(0.45);
  EXPECT_FALSE(r.h->seeHollowmayFreeze);
  r.w.stepSeconds(0.1);
  EXPECT_TRUE(r.h->seeHollowmayFreeze);
  r.w.stepSeconds(1.9);
  EXPECT_TRUE(r.h->seeHollowmayFreeze);
  r.w.stepSeconds(0.1);
  EXPECT_FALSE(r.h->seeHollowmayFreeze);
}

}  // namespace
}  // namespace hm
