// The map's dot: which floor a height is on, where the player's x and z land on
// that floor's plan, the plan lit up and the floor named, and a dot that follows him.
#include <gtest/gtest.h>

#include "menus/map_marker.h"
#include "player/floor_triggers.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// A house 20 x 16 (x -10..10, z -8..8) with a cellar, a ground floor and an upper
// floor drawn as three quarters of one picture.
struct MapRig {
  TestWorld w;
  SceneObject& player = w.object("Player");
  SceneObject& canvas = w.object("Canvas");
  SceneObject& view = w.object("MapView", &canvas);
  SceneObject& picture = w.object("MapImage", &view);
  SceneObject& dot = w.object("Dot", &picture);
  SceneObject& highlight = w.object("Highlight", &picture);
  SceneObject& name = w.object("FloorName", &view);
  MapMarker* marker = nullptr;

  MapRig() {
    canvas.addComponent<Canvas>();
    canvas.addComponent<UiRect>();
    view.addComponent<UiRect>();
    picture.addComponent<UiRect>().sizeDelta = {700, 700};
    dot.addComponent<UiRect>().sizeDelta = {30, 30};
    dot.setActive(false);
    highlight.addComponent<UiRect>();
    name.addComponent<UiRect>();
    marker = &view.addComponent<MapMarker>();
    marker->player = &player;
    marker->marker = dot.getComponent<UiRect>();
    marker->floorHighlight = highlight.getComponent<UiRect>();
    marker->floorText = &name.addComponent<Text>();
    marker->worldMin = {-10, -8};
    marker->worldMax = {10, 8};
    marker->floorNames = {"CELLAR", "GROUND FLOOR", "UPSTAIRS"};
    marker->floorTops = {-0.5f, 2.6f, 100};
    marker->floorPlans = {{0, 0, 0.5f, 0.5f}, {0, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 1, 1}};
  }
  Vec2 dotAt() { return dot.getComponent<UiRect>()->anchorMin; }
  std::string floorName() { return name.getComponent<Text>()->text; }
};

void expectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-5f);
  EXPECT_NEAR(got.y, want.y, 1e-5f);
}

TEST(MapMarkerTest, TheDotStandsOnThePlanOfTheFloorThePlayerIsOn) {
  struct Case {
    Vec3 at;
    const char* floor;
    Vec2 dot;
  };
  const Case cases[] = {
      {{0, 1, 0}, "GROUND FLOOR", {0.25f, 0.75f}},      // the middle of the house
      {{-10, 1, -8}, "GROUND FLOOR", {0, 0.5f}},        // its south-west corner
      {{10, 4.2f, 8}, "UPSTAIRS", {1, 1}},               // the north-east corner upstairs
      {{5, -2, -4}, "CELLAR", {0.375f, 0.125f}},         // three quarters east, a quarter north
      {{0, 2.59f, 0}, "GROUND FLOOR", {0.25f, 0.75f}},  // half way up the stairs, just below
      {{0, 2.61f, 0}, "UPSTAIRS", {0.75f, 0.75f}},       // ... and just above
      {{30, 1, -30}, "GROUND FLOOR", {0.5f, 0.5f}},     // outside: held at the plan's edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    MapRig r;
    r.player.setPosition(c.at);
    r.w.step();
    EXPECT_TRUE(r.dot.activeSelf());
    expectNear(r.dotAt(), c.dot);
    EXPECT_EQ(r.dot.getComponent<UiRect>()->anchorMax, r.dotAt());
    EXPECT_EQ(r.floorName(), c.floor);
    const int f = r.marker->floorAt(c.at.y);
    const UiRect& h = *r.highlight.getComponent<UiRect>();
    expectNear(h.anchorMin, {r.marker->floorPlans[f].x, r.marker->floorPlans[f].y});
    expectNear(h.anchorMax, {r.marker->floorPlans[f].z, r.marker->floorPlans[f].w});
  }
}

// With a map holder the floor triggers' floor decides, whatever the height: half way
// up the stairs the player is on the floor he last stepped off, and a floor number
// the lists do not name falls back to the height.
TEST(MapMarkerTest, WithAMapHolderItsFloorDecides) {
  struct Case {
    int floor;
    float y;
    const char* name;
  };
  for (const Case c : {Case{2, 1.0f, "UPSTAIRS"}, Case{1, 2.9f, "GROUND FLOOR"}, Case{3, 1.0f, "CELLAR"},
                       Case{7, 4.2f, "UPSTAIRS"}}) {
    SCOPED_TRACE(c.floor);
    MapRig r;
    SceneObject& holder = r.w.object("MapHolder");
    holder.addComponent<MapScript>().floor = c.floor;
    r.marker->mapHolder = &holder;
    r.marker->mapFloors = {3, 1, 2};
    r.player.setPosition({0, c.y, 0});
    r.w.step();
    EXPECT_EQ(r.floorName(), c.name);
    const Vec4 plan = r.marker->floorPlans[r.marker->currentFloor(c.y)];
    expectNear(r.dotAt(), {(plan.x + plan.z) / 2, (plan.y + plan.w) / 2});
  }
}

TEST(MapMarkerTest, TheDotFollowsThePlayerWhileTheMapIsOpenEvenWithTimeStopped) {
  MapRig r;
  r.w.engine().time().setTimeScale(0);  // the map freezes the game
  r.player.setPosition({0, 1, 0});
  r.w.step();
  expectNear(r.dotAt(), {0.25f, 0.75f});
  r.player.setPosition({0, -2, 0});
  r.w.step();
  expectNear(r.dotAt(), {0.25f, 0.25f});
  EXPECT_EQ(r.floorName(), "CELLAR");
}

TEST(MapMarkerTest, FloorListsOfDifferentLengthsAreASceneErrorAndNoFloorsShowNoDot) {
  {
    MapRig r;
    r.marker->floorTops = {-0.5f, 2.6f};
    r.w.step();
    const auto lines = r.w.problemLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("floorNames"), std::string::npos) << lines.front();
    EXPECT_FALSE(r.dot.activeSelf());
  }
  {
    MapRig r;
    r.marker->floorNames.clear();
    r.marker->floorTops.clear();
    r.marker->floorPlans.clear();
    r.dot.setActive(true);
    r.w.step();
    EXPECT_FALSE(r.dot.activeSelf());
    EXPECT_EQ(r.w.problemLines(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace hm
