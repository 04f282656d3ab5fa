// The shipped menu scene: it loads and runs without errors, covers the menu with the
// consent panel until it has been answered, and takes a finger from PLAY through the
// choice of place and EASY to the house in portrait and landscape alike, or through
// the school's or the farmhouse's difficulty to its tap-to-start screen and that place. The music
// speaker keeps the player's choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/difficulty_carrier.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_rect.h"
#include "shell/vocabulary.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// The menu from content/, loaded as the game loads it. The play scene is a stand-in
// so that a load request for it is accepted whether or not the real one is listed.
struct MenuScene {
  TestWorld w;

  MenuScene(int width, int height, int consentAnswered = 0, int musicStatus = 0)
      : w(test::shippedContent(width, height)) {
    w.prefs().setInt(vocab::key::consent, consentAnswered);
    w.prefs().setInt(vocab::key::musicStatus, musicStatus);
    std::string error;
    EXPECT_TRUE(w.engine().scenes().loadSceneList(error)) << error;
    w.engine().scenes().addSource("Scene1", R"({"objects": []})");
    w.engine().scenes().addSource("Scen1", R"({"objects": []})");
    w.engine().scenes().addSource("Scen2", R"({"objects": []})");
    EXPECT_TRUE(w.engine().scenes().loadNow("Menu")) << w.engine().scenes().lastError();
  }

  std::vector<std::string> errors() { return w.problemLines(); }

  bool shown(const char* name) {
    SceneObject* o = w.engine().findAny(name);
    EXPECT_NE(o, nullptr) << name;
    return o && o->activeInHierarchy();
  }

  // A thumb pressed and lifted in the middle of the button's rectangle on screen,
  // which must lie whole on the screen.
  void tapButton(const char* name) {
    SceneObject* o = w.engine().find(name);
    ASSERT_NE(o, nullptr) << name << " is not shown";
    const Rect r = o->getComponent<UiRect>()->screenRect();
    const Vec2 size{static_cast<float>(w.engine().options().screenWidth),
                    static_cast<float>(w.engine().options().screenHeight)};
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.max().x <= size.x && r.max().y <= size.y) << name << " leaves the screen";
    w.press(0, r.center());
    w.step();
    w.release(0);
    w.step();
  }
};

TEST(MenuSceneTest, RunsCleanAndShowsTheConsentPanelUntilAnswered) {
  {
    MenuScene m(1080, 1920);
    m.w.step(120);
    EXPECT_EQ(m.errors(), std::vector<std::string>{});
    EXPECT_TRUE(m.shown("ConsentPanel"));
    EXPECT_FALSE(m.shown("MenuButtons"));

    m.tapButton("AcceptButton");
    EXPECT_FALSE(m.shown("ConsentPanel"));
    EXPECT_TRUE(m.shown("MenuButtons"));
    EXPECT_EQ(m.w.prefs().getInt(vocab::key::consent), 1);
  }
  MenuScene answered(1080, 1920, 1);
  answered.w.step(120);
  EXPECT_EQ(answered.errors(), std::vector<std::string>{});
  EXPECT_FALSE(answered.shown("ConsentPanel"));
  EXPECT_TRUE(answered.shown("MenuButtons"));
}

