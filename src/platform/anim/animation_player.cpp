/*
 * Plays clips on an object, with one AnimationState per clip holding its time, weight and fade.
 * play, crossFade and queue choose states; startState binds their curves to targets and joins the
 * AnimationModule, which calls advance each frame. advance moves the enabled states through step,
 * writes the pose directly or through the blender, stops what has ended or faded out, starts the
 * next queued clip, and finally calls the operations of the events passed. That order matters:
 * stopping resets the time, so the pose is written first, and event operations may themselves
 * start or stop clips.
 */
#include "platform/anim/animation_player.h"

#include <algorithm>
#include <cmath>
#include "platform/anim/animation_module.h"
#include "platform/anim/animation_time.h"
#include "platform/core/engine.h"
#include "platform/base/text.h"

namespace hm {

// ---- state ----

void AnimationState::setTime(float seconds) {
  time_ = seconds;
  // Handed to passedEvents by the next step that moves time, to mark that the step begins at this
  // point instead of continuing an earlier one.
  atStart_ = true;
}

float AnimationState::normalizedTime() const {
  // A clip of zero length has no fraction to report, so it counts as being at its start.
  return clip_->length > 0 ? static_cast<float>(time_ / clip_->length) : 0.0f;
}

void AnimationState::setNormalizedTime(float t) { setTime(t * clip_->length); }

void AnimationState::setWeight(float w) {
  weight_ = w;
  // An explicit weight ends a running fade. stopWhenFaded_ is left alone, which is why play clears
  // it separately.
  fading_ = false;
}

// ---- player ----

void Animation::describe(Describe<Animation>& d) {
  d.field("clips", &Animation::clips)
      .field("clip", &Animation::clip).optional()  // the default clip
      .field("playAutomatically", &Animation::playAutomatically)
      .op("play", &Animation::playOp)
      .op("crossFade", &Animation::crossFadeOp)
      .op("stop", &Animation::stopOp);
}

HM_COMPONENT(Animation);

// States follow the clip lists: a clip added to `clips` (by the scene or by code)
// gets its state the next time the player is asked anything.
void Animation::syncStates() const {
  auto ensure = [&](AnimationClip* c) {
    if (!c) return;
    for (auto& s : states_)
      if (s->clip_ == c) return;
    // States are compared by clip pointer, so a clip that is both in the list and the default gets
    // one state. Each state is allocated on its own because queue_ and ended_ hold plain pointers,
    // which must survive growth of states_.
    states_.push_back(std::make_unique<AnimationState>(*c));
  };
  for (const auto& r : clips) ensure(r.get());
  ensure(clip.get());
  for (AnimationClip* c : extraClips_) ensure(c);
}

AnimationState* Animation::find(std::string_view name) const {
  syncStates();
  // If two clips share a name, the one whose state was created first is found.
  for (auto& s : states_)
    if (s->name() == name) return s.get();
  return nullptr;
}

AnimationState* Animation::findOrWarn(std::string_view name, const char* call) {
  if (AnimationState* s = find(name)) return s;
  // Each name is reported once per player, whichever call asked for it, so a script that tries
  // every frame doesn't flood the log.
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    engine().log().warning(cat("Animation on \"", object().path(), "\": ", call, " \"", name,
                               "\": the player has no clip of that name"));
  }
  return nullptr;
}

AnimationState* Animation::state(std::string_view name) { return find(name); }
const AnimationState* Animation::state(std::string_view name) const { return find(name); }

std::vector<AnimationState*> Animation::states() {
  syncStates();
  std::vector<AnimationState*> out;
  for (auto& s : states_) out.push_back(s.get());
  return out;
}

bool Animation::setSpeed(std::string_view name, float speed) {
  AnimationState* s = find(name);
  if (s) s->setSpeed(speed);
  return s != nullptr;
}

bool Animation::setWrapMode(std::string_view name, WrapMode mode) {
  AnimationState* s = find(name);
  if (s) s->setWrapMode(mode);
  return s != nullptr;
}

void Animation::addClip(AnimationClip& c) {
  // Keeps just the pointer, so the clip must outlive its use by this player.
  if (std::find(extraClips_.begin(), extraClips_.end(), &c) == extraClips_.end()) extraClips_.push_back(&c);
}

