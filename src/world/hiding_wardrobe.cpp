/*
 * Works the wardrobe's doors by touch and keeps its tags in step. toggle() starts a clip and its
 * sound and flips gardeOpen, while gardeOpenClosed::update() polls the animation player for the
 * running clip, so a clip started elsewhere moves the tags too. The two flags run opposite ways:
 * gardeOpen is true with the doors shut, doorOpen once the opening clip has been seen.
 */
#include "world/hiding_wardrobe.h"

#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/base/input.h"
#include "platform/core/engine.h"
#include "shell/lookup.h"
#include "world/tags.h"

namespace hm {

void klickGardeCloseButton::update() {
  for (const Touch& t : input().touches()) {
    // Asked again before each touch, so the rest are dropped once the control is hidden. Two
    // fingers landing in the same frame toggle twice and leave gardeOpen as it was.
    if (!isActiveAndEnabled()) return;
    if (t.phase == TouchPhase::Began) toggle();
  }
}

void klickGardeCloseButton::toggle() {
  Animation& anim = componentOn<Animation>(gardeDoors, *this, "gardeDoors");
  gardeOpenClosed& wardrobe = componentOn<gardeOpenClosed>(gardeDoors, *this, "gardeDoors");
  if (gardeOpen) {
    anim.play(kOpenClip);
    wardrobe.openDoor();
    gardeOpen = false;
  } else {
    anim.play(kCloseClip);
    wardrobe.closeDoor();
    gardeOpen = true;
  }
}

void klickGardeCloseButton::describe(Describe<klickGardeCloseButton>& d) {
  d.field("gardeDoors", &klickGardeCloseButton::gardeDoors).field("gardeOpen", &klickGardeCloseButton::gardeOpen);
}

void gardeOpenClosed::update() {
  Animation& anim = componentOn<Animation>(object(), *this, "Animation");
  // doorOpen remembers which clip was handled last, so a clip that runs over many frames sets the
  // tags on the first of them only.
  if (!doorOpen) {
    if (anim.isPlaying(klickGardeCloseButton::kOpenClip)) {
      doorOpen = true;
      tagLeaves();
    }
    if (!doorOpen) return;
  }
  if (anim.isPlaying(klickGardeCloseButton::kCloseClip)) {
    doorOpen = false;
    object().setTag(worldtag::garderob);
    if (!triggerAktiverad) tagLeaves();
  }
}

void gardeOpenClosed::tagLeaves() {
  doorH->setTag(worldtag::garderob);
  doorV->setTag(worldtag::garderob);
}

void gardeOpenClosed::openDoor() { playClipAtPoint(engine(), &*gardeDoorOpen, object().position()); }

void gardeOpenClosed::closeDoor() { playClipAtPoint(engine(), &*gardeDoorClosed, object().position()); }

void gardeOpenClosed::describe(Describe<gardeOpenClosed>& d) {
  d.field("doorOpen", &gardeOpenClosed::doorOpen).field("triggerAktiverad", &gardeOpenClosed::triggerAktiverad);
  d.field("doorH", &gardeOpenClosed::doorH).field("doorV", &gardeOpenClosed::doorV);
  d.field("gardeDoorOpen", &gardeOpenClosed::gardeDoorOpen).field("gardeDoorClosed", &gardeOpenClosed::gardeDoorClosed);
  d.op("openDoor", &gardeOpenClosed::openDoor).op("closeDoor", &gardeOpenClosed::closeDoor);
}

HM_COMPONENT(klickGardeCloseButton);
HM_COMPONENT(gardeOpenClosed);

}  // namespace hm
