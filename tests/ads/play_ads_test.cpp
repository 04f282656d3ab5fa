// The return to the menu after a run: 2 s of black, the interstitial with the game
// frozen and silent, then "Menu"; straight to the menu when none is ready or
// anything fails; and the black screens that ask the SDK for nothing.
#include <gtest/gtest.h>

#include "ads/black_screen_ads.h"
#include "ads/play_ads.h"
#include "build_settings.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/advertising_agent.h"
#include "platform/ads/scripted_ad_provider.h"
#include "platform/scene/scene_manager.h"
#include "shell/vocabulary.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;
using Answer = ScriptedAdProvider::LoadAnswer;

// A play scene's game controller with its black screen, a scripted SDK and a "Menu"
// scene to go to.
struct EndOfRun {
  TestWorld w;
  ScriptedAdProvider& ads = useScriptedAds(w.engine());
  SceneObject& black = w.object("BlackScreen");
  PlayAds* play = nullptr;

  explicit EndOfRun(Answer answer) {
    ads.loadAnswer = answer;
    w.engine().scenes().addSource(vocab::scene::menu, R"({"objects": [{"name": "MenuRoot"}]})");
    black.setActive(false);
    play = &w.add<PlayAds>(w.object("GameController"));
    play->blackScreen = &black;
    w.step();
  }
  bool menuRequested() const {
    auto& r = const_cast<TestWorld&>(w).requestedScenes();
    return !r.empty() && r.back() == vocab::scene::menu;
  }
  float timeScale() { return w.engine().time().timeScale(); }
  bool paused() { return w.engine().audio().paused; }
  // Frames until "Menu" is asked for (at most `limit` seconds).
  double secondsToMenu(double limit = 10) {
    double t = 0;
    while (!menuRequested() && t < limit) {
      w.step();
      t += test::kFrame;
    }
    return t;
  }
};

TEST(PlayAdsTest, WithAnAdReadyTheMenuComesOnlyAfterItCloses) {
  EndOfRun run(Answer::Ready);
  EXPECT_EQ(run.ads.loads, 1);  // asked for on the first frame
  run.play->toMainMenu();
  EXPECT_EQ(run.ads.loads, 2);
  EXPECT_TRUE(run.black.activeSelf());
  EXPECT_TRUE(run.play->startTimer);

  run.w.stepSeconds(1.9);
  EXPECT_EQ(run.ads.shows, 0);
  run.w.stepSeconds(0.2);
  ASSERT_EQ(run.ads.shows, 1);
  EXPECT_TRUE(run.play->showingAds);
  EXPECT_FALSE(run.play->startTimer);
  EXPECT_EQ(run.timeScale(), 0);
  EXPECT_TRUE(run.paused());

  run.w.stepSeconds(5);  // the ad stays up as long as the player looks at it
  EXPECT_FALSE(run.menuRequested());
  EXPECT_EQ(run.timeScale(), 0);

  run.ads.close();
  run.w.step();
  EXPECT_TRUE(run.menuRequested());
  EXPECT_EQ(run.timeScale(), 1);
  EXPECT_FALSE(run.paused());
  EXPECT_EQ(run.w.engine().scenes().activeName(), vocab::scene::menu);
}

TEST(PlayAdsTest, WithoutAnAdTheMenuComesTwoSecondsAfterTheBlack) {
  struct Case {
    const char* name;
    Answer answer;
    bool failShow;
  };
  for (Case c : {Case{"none ready", Answer::Wait, false}, Case{"show fails", Answer::Ready, true}}) {
    EndOfRun run(c.answer);
    run.ads.failShows = c.failShow;
    run.w.engine().time().setTimeScale(0.7f);  // what a death sequence may leave
    run.play->toMainMenu();
    const double t = run.secondsToMenu();
    EXPECT_NEAR(t, 2 / 0.7, 0.05) << c.name;  // the countdown runs on game time
    EXPECT_EQ(run.timeScale(), 1) << c.name;
    EXPECT_FALSE(run.paused()) << c.name;
    EXPECT_EQ(run.w.requestedScenes().size(), 1u) << c.name;
  }
}