// Resolves each curve to a target at the same index, a pairing applyState depends on. Live targets
// are kept and the others tried again at each start, so a child added after a failed attempt can
// still be found.
void Animation::bind(AnimationState& s) {
  const auto& curves = s.clip_->curves;
  s.targets_.resize(curves.size());
  for (std::size_t i = 0; i < curves.size(); ++i) {
    AnimTarget& t = s.targets_[i];
    if (t.live()) continue;
    std::string problem;
    if (bindCurve(object(), curves[i], t, problem)) continue;
    t.kind = AnimTarget::Kind::Missing;
    if (!t.warned) {
      t.warned = true;
      engine().log().warning(cat("Animation on \"", object().path(), "\": clip \"", s.name(), "\" curve ",
                                 curves[i].describe(), ": ", problem));
    }
  }
}

// A state that is already running keeps its time, so playing it again carries on instead of
// restarting. A stopped one begins at its stored time, which lets setTime choose the starting
// point beforehand.
void Animation::startState(AnimationState& s) {
  if (!s.enabled_) {
    s.enabled_ = true;
    s.atStart_ = true;
    // A clip played backwards from its start begins at its end.
    if (s.speed_ < 0 && s.time_ <= 0) s.time_ = s.clip_->length;
  }
  bind(s);
  activate();
}

// Clears the run but leaves the object in the pose last written. The player stays in the module
// until its next advance finds nothing playing or queued.
void Animation::stopState(AnimationState& s) {
  s.enabled_ = false;
  s.fading_ = false;
  s.stopWhenFaded_ = false;
  s.time_ = 0;
  s.atStart_ = true;
}

bool Animation::play(std::string_view name) {
  AnimationState* s = findOrWarn(name, "play");
  if (!s) return false;
  // A direct play drops whatever was queued; callers that want to keep the queue move it aside
  // first.
  queue_.clear();
  for (auto& o : states_)
    if (o.get() != s && o->enabled_) stopState(*o);
  startState(*s);
  s->setWeight(1);
  s->stopWhenFaded_ = false;
  return true;
}

bool Animation::play() {
  if (!clip) {
    engine().log().warning(cat("Animation on \"", object().path(), "\": play: no default clip is set"));
    return false;
  }
  return play(clip->name());
}

// Fades the named state to full weight and the other running ones to zero, where they are stopped.
// Without a positive fade length it is a plain play, which also avoids a division by zero below.
bool Animation::crossFade(std::string_view name, float fadeLength) {
  if (fadeLength <= 0) return play(name);
  AnimationState* s = findOrWarn(name, "crossFade");
  if (!s) return false;
  queue_.clear();
  auto fadeTo = [&](AnimationState& x, float target, bool stopAtZero) {
    x.fadeTarget_ = target;
    // The rate comes from the current weight, so each fade takes fadeLength wherever it starts:
    // from 0.25 to 1 in 0.5 s is 1.5 per second, and from 0.25 to 0 is 0.5.
    x.fadeRate_ = std::abs(target - x.weight_) / fadeLength;
    x.fading_ = x.weight_ != target;
    x.stopWhenFaded_ = stopAtZero;
  };
  if (!s->enabled_) {
    // Set before fadeTo, which derives the rate from the weight; a weight left from an earlier run
    // would otherwise make the clip pop in.
    s->weight_ = 0;
    startState(*s);
  }
  fadeTo(*s, 1, false);
  for (auto& o : states_)
    if (o.get() != s && o->enabled_) {
      fadeTo(*o, 0, true);
      if (!o->fading_) stopState(*o);  // already at weight 0
    }
  return true;
}

bool Animation::queue(std::string_view name) {
  AnimationState* s = findOrWarn(name, "queue");
  if (!s) return false;
  if (!isPlaying()) {
    // Keep what was queued before: this one plays now, the rest after it.
    auto rest = std::move(queue_);
    play(name);
    queue_ = std::move(rest);
    return true;
  }
  // The clip waits until no state is playing, so behind a looping clip it starts only once that
  // one is stopped.
  queue_.push_back(s);
  activate();
  return true;
}

void Animation::stop(std::string_view name) {
  // The queue is kept, so a waiting clip can start at the next advance; the version without a name
  // clears it too.
  if (AnimationState* s = find(name)) stopState(*s);
}