TEST(MenuSceneTest, PlayThenEasyLoadsThePlaySceneInBothScreenShapes) {
  struct Shape {
    int width, height;
  };
  for (const Shape s : {Shape{1080, 1920}, Shape{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    MenuScene m(s.width, s.height, 1);
    m.w.step(10);
    m.tapButton("PlayButton");
    EXPECT_TRUE(m.shown("LevelPanel"));
    EXPECT_FALSE(m.shown("MenuButtons"));
    m.tapButton("HouseButton");
    EXPECT_TRUE(m.shown("DifficultyPanel"));
    EXPECT_FALSE(m.shown("LevelPanel"));

    m.tapButton("EasyButton");
    EXPECT_EQ(m.w.requestedScenes(), std::vector<std::string>{"Scene1"});
    SceneObject* carrier = m.w.engine().findAny("DifficultyCarrier");
    ASSERT_NE(carrier, nullptr) << "the carrier survives the load";
    auto* values = carrier->getComponent<BetweenScenesValues>();
    ASSERT_NE(values, nullptr);
    EXPECT_TRUE(values->difficultyEasy);
    EXPECT_FALSE(values->difficultyMedium || values->difficultyHard || values->difficultyExtreme);
    EXPECT_EQ(m.errors(), std::vector<std::string>{});
  }
}

// The school and the farmhouse: each has its own difficulties and its own tap-to-start screen.
TEST(MenuSceneTest, EachHuntedPlaceStartsFromItsOwnTapToStartScreen) {
  struct Place {
    const char* button;
    const char* panel;
    const char* easy;
    const char* hard;
    const char* startScreen;
    const char* scene;
  };
  const Place places[] = {
      {"SchoolButton", "SchoolPanel", "SchoolEasyButton", "SchoolHardButton", "SchoolStart", "Scen1"},
      {"FarmButton", "FarmPanel", "FarmEasyButton", "FarmHardButton", "FarmStart", "Scen2"},
  };
  for (const Place& place : places) {
    for (const char* difficulty : {place.easy, place.hard}) {
      SCOPED_TRACE(difficulty);
      MenuScene m(1920, 1080, 1);
      m.w.step(10);
      m.tapButton("PlayButton");
      m.tapButton(place.button);
      EXPECT_TRUE(m.shown(place.panel));
      EXPECT_FALSE(m.shown("LevelPanel"));

      m.tapButton(difficulty);
      auto* values = m.w.engine().findAny("DifficultyCarrier")->getComponent<BetweenScenesValues>();
      EXPECT_EQ(values->difficultyEasy, difficulty == place.easy);
      EXPECT_EQ(values->difficultyHard, difficulty == place.hard);
      EXPECT_FALSE(values->difficultyMedium || values->difficultyExtreme);
      EXPECT_FALSE(m.shown(place.panel));
      // The finger that chose is gone before the screen that any touch starts comes up.
      EXPECT_FALSE(m.shown(place.startScreen));
      m.w.step(30);
      EXPECT_TRUE(m.shown(place.startScreen));
      EXPECT_EQ(m.w.requestedScenes(), std::vector<std::string>{});

      m.w.press(0, {100, 100});  // anywhere
      m.w.step();
      EXPECT_EQ(m.w.requestedScenes().at(0), place.scene);
      EXPECT_EQ(m.errors(), std::vector<std::string>{});
    }
  }
}

TEST(MenuSceneTest, BackFromEachPanelOfTheChoiceGoesOneStepBack) {
  MenuScene m(1080, 1920, 1);
  m.w.step(10);
  m.tapButton("PlayButton");
  m.tapButton("SchoolButton");
  m.tapButton("SchoolBackButton");
  EXPECT_TRUE(m.shown("LevelPanel"));
  m.tapButton("FarmButton");
  m.tapButton("FarmBackButton");
  EXPECT_TRUE(m.shown("LevelPanel"));
  m.tapButton("HouseButton");
  m.tapButton("DifficultyBackButton");
  EXPECT_TRUE(m.shown("LevelPanel"));
  m.tapButton("LevelBackButton");
  EXPECT_TRUE(m.shown("MenuButtons"));
  EXPECT_FALSE(m.shown("LevelPanel"));
  EXPECT_EQ(m.w.requestedScenes(), std::vector<std::string>{});
}

TEST(MenuSceneTest, TheSpeakerSwitchesTheMusicAndKeepsTheChoice) {
  MenuScene m(1080, 1920, 1, 1);
  m.w.step(2);
  AudioSource* music = m.w.engine().find("MusicHolder")->getComponent<AudioSource>();
  EXPECT_FALSE(music->isPlaying()) << "music stays off when it was switched off";

  SceneObject* speaker = m.w.engine().findWithTag("speaker");
  ASSERT_NE(speaker, nullptr);
  const Vec3 p = Camera::main(m.w.engine())->worldToScreenPoint(speaker->position());
  m.w.tap(0, {p.x, p.y});
  m.w.step();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(m.w.prefs().getInt(vocab::key::musicStatus), 0);
  EXPECT_EQ(m.errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace hm
