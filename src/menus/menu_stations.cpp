/*
 * Turns touches on tagged 3D buttons into station changes. While a station component is enabled,
 * update() casts the tap rays and hands a hit with the right tag to pressed(), which works on the
 * other buttons through scene references. Where the camera moves, pressed() also starts a
 * one-second sequence that ends in arrive(). No variable records the current station: it exists
 * only as the enabled flags of the button components. Whatever one action switches off, another
 * must therefore switch on again, so the lists of buttons in the pressed() and arrive() methods
 * have to be kept in step.
 */
#include "menus/menu_stations.h"

#include "audio/effect_banks.h"
#include "menus/menu_steps.h"
#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"
#include "shell/lookup.h"
#include "shell/tap_ray.h"

namespace hm {

namespace {

// Takes the place of a field name in componentOn, because the tapped object comes from the ray and
// not from a reference field.
constexpr const char* kTapped = "the tapped station button";
constexpr float kStationReach = 100;

// Switches one component of type T, not the whole object, so a button that stops listening stays
// in view. T must be the concrete station type that sits on the held object.
template <class T>
void listen(const Component& asker, const Ref<SceneObject>& holder, const char* field, bool on) {
  componentOn<T>(holder, asker, field).setEnabled(on);
}

// Works on the object that was hit, not on the asker, so the component must sit on the object that
// carries the collider and the tag.
template <class T>
void stopListening(const Component& asker, SceneObject& tapped) {
  componentOn<T>(tapped, asker, kTapped).setEnabled(false);
}

}  // namespace

namespace menus {

// Stations enabled at the same time each cast their own rays, and the tag decides which one acts.
// With the main station listening, a hit on an object tagged "help" passes this test in PressHelp
// and fails it in PressPlay and PressHighscore.
void MenuStation::update() {
  castTaps(*this, kStationReach, LayerMask::defaultRaycast(), [this](SceneObject& hit) {
    if (hit.compareTag(stationTag())) pressed(hit);
  });
}

void MenuStation::cameraSound(const Ref<SceneObject>& cameraAnimation) {
  componentOn<SoundHolder>(cameraAnimation, *this, "cameraAnimation").knappTryckning();
}

void MenuStation::cameraClip(const Ref<SceneObject>& cameraAnimation, const char* clip) {
  componentOn<Animation>(cameraAnimation, *this, "cameraAnimation").play(clip);
}

void MenuStation::boardSound(const Ref<SceneObject>& soundHolder) {
  componentOn<SoundHolder>(soundHolder, *this, "soundHolder").knappexit();
}

// By now pressed() has switched off the tapped button's component, so the arrival relies on a
// sequence running on after its component is disabled.
void MenuStation::arriveAfterASecond() { startSequence(arrival()); }

Sequence MenuStation::arrival() {
  co_await wait(1);
  arrive();
}

}  // namespace menus

void PressPlay::pressed(SceneObject& tapped) {
  cameraSound(cameraAnimation);
  // A station has no reference field for its own button; the tapped object serves instead, and the
  // other three main buttons go through their fields.
  stopListening<PressPlay>(*this, tapped);
  listen<PressHelp>(*this, helpButton, "helpButton", false);
  listen<PressQuit>(*this, quitButton, "quitButton", false);
  listen<PressHighscore>(*this, highscoreKnapp, "highscoreKnapp", false);
  cameraClip(cameraAnimation, "MenuCamera");
  arriveAfterASecond();
  log("Play!");
}

// Only the way back is switched on here. The four main buttons stay off until PressBack::arrive().
void PressPlay::arrive() { listen<PressBack1>(*this, backButton1, "backButton1", true); }

void PressHelp::pressed(SceneObject& tapped) {
  cameraSound(cameraAnimation);
  stopListening<PressHelp>(*this, tapped);
  listen<PressQuit>(*this, quitButton, "quitButton", false);
  listen<PressPlay>(*this, playButton, "playButton", false);
  listen<PressHighscore>(*this, highscoreKnapp, "highscoreKnapp", false);
  cameraClip(cameraAnimation, "MenuCameraHelp");
  arriveAfterASecond();
  log("Help!");
}

void PressHelp::arrive() { listen<PressBack2>(*this, backButton2, "backButton2", true); }

// The lookup needs the concrete back type, which this shared base does not know, so each subclass
// passes its own instance of stopListening. The main buttons need no switching off here, as they
// have been off since the press that left the main station.
void PressBack::pressedBack(SceneObject& tapped, const char* clip,
                            void (*switchOff)(const Component&, SceneObject&)) {
  cameraSound(cameraAnimation);
  switchOff(*this, tapped);
  cameraClip(cameraAnimation, clip);
  arriveAfterASecond();
  log("Play!");
}

// Undoes the switching off done by PressPlay and PressHelp alike. A new main-station button would
// have to be added here, in PressHighscoreOk::pressed() and in the lists that switch the others
// off.
void PressBack::arrive() {
  listen<PressQuit>(*this, quitButton, "quitButton", true);
  listen<PressHelp>(*this, helpButton, "helpButton", true);
  listen<PressPlay>(*this, playButton, "playButton", true);
  listen<PressHighscore>(*this, highscoreKnapp, "highscoreKnapp", true);
}

void PressBack1::pressed(SceneObject& tapped) { pressedBack(tapped, "MenuCameraBack", &stopListening<PressBack1>); }
void PressBack2::pressed(SceneObject& tapped) { pressedBack(tapped, "MenuCameraHelpBack", &stopListening<PressBack2>); }

// The camera stays where it is, so there is no clip and no wait, and arrive() keeps its empty
// default.
void PressHighscore::pressed(SceneObject& tapped) {
  menus::show(highscoreTavla);
  boardSound(soundHolder);
  stopListening<PressHighscore>(*this, tapped);
  listen<PressQuit>(*this, quitButton, "quitButton", false);
  listen<PressPlay>(*this, playButton, "playButton", false);
  listen<PressHelp>(*this, helpButton, "helpButton", false);
}

// PressHighscore switched itself off through its tapped object, so this class needs a
// highscoreKnapp reference to switch it on again.
void PressHighscoreOk::pressed(SceneObject&) {
  menus::hide(highscoreTavla);
  boardSound(soundHolder);
  listen<PressQuit>(*this, quitButton, "quitButton", true);
  listen<PressPlay>(*this, playButton, "playButton", true);
  listen<PressHelp>(*this, helpButton, "helpButton", true);
  listen<PressHighscore>(*this, highscoreKnapp, "highscoreKnapp", true);
}

void PressQuit::clickQuit() { engine().requestQuit(); }

void PressPlay::describe(Describe<PressPlay>& d) {
  d.field("cameraAnimation", &PressPlay::cameraAnimation)
      .field("quitButton", &PressPlay::quitButton)
      .field("helpButton", &PressPlay::helpButton)
      .field("backButton1", &PressPlay::backButton1)
      .field("highscoreKnapp", &PressPlay::highscoreKnapp);
}

void PressHelp::describe(Describe<PressHelp>& d) {
  d.field("cameraAnimation", &PressHelp::cameraAnimation)
      .field("quitButton", &PressHelp::quitButton)
      .field("playButton", &PressHelp::playButton)
      .field("backButton2", &PressHelp::backButton2)
      .field("highscoreKnapp", &PressHelp::highscoreKnapp);
}

// The fields belong to PressBack, but each registered type needs its own Describe<T>; the template
// lets both share one list.
template <class T>
void describeBack(Describe<T>& d) {
  d.field("cameraAnimation", &T::cameraAnimation)
      .field("quitButton", &T::quitButton)
      .field("helpButton", &T::helpButton)
      .field("playButton", &T::playButton)
      .field("highscoreKnapp", &T::highscoreKnapp);
}

void PressBack1::describe(Describe<PressBack1>& d) { describeBack(d); }
void PressBack2::describe(Describe<PressBack2>& d) { describeBack(d); }

void PressHighscore::describe(Describe<PressHighscore>& d) {
  d.field("quitButton", &PressHighscore::quitButton)
      .field("playButton", &PressHighscore::playButton)
      .field("helpButton", &PressHighscore::helpButton)
      .field("highscoreTavla", &PressHighscore::highscoreTavla)
      .field("soundHolder", &PressHighscore::soundHolder);
}

void PressHighscoreOk::describe(Describe<PressHighscoreOk>& d) {
  d.field("quitButton", &PressHighscoreOk::quitButton)
      .field("playButton", &PressHighscoreOk::playButton)
      .field("helpButton", &PressHighscoreOk::helpButton)
      .field("highscoreTavla", &PressHighscoreOk::highscoreTavla)
      .field("highscoreKnapp", &PressHighscoreOk::highscoreKnapp)
      .field("soundHolder", &PressHighscoreOk::soundHolder);
}

void PressQuit::describe(Describe<PressQuit>& d) { d.op("clickQuit", &PressQuit::clickQuit); }

// PressBack has no entry: it leaves stationTag() and pressed() pure, so it cannot be instantiated.
HM_COMPONENT(PressPlay);
HM_COMPONENT(PressHelp);
HM_COMPONENT(PressBack1);
HM_COMPONENT(PressBack2);
HM_COMPONENT(PressHighscore);
HM_COMPONENT(PressHighscoreOk);
HM_COMPONENT(PressQuit);

}  // namespace hm
