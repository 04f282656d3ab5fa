/*
 * Drives the visible scares. The three entry props each start a sequence that changes what is
 * seen, waits and cleans up. The photo and the tappable head work from update instead: the photo
 * moves its alpha on frame by frame, and the head casts taps and leaves the hiding to a sequence.
 */
#include "scares/screen_scares.h"

#include <algorithm>

#include "audio/effect_banks.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "shell/lookup.h"
#include "shell/tap_ray.h"

namespace hm {

using props::destroySelf;

Sequence DatorTriggerScript::flash() {
  componentOn<PlaySounds>(soundHolder, *this, "soundHolder").screenFace();
  showOnScreen(screen);
  co_await wait(kFaceSeconds);
  showOnScreen(black);
  co_await wait(kBlinkSeconds);
  showOnScreen(screen);
  co_await wait(kBlinkSeconds);
  showOnScreen(black);
  // The waits add up to 1 + 0.05 + 0.05 s, so the trigger goes about 1.1 s after the entry.
  props::destroyIfThere(*this, trigger);
}

void DatorTriggerScript::showOnScreen(const Ref<Texture>& picture) {
  componentOn<MeshRenderer>(object(), *this, "own object").mainTexture = &*picture;
}

void DatorTriggerScript::describe(Describe<DatorTriggerScript>& d) {
  using S = DatorTriggerScript;
  d.field("soundHolder", &S::soundHolder).field("screen", &S::screen).field("black", &S::black);
  d.field("trigger", &S::trigger);
}

Sequence FaceScareTrigger::flicker() {
  props::show(hollowmayFace);
  co_await wait(kFaceSeconds);
  props::hide(hollowmayFace);
  componentOn<PlaySounds>(soundHolder, *this, "soundHolder").faceScare();
  destroySelf(*this);
}

void FaceScareTrigger::describe(Describe<FaceScareTrigger>& d) {
  d.field("hollowmayFace", &FaceScareTrigger::hollowmayFace).field("soundHolder", &FaceScareTrigger::soundHolder);
}

Sequence HeadTavlaTrigger::turnHead() {
  componentOn<PlaySounds>(soundHolder, *this, "soundHolder").headTavla();
  props::play(*this, animationHolder, "animationHolder", kClip);
  co_await wait(kGoneAfter);
  props::destroyIfThere(*this, animationHolder);
  destroySelf(*this);
}

void HeadTavlaTrigger::describe(Describe<HeadTavlaTrigger>& d) {
  d.field("animationHolder", &HeadTavlaTrigger::animationHolder).field("soundHolder", &HeadTavlaTrigger::soundHolder);
}

void FadeSchoolPhoto::update() {
  // Taken while it fades in, the photo is on its way out: its renderer is gone already.
  if (hasfaded || destroyed()) return;
  // `duration` is a rate, not a time: at 5, a frame of 0.02 s lowers `fade` by 0.1, and doubling
  // it halves the fade-in.
  fade -= duration * time().deltaTime();
  // The flag stops the next update, not this one, so the last frame still writes the alpha: a
  // `fade` of -1.05 gives 1.05, clamped to 1.
  if (fade <= -1) hasfaded = true;
  Color& color = componentOn<MeshRenderer>(object(), *this, "own object").color;
  color.a = std::clamp(-fade, 0.0f, 1.0f);
}

void FadeSchoolPhoto::describe(Describe<FadeSchoolPhoto>& d) {
  d.field("duration", &FadeSchoolPhoto::duration).field("fade", &FadeSchoolPhoto::fade);
  d.field("hasfaded", &FadeSchoolPhoto::hasfaded);
}

void TapHead::update() {
  castTaps(*this, kReach, LayerMask::defaultRaycast(), [&](SceneObject& hit) {
    // The tapped object only has to carry the tag; it is `headFloor` that goes, whichever tagged
    // object was hit.
    if (!hit.compareTag(kTag)) return;
    props::destroyIfThere(*this, headFloor);
    props::show(headFace);
    props::show(ScreenBorder);
    startSequence(showFace());
  });
}

Sequence TapHead::showFace() {
  co_await wait(kFaceSeconds);
  props::hide(headFace);
  props::hide(ScreenBorder);
}

void TapHead::describe(Describe<TapHead>& d) {
  d.field("headFloor", &TapHead::headFloor).field("headFace", &TapHead::headFace);
  d.field("ScreenBorder", &TapHead::ScreenBorder);
}

HM_COMPONENT(DatorTriggerScript);
HM_COMPONENT(FaceScareTrigger);
HM_COMPONENT(HeadTavlaTrigger);
HM_COMPONENT(FadeSchoolPhoto);
HM_COMPONENT(TapHead);

}  // namespace hm
