#pragma once
// Settings made when a scene starts or loads: frame pacing, and the resets of the
// time scale and the global sound pause and volume that undo a pause or an
// advertisement still in force when the scene changed.
#include "platform/core/component.h"

namespace hm {

// First frame: target frame rate = the screen's refresh rate; no vertical sync.
struct SetTargetFramerate : Component {
  void start() override;
};

// First frame: time scale 1; sound pause off.
struct StartScript : Component {
  void start() override;
};

// First frame: global volume 1; sound pause off.
struct LoadVideos : Component {
  void start() override;
};

// After a scene loads: only for scene index 0, time scale 1, sound pause off, volume 1.
struct LevelLoad : Component {
  void onSceneLoaded(int index) override;
};

// After any scene loads: time scale 1; global volume 1.
struct PlayVideoAds : Component {
  void onSceneLoaded(int index) override;
};

}  // namespace hm
