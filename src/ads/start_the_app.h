#pragma once
// Starts the advertising SDK when the app starts, and tells it about app pauses.
#include "build_settings.h"
#include "platform/core/component.h"

namespace hm {

struct StartTheApp : Component {
  // The SDK application key: a build setting (8 hexadecimal digits).
  static constexpr const char* appKey = build::adAppKey;

  void start() override;
  void onApplicationPause(bool paused) override;
  static void describe(Describe<StartTheApp>&) {}
};

}  // namespace hm
