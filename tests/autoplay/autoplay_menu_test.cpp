// The automatic player on the shipped menu: it answers the consent panel when it is
// up, taps PLAY and then the difficulty it was asked for, in portrait and landscape,
// and the run asks for the house with that difficulty on the carrier.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include "shell/difficulty_carrier.h"
#include "platform/scene/scene_manager.h"
#include "autoplay/autoplay_driver.h"
#include "shell/vocabulary.h"
#include "autoplay/autoplay_support.h"

namespace hm {
namespace {

using autoplay::AutoplayDriver;
using test::TestWorld;

struct MenuCase {
  const char* difficulty;
  int width, height;
  int consentAnswered;
};

const char* consentWord(const MenuCase& c) { return c.consentAnswered ? "consentAnswered" : "consentPending"; }

void PrintTo(const MenuCase& c, std::ostream* os) {
  *os << c.difficulty << " " << c.width << "x" << c.height << " " << consentWord(c);
}

class AutoplayMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(AutoplayMenu, ReachesTheHouseWithTheChosenDifficulty) {
  const MenuCase& c = GetParam();
  TestWorld w(test::shippedContent(c.width, c.height));
  w.prefs().setInt(vocab::key::consent, c.consentAnswered);
  std::string error;
  ASSERT_TRUE(w.engine().scenes().loadSceneList(error)) << error;
  w.engine().scenes().addSource(vocab::scene::scene1, R"({"objects": []})");
  ASSERT_TRUE(w.engine().scenes().loadNow(vocab::scene::menu));

  AutoplayOptions o;
  o.difficulty = c.difficulty;
  AutoplayDriver driver(o);
  std::vector<std::string> trace;
  driver.setTrace([&](const std::string& l) { trace.push_back(l); });
  const bool requested = test::drive(w, driver, 600, [&] {
    auto& r = w.requestedScenes();
    return std::find(r.begin(), r.end(), vocab::scene::scene1) != r.end();
  });
  std::string all;
  for (auto& l : trace) all += l + "\n";
  ASSERT_TRUE(requested) << all;
  EXPECT_EQ(w.prefs().getInt(vocab::key::consent), 1);
  EXPECT_EQ(all.find("tap ACCEPT") != std::string::npos, c.consentAnswered == 0) << all;

  const BetweenScenesValues* carrier = w.engine().findComponent<BetweenScenesValues>();
  ASSERT_NE(carrier, nullptr);
  const std::string d = c.difficulty;
  EXPECT_EQ(carrier->difficultyEasy, d == "EASY");
  EXPECT_EQ(carrier->difficultyMedium, d == "MEDIUM");
  EXPECT_EQ(carrier->difficultyHard, d == "HARD");
  EXPECT_EQ(carrier->difficultyExtreme, d == "EXTREME");
  // It never asked for anything else: no help, no quit, no outside page.
  EXPECT_FALSE(w.engine().quitRequested());
  EXPECT_TRUE(w.engine().openedUrls().empty());
}

INSTANTIATE_TEST_SUITE_P(Menu, AutoplayMenu,
                         ::testing::Values(MenuCase{"EASY", 1280, 720, 0}, MenuCase{"MEDIUM", 1080, 1920, 0},
                                           MenuCase{"HARD", 1920, 1080, 1}, MenuCase{"EXTREME", 720, 1280, 1}),
                         [](const auto& info) {
                           const MenuCase& c = info.param;
                           return std::string(c.difficulty) + "_" + std::to_string(c.width) + "x" +
                                  std::to_string(c.height) + "_" + consentWord(c);
                         });

}  // namespace
}  // namespace hm
