/*
 * Runs the baby and hanging-girl props. Entry reactions act at once or start a timed sequence,
 * while the bed polls its figure's animation every frame until it sees a jump. A figure that is
 * already gone ends the step quietly.
 */
#include "scares/figure_scares.h"

#include "audio/fading_music.h"
#include "shell/lookup.h"

namespace hm {

void DeactivateBabyTrigger::entered() {
  props::hide(baby);
  // The position is written straight through the reference, so a baby already destroyed has to be
  // skipped here.
  if (!cameo::gone(baby)) baby->setPosition(babyRestPosition);
  componentOn<PlayBackgroundSound>(followMusic, *this, "followMusic").monsterFollowSoundStop();
  componentOn<MusicFade>(musicHolder, *this, "musicHolder").musicFadeUp();
}

void DeactivateBabyTrigger::describe(Describe<DeactivateBabyTrigger>& d) {
  using S = DeactivateBabyTrigger;
  d.field("baby", &S::baby).field("followMusic", &S::followMusic).field("musicHolder", &S::musicHolder);
  d.field("babyRestPosition", &S::babyRestPosition);
}

void DestroyBabyBed::start() {
  if (Animation* anim = cameo::figure(*this, babyInBed, "babyInBed")) {
    anim->setSpeed(kIdle, kIdleSpeed);
    anim->play(kIdle);
  }
}

void DestroyBabyBed::update() {
  if (babyIsDead) return;
  Animation* anim = cameo::figure(*this, babyInBed, "babyInBed");
  if (!anim) return;
  for (const char* jump : kJumps)
    if (anim->isPlaying(jump)) {
      // Set before the sequence starts, so only one half-second countdown begins although update
      // keeps running until the bed goes.
      babyIsDead = true;
      startSequence(goAway());
      return;
    }
}

Sequence DestroyBabyBed::goAway() {
  co_await wait(kGoneAfter);
  props::destroySelf(*this);
}

void DestroyBabyBed::describe(Describe<DestroyBabyBed>& d) {
  d.field("babyInBed", &DestroyBabyBed::babyInBed).field("babyIsDead", &DestroyBabyBed::babyIsDead);
}

Sequence GirlSee::turnRound() {
  props::soundHere(*this, girlLjud);
  props::play(*this, animationHolder, "animationHolder", kClip);
  // Each entry runs its own sequence, so two entries within 2 s both reach the destroy; the second
  // finds the girl gone and does nothing.
  co_await wait(kGoneAfter);
  props::destroyIfThere(*this, animationHolder);
}

void GirlSee::describe(Describe<GirlSee>& d) {
  d.field("girlLjud", &GirlSee::girlLjud).field("animationHolder", &GirlSee::animationHolder);
}

void PlayGirlHangRope::start() { componentOn<Animation>(object(), *this, "own object").play(kClip); }

HM_COMPONENT(DeactivateBabyTrigger);
HM_COMPONENT(DestroyBabyBed);
HM_COMPONENT(GirlSee);
HM_COMPONENT(PlayGirlHangRope);
HM_COMPONENT(HorrorGirl);

}  // namespace hm
