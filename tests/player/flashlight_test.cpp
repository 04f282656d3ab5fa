// The flashlight: when its flickers come, the exact steps of each pattern and the
// return to the first intensity; the lights-out scare zone with the frozen player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "audio/effect_banks.h"
#include "audio/sound_kit.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/render/light.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"
#include "player/flashlight_flicker.h"
#include "player/ambient_return.h"
#include "player/flashlight_off.h"
#include "player/footsteps.h"
#include "player/fps_controller.h"
#include "player/new_joystick.h"
#include "support/clips.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// ---------------------------------------------------------------- flicker

EngineOptions seeded(std::uint64_t seed) {
  EngineOptions o;
  o.seed = seed;
  return o;
}

// Equal intensities over `frames` frames.
struct Hold {
  float value;
  int frames;
};

struct Flashlight {
  TestWorld w;
  float dt;
  SceneObject& o = w.object("Flashlight");
  Light& light = o.addComponent<Light>();
  FlashlightBasicFlicker& flicker = o.addComponent<FlashlightBasicFlicker>();

  Flashlight(float intensity, float frameTime, std::uint64_t seed = 1)
      : w(seeded(seed)), dt(frameTime) {
    light.intensity = intensity;
  }

  // Steps until the light leaves its intensity; the frames it took, or -1.
  int untilFlicker(int maxFrames) {
    for (int i = 1; i <= maxFrames; ++i) {
      w.step(1, dt);
      if (light.intensity != flicker.startIntensity) return i;
    }
    return -1;
  }
  // The intensities from the pattern's first frame on, `frames` frames, as holds.
  std::vector<Hold> record(int frames) {
    std::vector<Hold> holds{{light.intensity, 1}};
    for (int i = 1; i < frames; ++i) {
      w.step(1, dt);
      if (light.intensity == holds.back().value) ++holds.back().frames;
      else holds.push_back({light.intensity, 1});
    }
    return holds;
  }
  int framesOf(double seconds) const { return static_cast<int>(std::lround(seconds / dt)); }
};

// Checks on/off holds against their holds (on = `on`, off = 0), one frame of slack,
// and that the light then stays on.
void expectBlinks(const Flashlight& f, const std::vector<Hold>& holds, std::size_t from,
                  std::initializer_list<std::pair<bool, double>> blinks, float on) {
  ASSERT_GE(holds.size(), from + blinks.size() + 1);
  std::size_t i = from;
  for (auto [isOn, hold] : blinks) {
    EXPECT_EQ(holds[i].value, isOn ? on : 0.0f) << "step " << i - from;
    EXPECT_NEAR(holds[i].frames, f.framesOf(hold), 1) << "step " << i - from;
    ++i;
  }
  EXPECT_EQ(holds[i].value, on) << "the pattern ends on";
  EXPECT_EQ(i + 1, holds.size()) << "nothing after the pattern";
}

TEST(FlashlightFlickerTest, WaitsAreDrawnBetween40And80SecondsWithTheDefaults) {
  float lowest = 1000, highest = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    Flashlight f(1, test::kFrame, seed);
    f.w.step();
    EXPECT_GE(f.flicker.timerMax, 40);
    EXPECT_LE(f.flicker.timerMax, 80);
    lowest = std::min(lowest, f.flicker.timerMax);
    highest = std::max(highest, f.flicker.timerMax);
  }
  EXPECT_LT(lowest, 50);  // drawn, not the default 60
  EXPECT_GT(highest, 70);
}

TEST(FlashlightFlickerTest, WithNoSpreadTheFlickerComesEveryDelay) {
  Flashlight f(1, test::kFrame);
  f.flicker.delayTimeBeforeEffect = 2;
  f.flicker.delayTimeOffset = 0;
  double last = 0;
  for (int n = 0; n < 4; ++n) {
    ASSERT_GT(f.untilFlicker(400), 0);
    const double at = f.w.engine().time().time();
    EXPECT_EQ(f.flicker.timerMax, 2);
    if (n > 0) {
      EXPECT_GE(at - last, 2.0 - 1e-4);
      EXPECT_LE(at - last, 2.0 + f.dt + 1e-4);
    }
    last = at;
    f.w.stepSeconds(1.5, f.dt);  // past the pattern, before the next flicker
  }
}

