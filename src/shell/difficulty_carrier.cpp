/*
 * Keeps the carrier's object across scene loads and, when several of the same name have piled up,
 * finds the one created first.
 */
#include "shell/difficulty_carrier.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/lookup.h"

namespace hm {

void BetweenScenesValues::awake() { object().keepAcrossLoads(); }

BetweenScenesValues& BetweenScenesValues::surviving(SceneObject& holder, const Component& asker,
                                                    const char* field) {
  // Looked up before the search, so a holder without the component is an error even when an older
  // carrier exists.
  BetweenScenesValues& own = componentOn<BetweenScenesValues>(holder, asker, field);
  for (auto& o : holder.engine().objects()) {  // creation order: the oldest first
    // Objects after the holder are younger, so the search ends here; if nothing older matched, the
    // holder's own carrier is the answer.
    if (o.get() == &holder) break;
    // The kept mark is read from the root, so a carrier nested under a kept parent counts too.
    if (o->destroyed() || !o->root().keptAcrossLoads() || o->name() != holder.name()) continue;
    if (auto* older = o->getComponent<BetweenScenesValues>()) return *older;
  }
  return own;
}

void BetweenScenesValues::describe(Describe<BetweenScenesValues>& d) {
  using B = BetweenScenesValues;
  d.field("difficultyEasy", &B::difficultyEasy)
      .field("difficultyMedium", &B::difficultyMedium)
      .field("difficultyHard", &B::difficultyHard)
      .field("difficultyExtreme", &B::difficultyExtreme)
      .field("randomPropp", &B::randomPropp)
      .field("randomKey", &B::randomKey)
      .field("randomTeddy", &B::randomTeddy)
      .field("randomMedKit", &B::randomMedKit);
}

HM_COMPONENT(BetweenScenesValues);

}  // namespace hm
