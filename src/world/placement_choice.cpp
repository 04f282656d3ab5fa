/*
 * Each start passes its list of references to RandomChoice::choose, which draws one, switches it
 * on and, if asked, switches the rest off. Nothing is carried between runs. The lists are built
 * from pointers to the members, so choose reads the references in place, and their order decides
 * which number stands for which object.
 */
#include "world/placement_choice.h"

#include <string>
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace hm {

void RandomChoice::choose(std::initializer_list<const Ref<SceneObject>*> alternatives, Others others) {
  const int count = static_cast<int>(alternatives.size());
  // The upper bound is exclusive: six alternatives give range(1, 7), so 1 to 6, and number - 1 is
  // a valid index. An empty list would leave nothing to index.
  number = random().range(1, count + 1);
  log(std::to_string(number));
  (*alternatives.begin()[number - 1])->setActive(true);
  if (others == Others::Leave) return;
  // The drawn one is skipped by number, not by object, so listing the same object twice could
  // switch it off again.
  for (int i = 1; i <= count; ++i)
    if (i != number) (*alternatives.begin()[i - 1])->setActive(false);
}

void RandomChoice::describe(Describe<RandomChoice>& d) { d.field("number", &RandomChoice::number); }

// With Others::Leave the unchosen places are not touched, so the scene must start them inactive if
// only one is to show.
void RandomCrowBarPlace::start() {
  choose({&crowBarPlace1, &crowBarPlace2, &crowBarPlace3, &crowBarPlace4, &crowBarPlace5, &crowBarPlace6},
         Others::Leave);
}

void RandomCrowBarPlace::describe(Describe<RandomCrowBarPlace>& d) {
  using P = RandomCrowBarPlace;
  d.field("crowBarPlace1", &P::crowBarPlace1)
      .field("crowBarPlace2", &P::crowBarPlace2)
      .field("crowBarPlace3", &P::crowBarPlace3)
      .field("crowBarPlace4", &P::crowBarPlace4)
      .field("crowBarPlace5", &P::crowBarPlace5)
      .field("crowBarPlace6", &P::crowBarPlace6)
      .inherit<RandomChoice>();
}

void RandomFaceScare::start() { choose({&face1, &face2, &face3}, Others::Hide); }

void RandomFaceScare::describe(Describe<RandomFaceScare>& d) {
  using P = RandomFaceScare;
  d.field("face1", &P::face1).field("face2", &P::face2).field("face3", &P::face3).inherit<RandomChoice>();
}

void RandomHollowmayFly::start() { choose({&object1, &object2, &object3}, Others::Hide); }

void RandomHollowmayFly::describe(Describe<RandomHollowmayFly>& d) {
  using P = RandomHollowmayFly;
  d.field("object1", &P::object1).field("object2", &P::object2).field("object3", &P::object3).inherit<RandomChoice>();
}

void RandomTriggerPlace::start() { choose({&trigger1, &trigger2, &trigger3}, Others::Hide); }

void RandomTriggerPlace::describe(Describe<RandomTriggerPlace>& d) {
  using P = RandomTriggerPlace;
  d.field("trigger1", &P::trigger1).field("trigger2", &P::trigger2).field("trigger3", &P::trigger3).inherit<RandomChoice>();
}

HM_COMPONENT(RandomCrowBarPlace);
HM_COMPONENT(RandomFaceScare);
HM_COMPONENT(RandomHollowmayFly);
HM_COMPONENT(RandomTriggerPlace);
HM_COMPONENT(RandomHealthPlace);

}  // namespace hm
