/*
 * Runs the exit door from tap to ending. Each frame the taps are cast, a hit on an object with the
 * exit door tag is checked against the page count, and a full set starts the ending. `win` sets
 * `fadeOK`, which update reads after the taps, so fading begins in the same frame as the winning
 * tap and goes on from there.
 */
#include "world/click_exit_door.h"

#include "audio/fading_music.h"
#include "audio/play_music.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "player/footsteps.h"
#include "shell/lookup.h"
#include "world/counters.h"
#include "world/tags.h"
#include "shell/tap_ray.h"

namespace hm {

void ClickExitDoor::update() {
  castTaps(*this, kReach, LayerMask::defaultRaycast(), [this](SceneObject& hit) { tapped(hit); });
  if (fadeOK) fadeSounds();
}

void ClickExitDoor::tapped(SceneObject& hit) {
  if (!hit.compareTag(worldtag::exitDoor)) return;
  // Tests for the exact count: 7 pages give the locked sound and the notice, 8 go on to `win`.
  if (componentOn<countBookPages>(pages, *this, "pages").bookPages != kFullSet) {
    playClipAtPoint(engine(), &*headDoorLocked, object().position());
    NotExitYetSkylt->setActive(true);
    return;
  }
  win();
}

void ClickExitDoor::win() {
  for (const Ref<SceneObject>* o : {&hollowmay, &mom, &joystick, &joystickRing, &swipeArea, &optionButton, &baby,
                                    &healthBar, &keyTexture, &pagesTexture})
    (*o)->setActive(false);
  blackScreen->setActive(true);
  // A player without Footsteps is a scene error that abandons the tap here, with the screen
  // already black but before the fading, the end text and the collider's removal.
  componentOn<Footsteps>(player, *this, "player").stopwalk();
  fadeOK = true;
  startSequence(endText());
  engine().destroy(*doorCollider);
  log("Du har hittat 8 sidor!!");
}

// Runs as a sequence so that update can keep fading the sounds during the wait.
Sequence ClickExitDoor::endText() {
  co_await wait(kEndTextDelay);
  endTextSkylt->setActive(true);
}

// Called every frame once `fadeOK` is set, so the three calls must bear repeating. A holder that
// lacks its component stops the calls after it in that frame.
void ClickExitDoor::fadeSounds() {
  componentOn<PlayMusic>(screenSoundHolder, *this, "screenSoundHolder").fadeDown();
  componentOn<MusicFade>(screenSoundHolder2, *this, "screenSoundHolder2").musicFadeDown();
  componentOn<PlayBackgroundSound>(screenSoundHolder3, *this, "screenSoundHolder3").monsterFollowSoundStop();
}

void ClickExitDoor::describe(Describe<ClickExitDoor>& d) {
  d.field("pages", &ClickExitDoor::pages).field("NotExitYetSkylt", &ClickExitDoor::NotExitYetSkylt);
  d.field("headDoorLocked", &ClickExitDoor::headDoorLocked);
  d.field("hollowmay", &ClickExitDoor::hollowmay).field("mom", &ClickExitDoor::mom).field("baby", &ClickExitDoor::baby);
  d.field("joystick", &ClickExitDoor::joystick).field("joystickRing", &ClickExitDoor::joystickRing);
  d.field("swipeArea", &ClickExitDoor::swipeArea).field("optionButton", &ClickExitDoor::optionButton);
  d.field("healthBar", &ClickExitDoor::healthBar).field("keyTexture", &ClickExitDoor::keyTexture);
  d.field("pagesTexture", &ClickExitDoor::pagesTexture).field("blackScreen", &ClickExitDoor::blackScreen);
  d.field("player", &ClickExitDoor::player);
  d.field("screenSoundHolder", &ClickExitDoor::screenSoundHolder);
  d.field("screenSoundHolder2", &ClickExitDoor::screenSoundHolder2);
  d.field("screenSoundHolder3", &ClickExitDoor::screenSoundHolder3);
  d.field("endTextSkylt", &ClickExitDoor::endTextSkylt).field("doorCollider", &ClickExitDoor::doorCollider);
  d.field("fadeOK", &ClickExitDoor::fadeOK);
}

HM_COMPONENT(ClickExitDoor);

}  // namespace hm
