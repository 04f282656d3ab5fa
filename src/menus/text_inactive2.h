#pragma once
// A text that hides itself: `timer` (bound in the scene) waits 3 s of scaled time,
// then deactivates the component's own object.
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace hm {

struct TextInactive2 : Component {
  static constexpr float kShowSeconds = 3;
  void timer() { startSequence(hideLater()); }
  static void describe(Describe<TextInactive2>& d) { d.op("timer", &TextInactive2::timer); }

 private:
  Sequence hideLater();
};

}  // namespace hm
