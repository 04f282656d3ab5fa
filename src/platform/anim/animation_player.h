#pragma once
// The animation player component "Animation": named clips played, cross-faded,
// queued and stopped by name, as the game's components drive doors, the head bob and
// the enemies.
//
//   {"type": "Animation", "clips": ["clips/door_open.json", "clips/door_close.json"],
//    "clip": "clips/door_open.json", "playAutomatically": false}
//
// Clips are known by their "name" (not the file name). Players advance on scaled
// time in the animation step of the frame (time scale 0 freezes them); only players
// with a clip playing cost anything per frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "platform/anim/animation_binding.h"
#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"

namespace hm {

class AnimationModule;

// The play state of one clip on one player.
class AnimationState {
 public:
  explicit AnimationState(AnimationClip& clip) : clip_(&clip) {}

  const std::string& name() const { return clip_->name(); }
  const AnimationClip& clip() const { return *clip_; }
  bool playing() const { return enabled_; }

  // Seconds into the clip; keeps growing past the length for looping clips.
  float time() const { return static_cast<float>(time_); }
  void setTime(float seconds);
  float normalizedTime() const;  // time / length
  void setNormalizedTime(float t);
  float length() const { return clip_->length; }
  // Playback speed factor: 2 plays twice as fast, negative plays backwards.
  float speed() const { return speed_; }
  void setSpeed(float s) { speed_ = s; }
  float weight() const { return weight_; }
  void setWeight(float w);  // also ends a fade
  // The state's own mode, or the clip's when none is set (Default).
  WrapMode wrapMode() const { return wrap_ == WrapMode::Default ? clip_->wrapMode : wrap_; }
  void setWrapMode(WrapMode mode) { wrap_ = mode; }

 private:
  friend class Animation;

  double sampleTime();  // the time within the clip that the running time shows

  AnimationClip* clip_;
  double time_ = 0;
  double passStart_ = 0;      // running time at which the current loop pass began
  float speed_ = 1;
  float weight_ = 1;
  WrapMode wrap_ = WrapMode::Default;
  bool enabled_ = false;
  bool atStart_ = true;       // the next step also fires events at the current time
  bool fading_ = false;
  bool stopWhenFaded_ = false;
  float fadeTarget_ = 1;
  float fadeRate_ = 0;        // weight per second
  std::vector<AnimTarget> targets_;  // one per curve of the clip
};

class Animation : public Component {
 public:
  std::vector<Ref<AnimationClip>> clips;
  Ref<AnimationClip> clip;        // the default clip
  bool playAutomatically = true;  // plays `clip` on the first frame

  static void describe(Describe<Animation>& d);

  // Plays the clip at once; a clip already playing goes on, the others stop. False
  // (and a warning naming the object and the clip) when there is no such clip.
  bool play(std::string_view name);
  bool play();  // the default clip
  // Fades the clip in and every other playing clip out over `fadeLength` seconds;
  // the faded-out clips stop at the end.
  bool crossFade(std::string_view name, float fadeLength = 0.3f);
  // Plays the clip when the clips playing now have ended (at once when none plays).
  bool queue(std::string_view name);
  void stop(std::string_view name);
  void stop();  // every clip, and the queue
  void rewind(std::string_view name);
  void rewind();
  bool isPlaying(std::string_view name) const;
  bool isPlaying() const;  // any clip

  // The state of a clip by name, or null.
  AnimationState* state(std::string_view name);
  const AnimationState* state(std::string_view name) const;
  std::vector<AnimationState*> states();
  // Convenience for per-frame callers: false (quietly) when there is no such clip.
  bool setSpeed(std::string_view name, float speed);
  bool setWrapMode(std::string_view name, WrapMode mode);

  // Adds a clip made in code (known by its name from then on).
  void addClip(AnimationClip& c);
  // Applies the pose of the playing clips now, without advancing them.
  void sample();

  // The animation module's step: advance by `dt` scaled seconds, sample, fire events.
  void advance(float dt);

  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class AnimationModule;
  struct PendingEvent {
    const AnimationEvent* event;
    const AnimationClip* clip;
  };

  void syncStates() const;
  bool anyPlaying() const;  // without looking for new clips
  AnimationState* find(std::string_view name) const;
  AnimationState* findOrWarn(std::string_view name, const char* call);
  void startState(AnimationState& s);
  void stopState(AnimationState& s);
  void bind(AnimationState& s);
  bool step(AnimationState& s, float dt);  // true when a once clip ends
  void applyState(AnimationState& s);  // one clip at full weight
  void applyPose();
  void dispatch(const std::vector<PendingEvent>& events);
  void activate();
  void deactivate();
  void playOp(std::string name) { play(name); }
  void crossFadeOp(std::string name) { crossFade(name); }
  void stopOp(std::string name) { name.empty() ? stop() : stop(name); }

  mutable std::vector<std::unique_ptr<AnimationState>> states_;
  std::vector<AnimationClip*> extraClips_;
  std::vector<AnimationState*> queue_;
  std::vector<std::string> warned_;
  std::vector<PendingEvent> pending_;
  std::vector<AnimationState*> ended_;
  PoseBlender blender_;
  AnimationModule* module_ = nullptr;
  int moduleSlot_ = -1;
};

}  // namespace hm
