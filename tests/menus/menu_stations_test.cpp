// The 3D menu: station buttons tapped through the camera, which buttons listen at
// each station, the one-second pause while the camera moves, and the high-score board.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "audio/effect_banks.h"
#include "audio/sound_kit.h"
#include "menus/menu_stations.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// A clip with a length and nothing to move: enough to see which one plays.
AnimationClip& namedClip(const char* name) {
  static std::vector<std::unique_ptr<AnimationClip>> clips;
  clips.push_back(std::make_unique<AnimationClip>());
  clips.back()->setName(name);
  clips.back()->length = 1.5f;
  clips.back()->wrapMode = WrapMode::Once;
  return *clips.back();
}

// The menu camera at the origin looking along +Z, with its clips and station sound,
// and the station buttons spread out in front of it. The high-score board (with its
// "ok") starts hidden; the backs start switched off.
struct Menu3D {
  TestWorld w;
  SceneObject& cam = w.object("Main Camera");
  Animation* camAnim = nullptr;
  SceneObject& playB = button("PlayButton", "play", {-4, 0, 10});
  SceneObject& helpB = button("HelpButton", "help", {-2, 0, 10});
  SceneObject& quitB = button("QuitButton", "quit", {0, 0, 10});
  SceneObject& scoreB = button("HighscoreButton", "highscore", {2, 0, 10});
  SceneObject& back1B = button("Back1", "back1", {4, 0, 10});
  SceneObject& back2B = button("Back2", "back2", {0, 2, 10});
  SceneObject& board = w.object("HighscoreBoard");
  SceneObject& okB = button("OkButton", "ok", {0, -2, 10}, &board);
  SceneObject& plain = button("Wall", "Untagged", {-2, 2, 10});
  PressPlay* play = nullptr;
  PressHelp* help = nullptr;
  PressQuit* quit = nullptr;
  PressHighscore* score = nullptr;
  PressBack1* back1 = nullptr;
  PressBack2* back2 = nullptr;
  PressHighscoreOk* ok = nullptr;

  Menu3D() {
    w.add<Camera>(cam);
    camAnim = &w.add<Animation>(cam);
    camAnim->playAutomatically = false;
    for (const char* c : {"MenuCamera", "MenuCameraBack", "MenuCameraHelp", "MenuCameraHelpBack"})
      camAnim->addClip(namedClip(c));
    auto& source = w.add<AudioSource>(cam);
    source.playOnAwake = false;
    source.clip = &test::makeClip(w, "knapp");
    w.add<SoundHolder>(cam).KnappExit = &test::makeClip(w, "exit");

    play = &w.add<PressPlay>(playB);
    play->cameraAnimation = &cam;
    play->quitButton = &quitB;
    play->helpButton = &helpB;
    play->backButton1 = &back1B;
    play->highscoreKnapp = &scoreB;
    help = &w.add<PressHelp>(helpB);
    help->cameraAnimation = &cam;
    help->quitButton = &quitB;
    help->playButton = &playB;
    help->backButton2 = &back2B;
    help->highscoreKnapp = &scoreB;
    quit = &w.add<PressQuit>(quitB);
    back1 = &w.add<PressBack1>(back1B);
    back2 = &w.add<PressBack2>(back2B);
    for (PressBack* b : std::initializer_list<PressBack*>{back1, back2}) {
      b->cameraAnimation = &cam;
      b->quitButton = &quitB;
      b->helpButton = &helpB;
      b->playButton = &playB;
      b->highscoreKnapp = &scoreB;
      b->setEnabled(false);
    }
    score = &w.add<PressHighscore>(scoreB);
    score->quitButton = &quitB;
    score->playButton = &playB;
    score->helpButton = &helpB;
    score->highscoreTavla = &board;
    score->soundHolder = &cam;
    ok = &w.add<PressHighscoreOk>(okB);
    ok->quitButton = &quitB;
    ok->playButton = &playB;
    ok->helpButton = &helpB;
    ok->highscoreTavla = &board;
    ok->highscoreKnapp = &scoreB;
    ok->soundHolder = &cam;
    board.setActive(false);
    w.step(3);  // colliders into the physics world
  }

