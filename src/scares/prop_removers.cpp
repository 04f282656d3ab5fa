/*
 * Each timed remover waits in a sequence begun on its first frame, then destroys its target; the
 * gate goes when called.
 */
#include "scares/prop_removers.h"

#include "scares/entry_scare.h"

namespace hm {

Sequence DestroyHead::removeHead() {
  co_await wait(kGoneAfter);
  props::destroyIfThere(*this, head);
}

Sequence DestroyMonsterHeads::removeSelf() {
  co_await wait(kGoneAfter);
  props::destroySelf(*this);
}

void DestroyGate::destroyGate() { props::destroySelf(*this); }

HM_COMPONENT(DestroyHead);
HM_COMPONENT(DestroyMonsterHeads);
HM_COMPONENT(DestroyGate);

}  // namespace hm
