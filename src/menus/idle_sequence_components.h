#pragma once
// Components of the play scenes that show nothing: the black start screen's marker
// and three fades that only note, on their first frame, when they began.
#include "platform/core/component.h"

namespace hm {

struct blackScreenStart : Component {
  static void describe(Describe<blackScreenStart>&) {}
};

struct IdleFade : Component {
  void start() override;
  double startedAt = 0;  // scaled seconds; nothing reads it
};

struct FadeGuiTexture : IdleFade {
  static void describe(Describe<FadeGuiTexture>&) {}
};
struct FadeToBlack : IdleFade {
  static void describe(Describe<FadeToBlack>&) {}
};
struct FadeUpDiaryPage : IdleFade {
  static void describe(Describe<FadeUpDiaryPage>&) {}
};

}  // namespace hm