  SceneObject& button(const char* name, const char* tag, Vec3 at, SceneObject* parent = nullptr) {
    SceneObject& o = w.object(name, parent);
    o.setTag(tag);
    o.setPosition(at);
    w.add<BoxCollider>(o);
    return o;
  }

  Vec2 pixelOf(const SceneObject& o) {
    Vec3 p = cam.getComponent<Camera>()->worldToScreenPoint(o.position());
    return {p.x, p.y};
  }
  void tapOn(const SceneObject& o) {
    w.tap(0, pixelOf(o));
    w.step();
  }

  // The tags of the station components that listen now, in a fixed order.
  std::string listening() {
    std::string out;
    auto add = [&](const Component* c, const char* tag) {
      if (c->enabled()) out += out.empty() ? tag : std::string(" ") + tag;
    };
    add(play, "play");
    add(help, "help");
    add(quit, "quit");
    add(score, "highscore");
    add(back1, "back1");
    add(back2, "back2");
    add(ok, "ok");
    return out;
  }
  int sounds(const char* clip) { return test::audio(w).startedCount(clip); }
};

constexpr const char* kMain = "play help quit highscore ok";

struct StationTrip {
  const char* name;
  SceneObject& (*go)(Menu3D&);
  SceneObject& (*back)(Menu3D&);
  const char* goClip;
  const char* backClip;
  const char* goLine;
  const char* arrived;
};

void PrintTo(const StationTrip& t, std::ostream* os) { *os << t.name; }

class StationTripTest : public ::testing::TestWithParam<StationTrip> {};

TEST_P(StationTripTest, NothingListensDuringTheMoveAndTheNextStationListensAfterASecond) {
  const StationTrip& trip = GetParam();
  Menu3D m;
  EXPECT_EQ(m.listening(), kMain);

  m.tapOn(trip.go(m));
  EXPECT_EQ(m.listening(), "ok");  // only the hidden board's ok, which cannot be hit
  EXPECT_TRUE(m.camAnim->isPlaying(trip.goClip));
  EXPECT_TRUE(m.w.logged(trip.goLine));
  EXPECT_EQ(m.sounds("knapp"), 1);

  // During the first second the way back does not react, and neither do the
  // main-station buttons.
  m.w.stepSeconds(0.5);
  m.tapOn(trip.back(m));
  m.tapOn(m.playB);
  m.tapOn(m.helpB);
  EXPECT_FALSE(m.camAnim->isPlaying(trip.backClip));
  EXPECT_EQ(m.sounds("knapp"), 1);
  m.w.stepSeconds(0.5);
  EXPECT_EQ(m.listening(), std::string(trip.arrived) + " ok");

  m.tapOn(trip.back(m));
  EXPECT_EQ(m.listening(), "ok");
  EXPECT_TRUE(m.camAnim->isPlaying(trip.backClip));
  EXPECT_EQ(m.sounds("knapp"), 2);
  EXPECT_EQ(m.w.loggedCount("Play!"), trip.goLine == std::string("Play!") ? 2 : 1);
  m.w.stepSeconds(1.05);
  EXPECT_EQ(m.listening(), kMain);
}

