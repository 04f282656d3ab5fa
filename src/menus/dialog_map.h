#pragma once
// The map: opening it freezes the game and swaps the map and option buttons for the
// map's close button; closing it undoes that.
#include "menus/menu_any_touch.h"
#include "platform/core/scene_object.h"

namespace hm {

// Any touch: with `mapOpen` set only hides the map; otherwise map and close button
// shown, option and map buttons hidden, time frozen.
struct MapButton : menus::AnyTouchHandler {
  Ref<SceneObject> Map, closeMapButton, optionButton, mapButton;
  bool mapOpen = false;  // set in the scene
  static void describe(Describe<MapButton>& d);

 protected:
  void onTouch() override;
};

// Any touch: map and close button hidden, option and map buttons shown, time runs.
struct CloseMapButton : menus::AnyTouchHandler {
  Ref<SceneObject> Map, closeMapButton, optionButton, mapButton;
  static void describe(Describe<CloseMapButton>& d);

 protected:
  void onTouch() override;
};

}  // namespace hm
