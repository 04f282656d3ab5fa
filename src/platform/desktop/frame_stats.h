/*
 * Keeps two running averages in seconds, each moved a tenth of the way toward a new sample.
 */
#pragma once
// Smoothed frame and draw-submission times for the debug overlay.

namespace hm::desktop {

class FrameStats {
 public:
  void addFrame(float seconds) { frame_ = blend(frame_, seconds); }
  void addSubmit(double seconds) { submit_ = blend(submit_, static_cast<float>(seconds)); }
  float frameMs() const { return frame_ * 1000; }
  float submitMs() const { return submit_ * 1000; }
  float fps() const { return frame_ > 0 ? 1 / frame_ : 0; }

 private:
  // The first sample is taken whole; after 0.010, a sample of 0.020 gives 0.011.
  static float blend(float old, float now) { return old <= 0 ? now : old * 0.9f + now * 0.1f; }
  float frame_ = 0, submit_ = 0;
};

}  // namespace hm::desktop