// Every pattern, at two frame rates and two intensities: its exact steps, and the
// light back at exactly the first intensity afterwards.
TEST(FlashlightFlickerTest, EachPatternPlaysItsStepsAndEndsAtTheStartIntensity) {
  struct Case {
    float frameTime;
    float intensity;
  };
  for (const Case c : {Case{1.0f / 60, 1.0f}, Case{1.0f / 30, 1.6f}}) {
    SCOPED_TRACE(testing::Message() << "dt " << c.frameTime << ", intensity " << c.intensity);
    Flashlight f(c.intensity, c.frameTime);
    f.flicker.delayTimeBeforeEffect = 6;
    f.flicker.delayTimeOffset = 0;
    bool seen[3] = {false, false, false};
    for (int n = 0; n < 30 && !(seen[0] && seen[1] && seen[2]); ++n) {
      ASSERT_GT(f.untilFlicker(f.framesOf(7)), 0);
      const float first = f.light.intensity;
      const std::vector<Hold> holds = f.record(f.framesOf(5));  // every pattern is over by then
      EXPECT_EQ(f.light.intensity, c.intensity);
      EXPECT_EQ(f.flicker.currentIntensity, c.intensity);

      if (first == 0) {  // MildFlicker
        seen[0] = true;
        expectBlinks(f, holds, 0,
                     {{false, 0.2}, {true, 0.1}, {false, 0.1}, {true, 0.1}, {false, 0.2},
                      {true, 0.1}, {false, 0.2}, {true, 0.2}, {false, 0.1}},
                     c.intensity);
      } else if (std::fabs(first - (c.intensity - 0.02f)) < 1e-6f) {  // FadeFlicker
        seen[1] = true;
        // One 0.02 step per frame, whatever the frame time, until the next would go
        // below 0; then 0 for at least a frame (the last step may already be ~0).
        std::size_t i = 0;
        while (i < holds.size() && holds[i].value > 1e-4f) {
          EXPECT_EQ(holds[i].frames, 1);
          EXPECT_NEAR(holds[i].value, c.intensity - 0.02f * static_cast<float>(i + 1), 1e-4f);
          ++i;
        }
        ASSERT_LT(i, holds.size());
        std::size_t zero = i;
        int zeroFrames = 0;
        while (zero < holds.size() && holds[zero].value <= 1e-4f) zeroFrames += holds[zero++].frames;
        EXPECT_GE(zeroFrames, 1);
        EXPECT_LE(zeroFrames, 2);
        EXPECT_EQ(holds[zero - 1].value, 0.0f);
        // About intensity / 0.02 frames of fading and the frame held at 0.
        EXPECT_NEAR(static_cast<double>(i) + zeroFrames, c.intensity / 0.02 + 1, 1.0);
        expectBlinks(f, holds, zero, {{true, 0.1}, {false, 0.1}, {true, 0.1}, {false, 0.2}}, c.intensity);
      } else {  // RandomIntensity
        seen[2] = true;
        int frames = 0;
        for (std::size_t i = 0; i + 1 < holds.size(); ++i) {
          EXPECT_GE(holds[i].value, 0.1f);
          EXPECT_LE(holds[i].value, c.intensity);
          frames += holds[i].frames;
        }
        EXPECT_EQ(frames, 45);
        EXPECT_GT(holds.size(), 20u) << "a new intensity each frame";
      }
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << "all three patterns come up";
  }
}

// ---------------------------------------------------------------- scare zone


constexpr Color kDim{0.29f, 0.33f, 0.38f, 0.5f};
constexpr Color kBright{0.74f, 0.87f, 1.0f, 0.5f};
constexpr Color kBlack{0, 0, 0, 0.5f};

// A walking player a step away from the scare zone, with every object it needs.
struct ScareRoom {
  TestWorld w;
  SceneObject& floor = w.object("Floor");
  SceneObject& canvas = w.object("Canvas");
  SceneObject& joy = w.object("Joystick", &canvas);
  SceneObject& knob = w.object("Knob", &joy);
  SceneObject& touchArea = w.object("TouchArea", &canvas);
  SceneObject& player = w.object("Player");
  SceneObject& head = w.object("Head", &player);
  SceneObject& bob = w.object("HeadBob", &player);
  SceneObject& sounds = w.object("SoundHolder");
  SceneObject& sun = w.object("Directional Light");
  SceneObject& face = w.object("Face");
  SceneObject& zone = w.object("FlashlightZone");
  NewJoystickScript& stick = joy.addComponent<NewJoystickScript>();
  FPSControllerNEW& mover = player.addComponent<FPSControllerNEW>();
  Animation& headAnim = head.addComponent<Animation>();
  Animation& bobAnim = bob.addComponent<Animation>();
  AudioSource& steps = sounds.addComponent<AudioSource>();
  FlashlightOff& scare = zone.addComponent<FlashlightOff>();

  ScareRoom() {
    floor.setStatic(true);
    floor.addComponent<BoxCollider>().size = {100, 1, 100};
    floor.setPosition({0, -0.5f, 0});
    canvas.addComponent<Canvas>();
    canvas.addComponent<UiRect>();
    joy.addComponent<UiRect>().sizeDelta = {200, 200};
    joy.addComponent<Image>();
    knob.addComponent<UiRect>();
    knob.addComponent<Image>();
    stick.offset = 2;

    player.setTag("Player");
    player.setPosition({0, 1, 0});
    auto& cc = player.addComponent<CharacterController>();
    cc.height = 1.8f;
    cc.radius = 0.4f;
    mover.joystick = &stick;
    mover.forwardSpeed = 4;
    mover.backwardSpeed = 2;
    mover.sidestepSpeed = 3;
    mover.inAirMultiplier = 1;
    mover.footstepScriptHolder = &sounds;
    mover.headBobAnimHolder = &head;
    mover.playerHand = &head;
    headAnim.addClip(test::loopClip("HeadBobNy"));
    headAnim.addClip(test::loopClip("PlayerHand"));
    bobAnim.addClip(test::loopClip("HeadBobAnimation"));

    steps.playOnAwake = false;
    steps.loop = true;
    steps.clip = &test::makeClip(w, "Step", 5);
    sounds.addComponent<Footsteps>().headBob = &head;
    auto& bank = sounds.addComponent<PlaySounds>();
    bank.flicker = &test::makeClip(w, "Flicker");
    bank.lightSwitch = &test::makeClip(w, "LightSwitch");
    bank.faceSee = &test::makeClip(w, "FaceSee");

    sun.addComponent<Light>().lightType = LightType::Directional;
    face.setActive(false);

    zone.setPosition({0, 1, 2});
    auto& box = zone.addComponent<BoxCollider>();
    box.size = {4, 2, 0.5f};
    box.isTrigger = true;
    scare.soundHolder = &sounds;
    scare.stopMovement = &player;
    scare.touchArea = &touchArea;
    scare.animationHolder = &bob;
    scare.directionalLight = &sun;
    scare.face = &face;

    RenderSettings::of(w.engine()).setAmbientLight({0.1f, 0.1f, 0.1f, 0.5f});
    w.step(10);  // settle on the floor
  }
  Color ambient() { return RenderSettings::of(w.engine()).ambientLight(); }
  double now() { return w.engine().time().time(); }
  // When a sound started, relative to `since`; -1 when it never did.
  double startedAt(const char* clip, double since) {
    for (const StartedSound& s : test::started(w))
      if (s.clip == clip) return s.time - since;
    return -1;
  }
};

void expectColor(Color got, Color want, double at) {
  EXPECT_NEAR(got.r, want.r, 1e-6) << "at " << at;
  EXPECT_NEAR(got.g, want.g, 1e-6) << "at " << at;
  EXPECT_NEAR(got.b, want.b, 1e-6) << "at " << at;
  EXPECT_EQ(got.a, want.a) << "alpha kept, at " << at;
}

TEST(FlashlightOffTest, WalkingInFreezesThePlayerForEightAndAHalfSecondsOfLightsOut) {
  ScareRoom r;
  r.stick.inputDir = {0, 1};  // held forward all the way through
  r.w.step(3);
  r.steps.play();
  r.bobAnim.play("HeadBobAnimation");
  int frames = 0;
  while (r.mover.enabled() && ++frames < 120) r.w.step();
  ASSERT_FALSE(r.mover.enabled()) << "the player walked into the zone";
  const double entry = r.now();

  // At once: head bob and footsteps stop, the look area and the main light go.
  EXPECT_FALSE(r.bobAnim.isPlaying("HeadBobAnimation"));
  EXPECT_FALSE(r.steps.isPlaying());
  EXPECT_FALSE(r.touchArea.activeSelf());
  EXPECT_FALSE(r.sun.activeSelf());
  expectColor(r.ambient(), kDim, 0);

  // The ambient steps, by time since entry; each is checked from one frame after it
  // is due until the next is due.
  struct Change {
    double at;
    Color color;
  };
  const Change changes[] = {{0, kDim}, {0.1, kBright}, {0.2, kDim}, {0.3, kBlack}, {4.0, kBright}};
  const double dt = test::kFrame;
  const Vec3 frozenAt = r.player.position();
  double faceFrom = -1;
  while (r.now() - entry < 8.5 - 1e-6) {
    r.w.step();
    const double t = r.now() - entry;
    if (t < 8.5 - 1e-6) {
      EXPECT_FALSE(r.mover.enabled()) << "frozen at " << t;
      EXPECT_FALSE(r.touchArea.activeSelf()) << "at " << t;
      EXPECT_FALSE(r.sun.activeSelf()) << "at " << t;
    }
    for (std::size_t i = 0; i < std::size(changes); ++i) {
      const double next = i + 1 < std::size(changes) ? changes[i + 1].at : 100;
      if (t >= changes[i].at + dt + 1e-6 && t < next - 1e-6) expectColor(r.ambient(), changes[i].color, t);
    }
    if (r.face.activeSelf() && faceFrom < 0) faceFrom = t;
  }
  EXPECT_NEAR(distance(r.player.position(), frozenAt), 0, 1e-4) << "the held stick did nothing";
  EXPECT_NEAR(faceFrom, 5.5, dt + 1e-6);
  EXPECT_NEAR(r.startedAt("Flicker", entry), 0, 1e-9);
  EXPECT_NEAR(r.startedAt("LightSwitch", entry), 1.3, dt + 1e-6);
  EXPECT_NEAR(r.startedAt("FaceSee", entry), 5.5, dt + 1e-6);

  // Released: the face goes, the lights and the look area return, the zone is gone,
  // and the bright ambient stays.
  r.w.step(2);
  EXPECT_TRUE(r.mover.enabled());
  EXPECT_FALSE(r.face.activeSelf());
  EXPECT_TRUE(r.sun.activeSelf());
  EXPECT_TRUE(r.touchArea.activeSelf());
  EXPECT_EQ(r.w.engine().findAny("FlashlightZone"), nullptr);
  expectColor(r.ambient(), kBright, 8.5);
  const Vec3 releasedAt = r.player.position();
  r.w.step(30);
  EXPECT_GT(distance(r.player.position(), releasedAt), 1.0f) << "walking again";
  EXPECT_EQ(test::audio(r.w).startedCount("Flicker"), 1);
}

TEST(FlashlightOffTest, OnlyThePlayerSetsItOffAndOnlyOnce) {
  ScareRoom r;
  SceneObject& ghost = r.w.object("Ghost");
  ghost.setTag("Enemy");
  ghost.setPosition({10, 0, 10});
  r.scare.onTriggerEnter(ghost.addComponent<BoxCollider>());
  r.w.step();
  EXPECT_TRUE(r.mover.enabled());
  EXPECT_TRUE(r.sun.activeSelf());
  EXPECT_EQ(test::audio(r.w).startedCount("Flicker"), 0);

  Collider& body = *r.player.getComponent<CharacterController>();
  r.scare.onTriggerEnter(body);
  r.w.stepSeconds(2);
  // A second entry while the lights are out (another collider of the player) starts
  // nothing new: one flicker, one face, one release 8.5 s after the first.
  r.scare.onTriggerEnter(body);
  r.w.stepSeconds(6.4);
  EXPECT_FALSE(r.mover.enabled());
  r.w.stepSeconds(0.2);
  EXPECT_TRUE(r.mover.enabled());
  EXPECT_EQ(test::audio(r.w).startedCount("Flicker"), 1);
  EXPECT_EQ(test::audio(r.w).startedCount("FaceSee"), 1);
}


// The house's own darkness comes back after the scare: the zone's steps are left as
// they are, then the ambient fades from the bright end of the scare to the colour
// the scene started with.
TEST(AmbientReturnTest, TheScenesAmbientFadesBackOnceTheScareZoneIsGone) {
  ScareRoom r;
  SceneObject& keeper = r.w.object("AmbientKeeper");
  AmbientReturn& back = keeper.addComponent<AmbientReturn>();
  back.scareZone = &r.zone;
  back.fadeTime = 2;
  r.w.step();
  const Color scene{0.1f, 0.1f, 0.1f, 0.5f};
  expectColor(r.ambient(), scene, 0);

  Collider& body = *r.player.getComponent<CharacterController>();
  r.scare.onTriggerEnter(body);
  r.w.stepSeconds(0.15);
  expectColor(r.ambient(), kBright, 0.15);  // the scare's own flicker is untouched
  r.w.stepSeconds(8.5 - 0.15 - 0.05);
  ASSERT_NE(r.w.engine().findAny("FlashlightZone"), nullptr);
  expectColor(r.ambient(), kBright, 8.45);

  r.w.stepSeconds(0.1);
  ASSERT_EQ(r.w.engine().findAny("FlashlightZone"), nullptr);
  r.w.stepSeconds(1);  // half way
  const Color now = r.ambient();
  EXPECT_LT(now.b, kBright.b - 0.2f);
  EXPECT_GT(now.b, scene.b + 0.2f);
  r.w.stepSeconds(1.2);
  expectColor(r.ambient(), scene, 10.8);
  r.w.stepSeconds(3);
  expectColor(r.ambient(), scene, 13.8);  // and it stays there
}

TEST(AmbientReturnTest, WithoutAZoneItIsASceneErrorAndTheAmbientStays) {
  ScareRoom r;
  SceneObject& keeper = r.w.object("AmbientKeeper");
  keeper.addComponent<AmbientReturn>();
  r.w.step(5);
  const auto lines = r.w.problemLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("scareZone") != std::string::npos;
  })) << "the empty field is named";
  expectColor(r.ambient(), Color{0.1f, 0.1f, 0.1f, 0.5f}, 0);
}

}  // namespace
}  // namespace hm
