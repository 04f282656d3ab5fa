#pragma once
// A play scene's on-screen controls and dialogs for the dialog tests: every object
// the dialogs switch, a sound-pause holder, and a readout of what is shown.
#include <string>
#include <vector>

#include "audio/stop_all_sound.h"
#include "support/harness.h"

namespace hm::test {

struct PlayControls {
  TestWorld w;
  SceneObject& optionMenu = w.object("OptionMenu");
  SceneObject& optionButton = w.object("OptionButton");
  SceneObject& joystick = w.object("Joystick");
  SceneObject& joystickRing = w.object("JoystickRing");
  SceneObject& mapButton = w.object("MapButton");
  SceneObject& fireButton = w.object("FireButton");
  SceneObject& reloadButton = w.object("ReloadButton");
  SceneObject& map = w.object("Map");
  SceneObject& closeMapButton = w.object("CloseMapButton");
  SceneObject& quitGameMenu = w.object("QuitGameMenu");
  SceneObject& audioStop = w.object("AudioStop");

  PlayControls() {
    w.add<StopAllSound>(audioStop);
    for (SceneObject* o : {&optionMenu, &map, &closeMapButton, &quitGameMenu}) o->setActive(false);
  }

  // The names of the shown controls and dialogs, in a fixed order.
  std::string shown() {
    std::string out;
    for (SceneObject* o : {&optionMenu, &optionButton, &joystick, &joystickRing, &mapButton, &fireButton,
                           &reloadButton, &map, &closeMapButton, &quitGameMenu})
      if (o->activeSelf()) out += (out.empty() ? "" : " ") + o->name();
    return out;
  }
  // Everything hidden, as while a dialog is open.
  void hideAll() {
    for (SceneObject* o : {&optionMenu, &optionButton, &joystick, &joystickRing, &mapButton, &fireButton,
                           &reloadButton, &map, &closeMapButton, &quitGameMenu})
      o->setActive(false);
  }
  float timeScale() { return w.engine().time().timeScale(); }
  bool soundPaused() { return w.engine().audio().paused; }
  // One finger down for a frame, then lifted.
  void touch() {
    w.tap(0, {20, 20});
    w.step();
  }
};

inline constexpr const char* kPlaying = "OptionButton Joystick JoystickRing MapButton FireButton ReloadButton";

}  // namespace hm::test
