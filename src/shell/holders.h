#pragma once
// Small holders the scenes carry: two that survive scene loads from creation (each
// load of a scene that contains one adds another copy), and two score leftovers.
#include "platform/core/component.h"

namespace hm {

// A second sensitivity holder: survives loads; its class-wide value is read by nothing.
struct SaveSensitivityData : Component {
  static inline float sliderValue = 0;
  void awake() override;
};

// Survives loads; holds one flag that nothing reads.
struct missionCompleteHolder : Component {
  bool missionComplete = false;
  void awake() override;
  static void describe(Describe<missionCompleteHolder>& d);
};

// Declares a best score and a save operation; neither does anything.
struct SaveData : Component {
  int bestScore = 0;
  void saveScore() {}
  static void describe(Describe<SaveData>& d);
};

// First frame: reads "BestScoreLevel_2" into `data`, its current value as the default.
struct TestLoadData : Component {
  int data = 0;
  void start() override;
  static void describe(Describe<TestLoadData>& d);
};

}  // namespace hm