void Animation::stop() {
  syncStates();
  for (auto& s : states_) stopState(*s);
  queue_.clear();
}

void Animation::rewind(std::string_view name) {
  if (AnimationState* s = find(name)) s->setTime(0);
}

void Animation::rewind() {
  syncStates();
  for (auto& s : states_) s->setTime(0);
}

bool Animation::isPlaying(std::string_view name) const {
  const AnimationState* s = find(name);
  // Playing means enabled: a state with speed 0 still counts, as does a clamped one that is past
  // its end.
  return s && s->enabled_;
}

bool Animation::isPlaying() const {
  syncStates();
  return anyPlaying();
}

bool Animation::anyPlaying() const {
  for (auto& s : states_)
    if (s->enabled_) return true;
  return false;
}

// ---- the frame ----

void Animation::start() {
  if (playAutomatically && clip) play(clip->name());
}

void Animation::onEnable() {
  // onDisable leaves the states enabled, so clips interrupted by it resume here from the time they
  // had reached.
  if (isPlaying() || !queue_.empty()) activate();
}

void Animation::onDisable() { deactivate(); }
void Animation::onDestroy() { deactivate(); }

void Animation::activate() {
  // A clip started on an inactive object is only marked as playing; onEnable joins the module
  // later.
  if (moduleSlot_ >= 0 || !isActiveAndEnabled()) return;
  if (!module_) module_ = engine().module<AnimationModule>();
  if (module_) module_->activate(*this);
}

void Animation::deactivate() {
  if (module_) module_->deactivate(*this);
}

bool Animation::step(AnimationState& s, float dt) {
  if (s.fading_) {
    float delta = s.fadeRate_ * dt;
    // Snaps to the target when the rest is no more than one step, so the weight never overshoots:
    // at rate 2 and dt 0.1 the step is 0.2, and 0.9 goes straight to 1.
    if (std::abs(s.fadeTarget_ - s.weight_) <= delta) {
      s.weight_ = s.fadeTarget_;
      s.fading_ = false;
    } else {
      s.weight_ += s.fadeTarget_ > s.weight_ ? delta : -delta;
    }
  }
  const double d = static_cast<double>(dt) * s.speed_;
  // The fade above has already run and doesn't use the speed, so a paused clip can still fade out.
  // atStart_ also stays set until time really moves.
  if (d == 0) return false;
  const WrapMode mode = s.wrapMode();
  const double length = s.clip_->length;
  const double t0 = s.time_;
  double t1 = t0 + d;
  bool ended = false;
  // Only Once reports an end. At length 0.6 a step from 0.55 to 0.65 is cut to 0.6 before the
  // events are collected; played backwards, the end is 0.
  if (mode == WrapMode::Once && (d > 0 ? t1 >= length : t1 <= 0)) {
    t1 = d > 0 ? length : 0;
    ended = true;
  }
  if (!s.clip_->events.empty()) {
    static std::vector<EventPass> passed;  // scratch; the engine runs on one thread
    passed.clear();
    passedEvents(*s.clip_, mode, t0, t1, s.atStart_, passed);
    // Events are stored rather than called here, because an operation could start or stop states
    // while advance is still going through them.
    for (auto& o : passed) pending_.push_back({o.event, s.clip_});
  }
  s.atStart_ = false;
  s.time_ = t1;
  return ended;
}

// Where in the clip the running time is, for sampling. Loops keep the start of the
// current pass, so a frame rarely needs a division.
double AnimationState::sampleTime() {
  const double length = clip_->length;
  const WrapMode mode = wrapMode();
  if (length <= 0) return 0;
  if (mode != WrapMode::Loop && mode != WrapMode::PingPong) return std::clamp(time_, 0.0, length);
  const double period = mode == WrapMode::Loop ? length : 2 * length;
  double local = time_ - passStart_;
  if (local < 0 || local >= period) {
    // floor also handles negative time: with a period of 2, time -1 gives a pass start of -2 and a
    // local time of 1.
    passStart_ = std::floor(time_ / period) * period;
    local = time_ - passStart_;
  }
  // The second half of a ping-pong pass runs backwards: with length 2 the period is 4, and a local
  // time of 3 samples at 1.
  return local <= length ? local : period - local;
}

