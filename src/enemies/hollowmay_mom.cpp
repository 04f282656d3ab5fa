/*
 * Stages two events set off by the player entering a volume. In one, HollowmayMomAttack shows a
 * figure and calls faceGhost on the SeeHollowmayMom found through playerScript, then destroys its
 * own object after a wait. In the other, two objects are switched on and the player's health
 * component is told.
 */
#include "enemies/hollowmay_mom.h"

#include "enemies/cameo_kit.h"
#include "health/player_health.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "shell/lookup.h"

namespace hm {

void SeeHollowmayMom::faceGhost() {
  SceneObject& self = object();
  const Vec3 at = target->position();
  const Quat look = lookRotation(at - self.position());
  // The share turned depends on the length of this one frame: speed 20 covers about 0.33 of the
  // way at 60 frames a second and 0.67 at 30.
  self.setRotation(slerp(self.rotation(), look, speed * time().deltaTime()));
  playClipAtPoint(engine(), &*hollowmayMomPopUp, at);
}

void SeeHollowmayMom::describe(Describe<SeeHollowmayMom>& d) {
  d.field("player", &SeeHollowmayMom::player).optional()  // kept for the scenes; not used
      .field("target", &SeeHollowmayMom::target)
      .field("speed", &SeeHollowmayMom::speed)
      .field("hollowmayMomPopUp", &SeeHollowmayMom::hollowmayMomPopUp)
      .op("faceGhost", &SeeHollowmayMom::faceGhost);
}

void HollowmayMomAttack::start() {
  // Set ahead of any entry, since attack() only shows the figure and does not touch the clip.
  componentOn<Animation>(hollowmayMom, *this, "hollowmayMom").setSpeed("Take 001", kClipSpeed);
}

void HollowmayMomAttack::onTriggerEnter(Collider& other) {
  if (cameo::isPlayer(other)) startSequence(attack());
}

Sequence HollowmayMomAttack::attack() {
  hollowmayMom->setActive(true);
  componentOn<SeeHollowmayMom>(playerScript, *this, "playerScript").faceGhost();
  co_await wait(kLifetime);
  // Only the volume goes; the figure stays shown.
  engine().destroy(object());
}

void HollowmayMomAttack::describe(Describe<HollowmayMomAttack>& d) {
  d.field("hollowmayMom", &HollowmayMomAttack::hollowmayMom).field("playerScript", &HollowmayMomAttack::playerScript);
}

void ActivateBabyAndHollowmay::onTriggerEnter(Collider& other) {
  if (!cameo::isPlayer(other)) return;
  baby->setActive(true);
  hollowmay->setActive(true);
  // The flag is worded negatively, so false means the ghost is active.
  componentOn<PlayerHealth>(player, *this, "player").hollowmayNotActive = false;
}

void ActivateBabyAndHollowmay::describe(Describe<ActivateBabyAndHollowmay>& d) {
  d.field("baby", &ActivateBabyAndHollowmay::baby)
      .field("hollowmay", &ActivateBabyAndHollowmay::hollowmay)
      .field("player", &ActivateBabyAndHollowmay::player);
}

HM_COMPONENT(SeeHollowmayMom);
HM_COMPONENT(HollowmayMomAttack);
HM_COMPONENT(ActivateBabyAndHollowmay);

}  // namespace hm