TEST(PlayAdsTest, ALoadFailureDuringTheCountdownGoesToTheMenuAtOnce) {
  EndOfRun run(Answer::Wait);
  run.play->toMainMenu();
  run.w.stepSeconds(0.5);
  run.ads.failLoad("no network");
  run.w.step();
  EXPECT_TRUE(run.menuRequested());
  EXPECT_EQ(run.ads.shows, 0);
  EXPECT_EQ(run.timeScale(), 1);
}

TEST(PlayAdsTest, RepeatedCallsStillShowOnceAndOneEventLeadsToOneReturn) {
  EndOfRun run(Answer::Ready);
  run.play->toMainMenu();
  run.w.stepSeconds(1);
  run.play->toMainMenu();  // again while counting
  run.w.stepSeconds(1.2);
  EXPECT_EQ(run.ads.shows, 1);
  // The ad both fails late and closes: one return to the menu.
  run.ads.failLoad();
  run.ads.close();
  run.w.step();
  EXPECT_EQ(run.w.requestedScenes(), (std::vector<std::string>{vocab::scene::menu}));
}

TEST(PlayAdsTest, AdEventsBeforeTheRunEndsAreIgnored) {
  EndOfRun run(Answer::Fail);  // the first-frame load fails
  run.w.step(3);
  EXPECT_FALSE(run.menuRequested());
  EXPECT_FALSE(run.black.activeSelf());
}

TEST(PlayAdsTest, TheShippedLocalAdIsShownUntilATapAndThenTheMenuLoads) {
  EngineOptions o;
  o.contentDir = HM_CONTENT_DIR;
  TestWorld w(o);
  w.engine().scenes().addSource(vocab::scene::menu, R"({"objects": [{"name": "MenuRoot"}]})");
  advertising(w.engine()).init(build::adAppKey);
  SceneObject& black = w.object("BlackScreen");
  auto& play = w.add<PlayAds>(w.object("GameController"));
  play.blackScreen = &black;
  w.stepSeconds(1);  // the first-frame load has answered
  play.toMainMenu();
  w.stepSeconds(2.1);
  ASSERT_NE(w.engine().find(AdOverlay::kObjectName), nullptr);
  EXPECT_EQ(w.engine().time().timeScale(), 0);
  w.stepSeconds(1);
  EXPECT_TRUE(w.requestedScenes().empty());
  w.tap(0, {640, 360});
  w.step();
  EXPECT_EQ(w.requestedScenes(), (std::vector<std::string>{vocab::scene::menu}));
  EXPECT_EQ(w.engine().findAny(AdOverlay::kObjectName), nullptr);
  EXPECT_EQ(w.engine().time().timeScale(), 1);
  EXPECT_FALSE(w.engine().audio().paused);
}

TEST(BlackScreenAdsTest, BlackScreensShowOnceAndLeaveForTheMenuOnlyWhenAsked) {
  TestWorld w;
  auto& ads = useScriptedAds(w.engine());
  w.engine().scenes().addSource(vocab::scene::menu, R"({"objects": []})");
  SceneObject& black = w.object("Black");
  black.setActive(false);

  auto& quit = w.add<startGameOverAds>(w.object("QuitDialog"));
  quit.blackScreen = &black;
  w.engine().time().setTimeScale(0);
  quit.toMainMenu();
  EXPECT_TRUE(black.activeSelf());
  EXPECT_TRUE(quit.showingAds);
  EXPECT_EQ(w.engine().time().timeScale(), 1);
  black.setActive(false);
  quit.toMainMenu();  // once per component
  EXPECT_FALSE(black.activeSelf());

  SceneObject& endObject = w.object("TheEnd");
  endObject.setActive(false);
  auto& end = w.add<TheEndAds>(endObject);
  end.blackScreen = &black;
  EXPECT_FALSE(black.activeSelf());
  endObject.setActive(true);  // created in the running scene
  EXPECT_TRUE(black.activeSelf());
  EXPECT_TRUE(end.showingAds);

  w.stepSeconds(3);
  EXPECT_TRUE(w.requestedScenes().empty());
  EXPECT_TRUE(ads.calls.empty());
  w.engine().time().setTimeScale(0);
  end.InterstitialAdClosedEvent();
  EXPECT_EQ(w.engine().time().timeScale(), 1);
  EXPECT_EQ(w.requestedScenes(), (std::vector<std::string>{vocab::scene::menu}));
  quit.readyToMainMenu();
  EXPECT_EQ(w.requestedScenes().size(), 2u);
}

}  // namespace
}  // namespace hm
