#pragma once
// Unremembered choices: on the scene's first frame one of a few alternatives is drawn
// (which crowbar place, which scare face, which flying ghost, which trigger), its
// number logged, and that alternative switched on. Every run draws afresh.
#include <initializer_list>
#include "platform/core/component.h"

namespace hm {

// What the four share: the drawn number and how the alternatives are switched.
struct RandomChoice : Component {
  int number = 0;  // the alternative drawn in this run, from 1

  static void describe(Describe<RandomChoice>& d);

 protected:
  enum class Others { Hide, Leave };
  // Draws `number` from 1 to the count of `alternatives`, logs it, shows that one and,
  // with Others::Hide, hides the rest.
  void choose(std::initializer_list<const Ref<SceneObject>*> alternatives, Others others);
};

// One of six crowbar places is shown; the others stay as the scene set them.
struct RandomCrowBarPlace : RandomChoice {
  Ref<SceneObject> crowBarPlace1, crowBarPlace2, crowBarPlace3, crowBarPlace4, crowBarPlace5, crowBarPlace6;
  void start() override;
  static void describe(Describe<RandomCrowBarPlace>& d);
};

// One of three scare faces.
struct RandomFaceScare : RandomChoice {
  Ref<SceneObject> face1, face2, face3;
  void start() override;
  static void describe(Describe<RandomFaceScare>& d);
};

// One of three flying ghosts.
struct RandomHollowmayFly : RandomChoice {
  Ref<SceneObject> object1, object2, object3;
  void start() override;
  static void describe(Describe<RandomHollowmayFly>& d);
};

// One of three triggers.
struct RandomTriggerPlace : RandomChoice {
  Ref<SceneObject> trigger1, trigger2, trigger3;
  void start() override;
  static void describe(Describe<RandomTriggerPlace>& d);
};

// Carried by the scenes; it does nothing.
struct RandomHealthPlace : Component {
  static void describe(Describe<RandomHealthPlace>&) {}
};

}  // namespace hm