INSTANTIATE_TEST_SUITE_P(
    MenuStations, StationTripTest,
    ::testing::Values(
        StationTrip{"Play", [](Menu3D& m) -> SceneObject& { return m.playB; },
                    [](Menu3D& m) -> SceneObject& { return m.back1B; }, "MenuCamera", "MenuCameraBack", "Play!",
                    "back1"},
        StationTrip{"Help", [](Menu3D& m) -> SceneObject& { return m.helpB; },
                    [](Menu3D& m) -> SceneObject& { return m.back2B; }, "MenuCameraHelp", "MenuCameraHelpBack",
                    "Help!", "back2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuStationsTest, OnlyTheFrameInWhichATouchBeginsCounts) {
  Menu3D m;
  m.tapOn(m.playB);
  // A finger put down on back1 while it is still off, and held past the second.
  m.w.stepSeconds(0.5);
  m.w.press(0, m.pixelOf(m.back1B));
  m.w.stepSeconds(1);
  EXPECT_EQ(m.listening(), "back1 ok");
  EXPECT_FALSE(m.camAnim->isPlaying("MenuCameraBack"));
  m.w.release(0);
  m.w.step();
  // A finger that goes down beside it and slides onto it does nothing either.
  m.w.press(1, m.pixelOf(m.plain));
  m.w.step();
  m.w.move(1, m.pixelOf(m.back1B));
  m.w.step(3);
  EXPECT_FALSE(m.camAnim->isPlaying("MenuCameraBack"));
  m.w.release(1);
  m.w.step();
  m.tapOn(m.back1B);
  EXPECT_TRUE(m.camAnim->isPlaying("MenuCameraBack"));
}

TEST(MenuStationsTest, TapsThatMissEveryStationChangeNothing) {
  struct Case {
    const char* name;
    std::function<Vec2(Menu3D&)> aim;
  };
  const std::vector<Case> cases = {
      {"a collider without a station tag", [](Menu3D& m) { return m.pixelOf(m.plain); }},
      {"nothing at all", [](Menu3D&) { return Vec2(5, 5); }},
      {"a station button farther than 100", [](Menu3D& m) {
         // The play button pushed back along its own line of sight, and grown so it
         // still covers the same spot of the screen.
         m.playB.setPosition(m.playB.position() * 12.0f);
         m.playB.setLocalScale({12, 12, 12});
         m.w.step(3);
         return m.pixelOf(m.playB);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Menu3D m;
    Vec2 at = c.aim(m);
    m.w.tap(0, at);
    m.w.step(2);
    EXPECT_EQ(m.listening(), kMain);
    EXPECT_FALSE(m.camAnim->isPlaying());
    EXPECT_FALSE(m.w.logged("Play!"));
  }
}

TEST(MenuStationsTest, TheHighscoreBoardLetsOnlyOkReactAndOkBringsTheMainStationBackAtOnce) {
  Menu3D m;
  m.tapOn(m.scoreB);
  EXPECT_TRUE(m.board.activeSelf());
  EXPECT_EQ(m.sounds("exit"), 1);
  EXPECT_EQ(m.listening(), "ok");

  m.w.stepSeconds(2);
  for (SceneObject* b : {&m.playB, &m.helpB, &m.scoreB, &m.back1B, &m.back2B}) m.tapOn(*b);
  EXPECT_FALSE(m.camAnim->isPlaying());
  EXPECT_EQ(m.sounds("exit"), 1);
  EXPECT_EQ(m.listening(), "ok");

  m.w.tap(0, m.pixelOf(m.okB));  // the frame of the tap
  EXPECT_FALSE(m.board.activeSelf());
  EXPECT_EQ(m.sounds("exit"), 2);
  EXPECT_EQ(m.listening(), kMain);  // no wait
  m.w.step();
  m.tapOn(m.playB);
  EXPECT_TRUE(m.camAnim->isPlaying("MenuCamera"));
}

TEST(MenuStationsTest, AStationButtonWithoutItsComponentIsASceneErrorAndTheMenuGoesOn) {
  Menu3D m;
  // A second object tagged "play" that carries no PressPlay.
  SceneObject& stray = m.button("StrayPlay", "play", {-4, -2, 10});
  m.w.step(2);
  m.tapOn(stray);
  EXPECT_EQ(m.sounds("knapp"), 1);  // the sound comes first, then the failing step
  bool reported = false;
  for (const std::string& l : m.w.logLines())
    reported = reported || (l.find("StrayPlay") != std::string::npos && l.find("PressPlay") != std::string::npos);
  EXPECT_TRUE(reported);
  m.tapOn(m.playB);
  EXPECT_TRUE(m.w.logged("Play!"));
}

TEST(MenuStationsTest, TheQuitButtonQuits) {
  Menu3D m;
  EXPECT_FALSE(m.w.engine().quitRequested());
  m.quit->clickQuit();
  EXPECT_TRUE(m.w.engine().quitRequested());
}

}  // namespace
}  // namespace hm
