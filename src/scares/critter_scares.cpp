/*
 * Runs the spider and cockroach scares. The entered() handlers show objects or start clips and
 * sounds, then remove themselves or their triggers. The slower clean-ups are sequences:
 * DestroySpider and KAckerlackorDestroy wait for a set time before removing anything.
 * SpiderRunAway links two of the types by calling destroy() on the spider's DestroySpider
 * component before it plays the clips.
 */
#include "scares/critter_scares.h"

#include "shell/lookup.h"

namespace hm {

using props::destroyIfThere;
using props::destroySelf;

void SpiderMomScript::entered() {
  props::show(spiderMom);
  destroySelf(*this);
}

void DestroySpider::update() {
  // update() can run again while die() waits; the check on dying_ keeps a second sequence from
  // starting.
  if (ready && !sequenceRunning(dying_)) dying_ = startSequence(die());
}

Sequence DestroySpider::die() {
  co_await wait(kDieAfter);
  log(kLogLine);
  destroySelf(*this);
}

void DestroySpider::describe(Describe<DestroySpider>& d) {
  d.field("ready", &DestroySpider::ready).op("destroy", &DestroySpider::destroy);
}

void SpiderRunAway::entered() {
  // A spider that is already gone has no component to call, so only this step is skipped.
  if (!cameo::gone(spiderAnim)) componentOn<DestroySpider>(spiderAnim, *this, "spiderAnim").destroy();
  props::play(*this, spiderAnim, "spiderAnim", kClip);
  props::play(*this, spiderAnim2, "spiderAnim2", kClip2);
  destroySelf(*this);
}

void SpiderRunAway::describe(Describe<SpiderRunAway>& d) {
  d.field("spiderAnim", &SpiderRunAway::spiderAnim).field("spiderAnim2", &SpiderRunAway::spiderAnim2);
}

void KackerlackaTrigger::entered() {
  // Entering again does nothing, even if this script outlives the first run.
  if (ran_) return;
  props::show(destroyHolder);
  props::soundHere(*this, kackerlackaLjud);
  // One index ties a cockroach to its field name and clip, so the three lists must keep the same
  // order.
  for (std::size_t i = 0; i < kClips.size(); ++i) props::play(*this, *cockroaches()[i], kFields[i], kClips[i]);
  ran_ = true;  // set before the triggers go: a fault there must not run the cockroaches again
  destroyIfThere(*this, trigger2);
  destroyIfThere(*this, trigger1);
}

void KackerlackaTrigger::describe(Describe<KackerlackaTrigger>& d) {
  using S = KackerlackaTrigger;
  d.field("kackerlacka1", &S::kackerlacka1).field("kackerlacka2", &S::kackerlacka2);
  d.field("kackerlacka3", &S::kackerlacka3).field("kackerlacka4", &S::kackerlacka4);
  d.field("destroyHolder", &S::destroyHolder).field("kackerlackaLjud", &S::kackerlackaLjud);
  d.field("trigger1", &S::trigger1).field("trigger2", &S::trigger2);
}

Sequence KAckerlackorDestroy::clearAway() {
  co_await wait(kClearAfter);
  for (const Ref<SceneObject>* c : {&Kackerlacka1, &Kackerlacka2, &Kackerlacka3, &Kackerlacka4})
    destroyIfThere(*this, *c);
  // Goes last, because the loop above still reads this script's fields.
  destroySelf(*this);
}

void KAckerlackorDestroy::describe(Describe<KAckerlackorDestroy>& d) {
  using S = KAckerlackorDestroy;
  d.field("Kackerlacka1", &S::Kackerlacka1).field("Kackerlacka2", &S::Kackerlacka2);
  d.field("Kackerlacka3", &S::Kackerlacka3).field("Kackerlacka4", &S::Kackerlacka4);
}

HM_COMPONENT(SpiderMomScript);
HM_COMPONENT(DestroySpider);
HM_COMPONENT(SpiderRunAway);
HM_COMPONENT(KackerlackaTrigger);
HM_COMPONENT(KAckerlackorDestroy);

}  // namespace hm
