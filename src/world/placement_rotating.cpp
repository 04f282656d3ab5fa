/*
 * Places items by layouts that rotate from one scene start to the next. Each start names one float
 * in the surviving BetweenScenesValues and a list of layouts, and place draws the first layout at
 * random, then steps through the list in order. That float always holds the layout for the next
 * start, not the current one. Each kind of item has its own float, so the rotations run
 * independently.
 */
#include "world/placement_rotating.h"

#include <cmath>
#include "shell/difficulty_carrier.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace hm {

// The member pointer selects which of the carrier's floats this item uses. At least one layout is
// required, since the count is used as a divisor and for indexing.
void RotatingPlacement::place(float BetweenScenesValues::*memory, std::initializer_list<Layout> layouts) {
  BetweenScenesValues& carrier = BetweenScenesValues::surviving(*randomSaver, *this, "randomSaver");
  // A reference into the carrier, so the assignments below are what the next scene start reads.
  float& next = carrier.*memory;
  const int count = static_cast<int>(layouts.size());
  // Zero means that no layout has been drawn yet. The rotation never writes zero back, so the
  // random draw happens again only if something else resets the value.
  if (next == 0) {
    number = random().range(1, count + 1);
    next = static_cast<float>(number);
  } else if (next >= 1 && next <= static_cast<float>(count) && next == std::floor(next)) {
    number = static_cast<int>(next);
  } else {
    // Both the stored value and number are left as they were.
    return;  // not one of ours: this scene goes without the item
  }
  // Layouts are only switched on, never off, so the objects of the other layouts must be inactive
  // in the scene.
  for (const Ref<SceneObject>* o : layouts.begin()[number - 1]) (*o)->setActive(true);
  // Steps on and wraps round: with four layouts 1 gives 2, and 4 gives 4 % 4 + 1 = 1.
  next = static_cast<float>(number % count + 1);
}

void RotatingPlacement::describe(Describe<RotatingPlacement>& d) {
  d.field("randomSaver", &RotatingPlacement::randomSaver).field("number", &RotatingPlacement::number);
}

// The order of the rows is the rotation order, and a row may hold any number of objects. After
// layout 1 with its three objects comes layout 2 with two.
void RandomPropparPlace::start() {
  place(&BetweenScenesValues::randomPropp, {{&propparPlace1, &singleProppPlace1_1, &singleProppPlace1_2},
                                            {&propparPlace2, &singleProppPlace2_1},
                                            {&propparPlace3},
                                            {&propparPlace4, &singleProppPlace4_1}});
}

void RandomPropparPlace::describe(Describe<RandomPropparPlace>& d) {
  using P = RandomPropparPlace;
  d.field("propparPlace1", &P::propparPlace1)
      .field("propparPlace2", &P::propparPlace2)
      .field("propparPlace3", &P::propparPlace3)
      .field("propparPlace4", &P::propparPlace4)
      .field("singleProppPlace1_1", &P::singleProppPlace1_1)
      .field("singleProppPlace1_2", &P::singleProppPlace1_2)
      .field("singleProppPlace2_1", &P::singleProppPlace2_1)
      .field("singleProppPlace4_1", &P::singleProppPlace4_1)
      .inherit<RotatingPlacement>();
}

void RandomKeyPlace::start() {
  place(&BetweenScenesValues::randomKey, {{&keyPlace1},
                                          {&keyPlace2, &singlekeyPlace2_1, &singlekeyPlace2_2},
                                          {&keyPlace3, &singlekeyPlace3_1}});
}

void RandomKeyPlace::describe(Describe<RandomKeyPlace>& d) {
  using P = RandomKeyPlace;
  d.field("keyPlace1", &P::keyPlace1)
      .field("keyPlace2", &P::keyPlace2)
      .field("keyPlace3", &P::keyPlace3)
      .field("singlekeyPlace2_1", &P::singlekeyPlace2_1)
      .field("singlekeyPlace2_2", &P::singlekeyPlace2_2)
      .field("singlekeyPlace3_1", &P::singlekeyPlace3_1)
      .inherit<RotatingPlacement>();
}

void randomTeddyplace::start() {
  place(&BetweenScenesValues::randomTeddy, {{&teddyPlace1}, {&teddyPlace2}, {&teddyPlace3}, {&teddyPlace4}});
}

void randomTeddyplace::describe(Describe<randomTeddyplace>& d) {
  using P = randomTeddyplace;
  d.field("teddyPlace1", &P::teddyPlace1)
      .field("teddyPlace2", &P::teddyPlace2)
      .field("teddyPlace3", &P::teddyPlace3)
      .field("teddyPlace4", &P::teddyPlace4)
      .inherit<RotatingPlacement>();
}

void RandomPotionPlace::start() {
  // Three rows, so a stored 3 shows the last place together with its single one and leaves 1 for
  // the next start.
  place(&BetweenScenesValues::randomMedKit, {{&medkitPlace1}, {&medkitPlace2}, {&medkitPlace3, &singlemedkitPlace3_1}});
}

void RandomPotionPlace::describe(Describe<RandomPotionPlace>& d) {
  using P = RandomPotionPlace;
  d.field("medkitPlace1", &P::medkitPlace1)
      .field("medkitPlace2", &P::medkitPlace2)
      .field("medkitPlace3", &P::medkitPlace3)
      .field("singlemedkitPlace3_1", &P::singlemedkitPlace3_1)
      .inherit<RotatingPlacement>();
}

HM_COMPONENT(RandomPropparPlace);
HM_COMPONENT(RandomKeyPlace);
HM_COMPONENT(randomTeddyplace);
HM_COMPONENT(RandomPotionPlace);

}  // namespace hm
