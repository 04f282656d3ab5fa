#pragma once
// Frame time as components read it. `deltaTime` is scaled by the global time scale
// (and is the fixed step while the fixed-step calls run); `unscaledDeltaTime` is not.
#include <cstdint>

namespace hm {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return kFixedDeltaTime; }
  double time() const { return time_; }                  // scaled seconds since start
  double unscaledTime() const { return unscaledTime_; }  // real seconds since start
  double fixedTime() const { return fixedTime_; }
  std::int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  // The global time scale (1 normal, 0 frozen); it survives scene loads.
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // Engine side.
  void beginFrame(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    if (realDelta > kMaximumDeltaTime) realDelta = kMaximumDeltaTime;
    unscaledDeltaTime_ = realDelta;
    deltaTime_ = realDelta * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += realDelta;
    ++frameCount_;
  }
  void setInFixedStep(bool on) { inFixedStep_ = on; }
  void advanceFixedTime() { fixedTime_ += kFixedDeltaTime; }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  std::int64_t frameCount_ = 0;
  float timeScale_ = 1;
  bool inFixedStep_ = false;
};

}  // namespace hm
