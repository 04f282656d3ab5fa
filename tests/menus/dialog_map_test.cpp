// The map: opened on a touch with the game frozen, closed with time running again,
// and a map marked open in the scene that only hides it.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "menus/dialog_map.h"

namespace hm {
namespace {

using test::PlayControls;

struct MapScreen : PlayControls {
  SceneObject& openArea = w.object("MapOpenArea");
  SceneObject& closeArea = w.object("MapCloseArea");
  MapButton* open = nullptr;

  MapScreen() {
    open = &w.add<MapButton>(openArea);
    open->Map = &map, open->closeMapButton = &closeMapButton;
    open->optionButton = &optionButton, open->mapButton = &mapButton;
    auto& close = w.add<CloseMapButton>(closeArea);
    close.Map = &map, close.closeMapButton = &closeMapButton;
    close.optionButton = &optionButton, close.mapButton = &mapButton;
    closeArea.setActive(false);
    w.step();
  }
};

TEST(DialogMapTest, OpeningFreezesTheGameAndClosingRunsItAgain) {
  MapScreen m;
  m.touch();
  EXPECT_EQ(m.timeScale(), 0);
  EXPECT_EQ(m.shown(), "Joystick JoystickRing FireButton ReloadButton Map CloseMapButton");

  m.openArea.setActive(false);
  m.closeArea.setActive(true);
  m.touch();
  EXPECT_EQ(m.timeScale(), 1);
  EXPECT_EQ(m.shown(), test::kPlaying);
}

TEST(DialogMapTest, AMapMarkedOpenIsOnlyHidden) {
  MapScreen m;
  m.open->mapOpen = true;
  m.map.setActive(true);
  m.w.engine().time().setTimeScale(0.5f);
  m.touch();
  EXPECT_FALSE(m.map.activeSelf());
  EXPECT_EQ(m.timeScale(), 0.5f);
  EXPECT_EQ(m.shown(), test::kPlaying);
}

}  // namespace
}  // namespace hm
