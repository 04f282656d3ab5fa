// The tour in a small room (tests/fixtures/scenes/TourRoom.json): a volume that
// shows dust, one that hides what is hidden already, one behind a shut room door and
// one never armed. The automatic player walks into each it can, opening the door on
// the way, and reports what each changed; the exit code says whether all fired.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include "platform/core/engine.h"
#include "platform/run/app.h"
#include "autoplay/autoplay_driver.h"
#include "autoplay/door_tags.h"
#include "autoplay/autoplay_support.h"

namespace hm {
namespace {

using test::TestWorld;

std::string fixtureText(const std::string& name) {
  std::ifstream in(std::string(HM_TEST_FIXTURES) + "/scenes/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

struct TourRoom {
  TestWorld w{test::shippedContent()};
  autoplay::AutoplayDriver driver{[] {
    AutoplayOptions o;
    o.tour = true;
    o.timeLimitSeconds = 150;
    return o;
  }()};

  // Loads the room without the volumes named, and tours it to the end.
  std::vector<std::string> tour(const std::vector<std::string>& without = {}, const std::string& scene = "TourRoom") {
    const bool loaded = w.loadScene(scene, fixtureText(scene));
    EXPECT_TRUE(loaded) << ::testing::PrintToString(w.logLines());
    if (!loaded) return {};
    for (const std::string& name : without) w.engine().destroy(*w.engine().findAny(name));
    if (std::getenv("HM_AUTOPLAY_TRACE")) driver.setTrace([](const std::string& l) { std::cerr << l << '\n'; });
    test::drive(w, driver, 60 * 200, nullptr);
    EXPECT_TRUE(driver.finished());
    if (std::getenv("HM_AUTOPLAY_TRACE"))
      for (const std::string& l : w.problemLines()) std::cerr << l << '\n';
    return linesOf(driver.lastLine());
  }
};

TEST(AutoplayTour, ReportsWhatEachVolumeChangedAndFailsOnOneThatChangesNothing) {
  TourRoom room;
  const std::vector<std::string> lines = room.tour();
  ASSERT_EQ(lines.size(), 5u) << room.driver.lastLine();
  const std::regex frame("[0-9]+");
  const struct {
    const char* volume;
    bool entered;
    const char* effect;
  } expected[] = {
      {"DustVolume", true, "shown Dust, removed itself"},
      {"EmptyVolume", true, "none"},
      {"BehindDoorVolume", true, "shown GhostMan, removed itself"},
      {"UnarmedVolume", false, "none"},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const std::string pattern = std::string("tour: ") + expected[i].volume + " entered=" +
                                (expected[i].entered ? "[0-9]+" : "-") + " effect=" + expected[i].effect;
    EXPECT_TRUE(std::regex_match(lines[i], std::regex(pattern))) << lines[i] << "\nwanted " << pattern;
  }
  EXPECT_EQ(lines.back(), "toured=3/4 fired=2");
  EXPECT_EQ(room.driver.exitCode(), kExitTourIncomplete);
  // The way there went through the door, opened with a tap.
  EXPECT_TRUE(autoplay::isOpenTag(room.w.engine().findAny("RoomDoor/Leaf")->tag()));
}

TEST(AutoplayTour, EveryVolumeFiredIsSuccess) {
  TourRoom room;
  const std::vector<std::string> lines = room.tour({"EmptyVolume", "UnarmedVolume"});
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "toured=2/2 fired=2") << room.driver.lastLine();
  EXPECT_EQ(room.driver.exitCode(), kExitOk);
}

// A volume that shows the ghost while she is shown changes nothing; once the other
// one has hidden her, the tour walks into it again and it shows her.
TEST(AutoplayTour, WalksAgainIntoAStayingVolumeThatChangedNothing) {
  TourRoom room;
  const std::vector<std::string> lines = room.tour({}, "TourRoomAgain");
  ASSERT_EQ(lines.size(), 3u) << room.driver.lastLine();
  EXPECT_TRUE(std::regex_match(lines[0], std::regex("tour: ShowVolume entered=[0-9]+ effect=shown Ghostly"))) << lines[0];
  EXPECT_TRUE(std::regex_match(lines[1], std::regex("tour: HideVolume entered=[0-9]+ effect=hidden Ghostly"))) << lines[1];
  EXPECT_EQ(lines[2], "toured=2/2 fired=2");
  EXPECT_EQ(room.driver.exitCode(), kExitOk);
}

}  // namespace
}  // namespace hm
