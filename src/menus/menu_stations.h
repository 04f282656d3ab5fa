#pragma once
// The 3D menu's station buttons. The menu camera moves between three stations (main,
// play, help); each station's buttons are 3D objects with a collider and a station
// tag. A station component listens while it is enabled: each touch that begins in a
// frame casts the tap ray, and a hit on an object with the component's tag runs its
// action. An action switches off the buttons of the station being left, starts the
// camera's clip and switches the buttons of the next station on one second later,
// so nothing reacts while the camera is on its way.
//
// Stations and who listens:  main (play, help, highscore) -> play (back1) -> main
//                            main -> help (back2) -> main
//                            main -> board shown (ok) -> main, at once
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

namespace menus {

class MenuStation : public Component {
 public:
  void update() override;

 protected:
  virtual const char* stationTag() const = 0;
  virtual void pressed(SceneObject& tapped) = 0;

  // The camera object's `SoundHolder.knappTryckning`.
  void cameraSound(const Ref<SceneObject>& cameraAnimation);
  // Starts `clip` on the camera object's animation player.
  void cameraClip(const Ref<SceneObject>& cameraAnimation, const char* clip);
  // `SoundHolder.knappexit` on a `soundHolder` field.
  void boardSound(const Ref<SceneObject>& soundHolder);
  // One second of scaled time (whatever the clip's length), then arrive().
  void arriveAfterASecond();
  virtual void arrive() {}

 private:
  Sequence arrival();
};

}  // namespace menus

// Main station: "play" moves the camera to the play station.
struct PressPlay : menus::MenuStation {
  Ref<SceneObject> cameraAnimation;  // the menu camera: its Animation and SoundHolder
  Ref<SceneObject> quitButton, helpButton, backButton1, highscoreKnapp;
  static void describe(Describe<PressPlay>& d);

 protected:
  const char* stationTag() const override { return "play"; }
  void pressed(SceneObject& tapped) override;
  void arrive() override;
};

// Main station: "help" moves the camera to the help station.
struct PressHelp : menus::MenuStation {
  Ref<SceneObject> cameraAnimation;
  Ref<SceneObject> quitButton, playButton, backButton2, highscoreKnapp;
  static void describe(Describe<PressHelp>& d);

 protected:
  const char* stationTag() const override { return "help"; }
  void pressed(SceneObject& tapped) override;
  void arrive() override;
};

// The two ways back to the main station; they differ in tag and clip.
struct PressBack : menus::MenuStation {
  Ref<SceneObject> cameraAnimation;
  Ref<SceneObject> quitButton, helpButton, playButton, highscoreKnapp;

 protected:
  // `switchOff` switches the tapped object's own back component off.
  void pressedBack(SceneObject& tapped, const char* clip, void (*switchOff)(const Component&, SceneObject&));
  void arrive() override;  // the four main-station buttons
};

// Play station -> main.
struct PressBack1 : PressBack {
  static void describe(Describe<PressBack1>& d);

 protected:
  const char* stationTag() const override { return "back1"; }
  void pressed(SceneObject& tapped) override;
};

// Help station -> main.
struct PressBack2 : PressBack {
  static void describe(Describe<PressBack2>& d);

 protected:
  const char* stationTag() const override { return "back2"; }
  void pressed(SceneObject& tapped) override;
};

// Main station: "highscore" shows the board; only its "ok" listens then.
struct PressHighscore : menus::MenuStation {
  Ref<SceneObject> quitButton, playButton, helpButton, highscoreTavla;
  Ref<SceneObject> soundHolder;  // carries SoundHolder
  static void describe(Describe<PressHighscore>& d);

 protected:
  const char* stationTag() const override { return "highscore"; }
  void pressed(SceneObject& tapped) override;
};

// The board's "ok": hides it and switches the main station back on at once. It never
// switches itself off; it listens only while the board (its object) is shown.
struct PressHighscoreOk : menus::MenuStation {
  Ref<SceneObject> quitButton, playButton, helpButton, highscoreTavla, highscoreKnapp;
  Ref<SceneObject> soundHolder;
  static void describe(Describe<PressHighscoreOk>& d);

 protected:
  const char* stationTag() const override { return "ok"; }
  void pressed(SceneObject& tapped) override;
};

// The quit button: no per-frame step (its enabled flag changes nothing); its button
// quits the application.
struct PressQuit : Component {
  void clickQuit();
  static void describe(Describe<PressQuit>& d);
};

}  // namespace hm
