#pragma once
// Running the automatic player on a test world: each frame it decides the device
// input from the world as it stands, then the world runs that frame.
#include <functional>
#include <string>
#include <vector>
#include "platform/core/engine.h"
#include "platform/run/input_driver.h"
#include "support/harness.h"

namespace hm::test {

// Frames until `until` holds after a frame (true) or `frames` have run (false).
inline bool drive(TestWorld& w, InputDriver& driver, int frames, const std::function<bool()>& until) {
  for (int f = 1; f <= frames; ++f) {
    w.engine().setRawInput(driver.next(w.engine(), w.engine().time().frameCount() + 1));
    w.engine().frame(kFrame);
    if (until && until()) return true;
    if (driver.finished()) return false;
  }
  return false;
}

}  // namespace hm::test
