#pragma once
// Rotating item placement: each play scene holds several prepared layouts of fuses,
// keys, potions or the teddy, all inactive. On the scene's first frame one layout is
// switched on. The first run after the app starts draws it; every later run takes the
// next one in turn, remembered in the difficulty carrier (so 3, 4, 1, 2, 3, ...).
// Nothing is remembered past quitting the app.
#include <initializer_list>
#include "platform/core/component.h"

namespace hm {

struct BetweenScenesValues;

// What the four share: the carrier, the layout of this run, and the rotation.
struct RotatingPlacement : Component {
  Ref<SceneObject> randomSaver;  // the difficulty carrier
  int number = 0;                // the layout used in this run

  static void describe(Describe<RotatingPlacement>& d);

 protected:
  using Layout = std::initializer_list<const Ref<SceneObject>*>;
  // Switches on layout `number` of `layouts` (numbered from 1) by the memory field of
  // the carrier, and leaves the following layout there for the next run. A memory
  // that names no layout switches nothing on and is left as it is.
  void place(float BetweenScenesValues::*memory, std::initializer_list<Layout> layouts);
};

// Fuses: four layouts; memory `randomPropp`.
struct RandomPropparPlace : RotatingPlacement {
  Ref<SceneObject> propparPlace1, propparPlace2, propparPlace3, propparPlace4;
  Ref<SceneObject> singleProppPlace1_1, singleProppPlace1_2, singleProppPlace2_1, singleProppPlace4_1;
  void start() override;
  static void describe(Describe<RandomPropparPlace>& d);
};

// Keys: three layouts; memory `randomKey`.
struct RandomKeyPlace : RotatingPlacement {
  Ref<SceneObject> keyPlace1, keyPlace2, keyPlace3;
  Ref<SceneObject> singlekeyPlace2_1, singlekeyPlace2_2, singlekeyPlace3_1;
  void start() override;
  static void describe(Describe<RandomKeyPlace>& d);
};

// The teddy: four places; memory `randomTeddy`.
struct randomTeddyplace : RotatingPlacement {
  Ref<SceneObject> teddyPlace1, teddyPlace2, teddyPlace3, teddyPlace4;
  void start() override;
  static void describe(Describe<randomTeddyplace>& d);
};

// Potions: three layouts; memory `randomMedKit`.
struct RandomPotionPlace : RotatingPlacement {
  Ref<SceneObject> medkitPlace1, medkitPlace2, medkitPlace3, singlemedkitPlace3_1;
  void start() override;
  static void describe(Describe<RandomPotionPlace>& d);
};

}  // namespace hm
