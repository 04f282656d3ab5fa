#pragma once
// Components the scenes carry that do nothing in play.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

class Texture;

// An old digit counter: nine digit textures and the objects it once drove.
struct Counter : Component {
  Ref<Texture> zero, one, two, three, four, five, six, seven, eight;
  float counter = 0;
  Ref<SceneObject> keyLocker, cellarKey, wellDoneText, startText, keyLockerTag;
  static void describe(Describe<Counter>& d);
};

struct CountKeyPieces : Component {
  static void describe(Describe<CountKeyPieces>&) {}
};

struct PressOkButton : Component {
  static void describe(Describe<PressOkButton>&) {}
};

struct HighscoreTavla : Component {
  static void describe(Describe<HighscoreTavla>&) {}
};

struct PickUpObjects : Component {
  static void describe(Describe<PickUpObjects>&) {}
};

}  // namespace hm