void Animation::applyState(AnimationState& s) {
  const float t = static_cast<float>(s.sampleTime());
  const AnimationCurve* curve = s.clip_->curves.data();
  float value[4];
  for (AnimTarget& target : s.targets_) {
    if (target.live()) {
      // The hint is kept per target, so each curve of each state remembers its own segment from
      // frame to frame.
      curve->sample(t, value, target.keyHint);
      writeTarget(target, value);
    }
    ++curve;
  }
}

void Animation::applyPose() {
  AnimationState* only = nullptr;
  int playing = 0;
  for (auto& s : states_)
    if (s->enabled_ && !s->targets_.empty()) {
      only = s.get();
      ++playing;
    }
  if (playing == 0) return;
  // One clip at full weight overwrites its targets, so it can skip the blender; otherwise the
  // weighted values are gathered first and written together.
  if (playing == 1 && only->weight_ >= 1) return applyState(*only);
  blender_.begin();
  float value[4];
  for (auto& s : states_) {
    if (!s->enabled_ || s->targets_.empty()) continue;
    const float t = static_cast<float>(s->sampleTime());
    const auto& curves = s->clip_->curves;
    for (std::size_t i = 0; i < curves.size(); ++i) {
      AnimTarget& target = s->targets_[i];
      if (!target.live()) continue;
      curves[i].sample(t, value, target.keyHint);
      blender_.add(target, value, s->weight_);
    }
  }
  blender_.apply();
}

void Animation::sample() {
  syncStates();
  applyPose();
}

void Animation::advance(float dt) {
  ended_.clear();
  int playing = 0;
  bool fades = false;
  AnimationState* only = nullptr;
  for (auto& p : states_) {
    AnimationState& s = *p;
    if (!s.enabled_) continue;
    ++playing;
    only = &s;
    fades = fades || s.fading_ || s.stopWhenFaded_;
    if (step(s, dt)) {
      s.time_ = s.speed_ < 0 ? 0 : s.clip_->length;
      ended_.push_back(&s);
    }
  }
  // A clip that ended this step holds its last pose.
  if (playing == 1 && only->weight_ >= 1) applyState(*only);
  else if (playing > 1) applyPose();
  if (playing > 0 && ended_.empty() && !fades && pending_.empty()) return;  // the usual frame
  // Done after the pose is written: stopState sets the time to 0, and sampling after that would
  // show the clip's first frame instead of its last.
  for (AnimationState* s : ended_) stopState(*s);
  for (auto& s : states_)
    if (s->enabled_ && s->stopWhenFaded_ && !s->fading_ && s->weight_ <= 0) stopState(*s);
  if (!queue_.empty() && !anyPlaying()) {
    AnimationState* next = queue_.front();
    queue_.erase(queue_.begin());
    // play clears queue_, so the remaining entries are moved out and put back afterwards.
    auto rest = std::move(queue_);
    play(next->name());
    queue_ = std::move(rest);
  }
  if (!pending_.empty()) {
    std::vector<PendingEvent> events;
    // Swapped into a local list so that operations called from dispatch can't change the list
    // being walked.
    events.swap(pending_);
    dispatch(events);
  }
  // Checked again after the events, since an operation may have started or queued a clip.
  if (queue_.empty() && !anyPlaying()) deactivate();
}

void Animation::dispatch(const std::vector<PendingEvent>& events) {
  for (const PendingEvent& pe : events) {
    // Receivers are gathered before the first call because an operation may add or remove
    // components, which would upset a loop over the object's own list.
    std::vector<std::pair<Component*, LifeRef>> receivers;
    for (auto& c : object().components())
      if (!c->destroyed() && c->type().findOp(pe.event->operation)) receivers.emplace_back(c.get(), c->lifeRef());
    if (receivers.empty()) {
      // The prefix keeps operation names apart from the clip names that findOrWarn stores in the
      // same list.
      std::string key = "event:" + pe.event->operation;
      if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
        warned_.push_back(key);
        engine().log().warning(cat("Animation on \"", object().path(), "\": clip \"", pe.clip->name(),
                                   "\" calls \"", pe.event->operation,
                                   "\" but no component of the object has that operation"));
      }
      continue;
    }
    for (auto& [c, life] : receivers)
      if (life.alive() && !c->destroyed())
        engine().guarded(*c, "animation event", [&, c = c] { c->callOperation(pe.event->operation, pe.event->arg); });
  }
}

}  // namespace hm
