/*
 * Runs the end of the crawl attack as one timed sequence: crawlEnd() starts it, attack() takes the
 * controls and waits, and playerDied() decides at the end whether they are given back.
 */
#include "enemies/crawl_attack.h"

#include "enemies/cameo_kit.h"
#include "health/player_health.h"
#include "health/player_health_own.h"
#include "player/fps_controller.h"
#include "shell/lookup.h"

namespace hm {

void HollowmayCrawlAttackEnd::crawlEnd() { startSequence(attack()); }

Sequence HollowmayCrawlAttackEnd::attack() {
  hollowmayCrawlAttack->setActive(true);
  cameo::soundHere(*this, crawlSound);
  FPSControllerNEW& mover = componentOn<FPSControllerNEW>(stopMovement, *this, "stopMovement");
  mover.setEnabled(false);
  touchArea->setActive(false);
  co_await wait(kAttackFor);
  blackScreen->setActive(true);
  // Hidden only once the black screen is up, so the face vanishes behind it.
  hollowmayCrawlFace->setActive(false);
  co_await wait(kBlackFor);
  blackScreen->setActive(false);
  if (playerDied()) co_return;  // his death sequence took the controls away for good
  // Looked up again instead of using `mover`, because that reference was taken before the two
  // waits.
  componentOn<FPSControllerNEW>(stopMovement, *this, "stopMovement").setEnabled(true);
  touchArea->setActive(true);
  hollowmay->setActive(true);
}

// A player may carry any of these components or none, so each is tested for null and a missing one
// counts as not dead. One set flag is enough.
bool HollowmayCrawlAttackEnd::playerDied() const {
  const SceneObject& p = *stopMovement;
  if (const auto* m = p.getComponent<FPSControllerNEW>(); m && m->playerDead) return true;
  if (const auto* h = p.getComponent<PlayerHealth>(); h && h->deadPlayer) return true;
  if (const auto* h = p.getComponent<PlayerHealthOwn>(); h && h->dead) return true;
  return false;
}

void HollowmayCrawlAttackEnd::describe(Describe<HollowmayCrawlAttackEnd>& d) {
  using C = HollowmayCrawlAttackEnd;
  d.field("hollowmayCrawlAttack", &C::hollowmayCrawlAttack)
      .field("blackScreen", &C::blackScreen)
      .field("hollowmayCrawlFace", &C::hollowmayCrawlFace)
      .field("hollowmay", &C::hollowmay)
      .field("stopMovement", &C::stopMovement)
      .field("touchArea", &C::touchArea)
      .field("crawlSound", &C::crawlSound)
      .op("crawlEnd", &C::crawlEnd);
}

HM_COMPONENT(HollowmayCrawlAttackEnd);

}  // namespace hm
