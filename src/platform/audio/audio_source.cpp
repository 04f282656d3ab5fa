/*
 * Keeps the play state of one source: a main voice for its clip plus overlapping one-shots, each
 * with its own position, and a copy of values last sent to the device. Starting sends a voice out
 * at once and lists the source with the module; pause, volume, pitch, loop and movement changes
 * wait for the module's next call of advance(), which syncs them before it moves the positions.
 * These positions run on their own clock, and it decides when a voice ends here, whatever the
 * device has reached.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include "platform/core/engine.h"
#include "platform/base/text.h"

namespace hm {

void AudioSource::describe(Describe<AudioSource>& d) {
  d.field("clip", &AudioSource::clip).optional()  // code may give it one
      .field("volume", &AudioSource::volume_)
      .field("pitch", &AudioSource::pitch_)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("spatialBlend", &AudioSource::spatialBlend)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .op("play", &AudioSource::play)
      .op("stop", &AudioSource::stop)
      .op("pause", &AudioSource::pause)
      .op("unPause", &AudioSource::unPause);
}

HM_COMPONENT(AudioSource);

// The scene (or an animation curve) may write the field directly; reads clamp too.
float AudioSource::volume() const { return std::clamp(volume_, 0.0f, 1.0f); }
// std::clamp would let a NaN through, as comparisons with NaN are false, so it becomes 0 here and
// 1 for the pitch.
void AudioSource::setVolume(float v) { volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
void AudioSource::setPitch(float p) { pitch_ = std::isnan(p) ? 1.0f : std::clamp(p, -3.0f, 3.0f); }

AudioModule* AudioSource::audio() {
  if (!module_) module_ = engine().module<AudioModule>();
  return module_;
}

// Checks the source before a start and warns once per reason, since the flags are not reset here.
// A true result also means module_ is set, which startVoice() relies on.
bool AudioSource::canPlay(const char* call, const AudioClip* c) {
  if (!isActiveAndEnabled()) {
    if (!warnedInactive_)
      engine().log().warning(cat("AudioSource on \"", object().path(), "\": ", call,
                                 ": the source is disabled or its object inactive"));
    warnedInactive_ = true;
    return false;
  }
  if (!c) {
    if (!warnedNoClip_) engine().log().warning(cat("AudioSource on \"", object().path(), "\": ", call, ": no clip"));
    warnedNoClip_ = true;
    return false;
  }
  return audio() != nullptr;
}

VoiceSettings AudioSource::settings(float scale, bool looping, float radius) const {
  VoiceSettings s;
  s.gain = volume() * scale;
  s.pitch = pitch_;
  s.loop = looping;
  s.position = object().position();
  s.spatialBlend = std::clamp(spatialBlend, 0.0f, 1.0f);
  s.minDistance = minDistance;
  s.maxDistance = maxDistance;
  s.radius = radius;
  return s;
}

// outputPaused_ must be up to date before this call: a voice begun during a pause is paused on the
// device right after its start. The voice keeps a bare pointer to the clip, which must outlive it.
AudioSource::Voice AudioSource::startVoice(const AudioClip& c, float scale, bool looping, double offset,
                                             float radius) {
  AudioModule& m = *audio();
  Voice v;
  v.id = m.newVoice();
  v.clip = &c;
  v.position = offset;
  v.scale = scale;
  VoiceSettings s = settings(scale, looping, radius);
  // Already sent with the settings, so the next sync does not repeat it.
  v.sentGain = s.gain;
  m.output().start(v.id, c, s, offset);
  if (outputPaused_) m.output().pause(v.id, true);
  return v;
}

void AudioSource::startPlaying(StartedSound::Kind kind) {
  AudioClip* c = clip.get();
  if (!canPlay(kind == StartedSound::Kind::AtPoint ? "playClipAtPoint" : "play", c)) return;
  AudioModule& m = *audio();
  if (mainPlaying_) m.output().stop(main_.id);
  paused_ = false;
  outputPaused_ = m.paused();
  const double length = c->length();
  double offset = std::clamp(startAt_, 0.0, length);
  // A 2 s clip at negative pitch with no start time set begins at 2.0 and counts down; from 0, an
  // unlooped one would end on its first step.
  if (pitch_ < 0 && offset <= 0) offset = length;  // backwards from the end
  startAt_ = 0;
  main_ = startVoice(*c, 1, loop, offset, removeWhenDone_ ? kOneShotRadius : 0.0f);
  mainPlaying_ = true;
  sentLoop_ = loop;
  sentPitch_ = pitch_;
  sentPosition_ = object().position();
  m.record({c->name(), object().path(), object().position(), engine().time().time(), engine().time().frameCount(),
            volume(), kind});
  m.activate(*this);
}

void AudioSource::play() { startPlaying(StartedSound::Kind::Play); }

void AudioSource::playOneShot(AudioClip* oneShot, float volumeScale) {
  if (!canPlay("playOneShot", oneShot)) return;
  AudioModule& m = *audio();
  // With nothing sounding, the pause state and sent values are stale and get renewed. Otherwise
  // the one-shot joins the voices as they are, so it starts paused if they are paused on the
  // device.
  if (!mainPlaying_ && oneShots_.empty()) {
    paused_ = false;
    outputPaused_ = m.paused();
    sentPitch_ = pitch_;
    sentPosition_ = object().position();
  }
  // Negative and NaN scales become 0; there is no upper limit here.
  const float scale = std::max(0.0f, volumeScale);
  oneShots_.push_back(startVoice(*oneShot, scale, false, pitch_ < 0 ? oneShot->length() : 0.0, kOneShotRadius));
  m.record({oneShot->name(), object().path(), object().position(), engine().time().time(),
            engine().time().frameCount(), volume() * scale, StartedSound::Kind::OneShot});
  m.activate(*this);
}

// Leaves the source in the module's list; the next advance() returns false and the module then
// drops it.
void AudioSource::stop() {
  if (module_) {
    if (mainPlaying_) module_->output().stop(main_.id);
    for (const Voice& v : oneShots_) module_->output().stop(v.id);
  }
  mainPlaying_ = false;
  oneShots_.clear();
  paused_ = false;
  startAt_ = 0;
}

void AudioSource::pause() {
  if (mainPlaying_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::unPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && (mainPlaying_ || !oneShots_.empty()); }

float AudioSource::time() const { return static_cast<float>(mainPlaying_ ? main_.position : startAt_); }

void AudioSource::setTime(float seconds) {
  // The playing voice's own clip sets the limit, as the field may have been given another since.
  // While stopped without a clip the length is 0, so a time set before the clip is lost.
  const AudioClip* c = mainPlaying_ ? main_.clip : clip.get();
  const double length = c ? c->length() : 0.0;
  const double t = std::clamp(static_cast<double>(std::isnan(seconds) ? 0.0f : seconds), 0.0, length);
  if (!mainPlaying_) {
    startAt_ = t;
    return;
  }
  main_.position = t;
  if (module_) module_->output().seek(main_.id, t);
}

void AudioSource::onEnable() {
  setVolume(volume_);
  setPitch(pitch_);
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
  stop();
  // The module holds a bare pointer, so the source must leave the list now rather than at the next
  // step.
  if (module_) module_->deactivate(*this);
}

void AudioSource::onDestroy() {
  stop();
  if (module_) module_->deactivate(*this);
}

// Pushes what changed since the last frame to the device.
void AudioSource::syncOutput(bool globalPause) {
  AudioOutput& out = module_->output();
  const bool pausedNow = paused_ || globalPause;
  auto each = [&](auto&& f) {
    if (mainPlaying_) f(main_);
    for (Voice& v : oneShots_) f(v);
  };
  if (pausedNow != outputPaused_) {
    outputPaused_ = pausedNow;
    each([&](Voice& v) { out.pause(v.id, pausedNow); });
  }
  each([&](Voice& v) {
    // Compared per voice, since one-shots scale the source's volume differently.
    const float gain = volume() * v.scale;
    if (gain != v.sentGain) {
      v.sentGain = gain;
      out.setGain(v.id, gain);
    }
  });
  if (pitch_ != sentPitch_) {
    sentPitch_ = pitch_;
    each([&](Voice& v) { out.setPitch(v.id, pitch_); });
  }
  if (mainPlaying_ && loop != sentLoop_) {
    sentLoop_ = loop;
    out.setLoop(main_.id, loop);
  }
  const Vec3 p = object().position();
  if (p != sentPosition_) {
    sentPosition_ = p;
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    each([&](Voice& v) { out.setPosition(v.id, p, blend); });
  }
}

bool AudioSource::advance(float realDt, bool globalPause) {
  if (!module_) return false;
  syncOutput(globalPause);
  if (!paused_ && !globalPause) {
    const double d = static_cast<double>(realDt) * pitch_;
    AudioOutput& out = module_->output();
    // True when the voice has run off either end of its clip.
    auto run = [&](Voice& v, bool looping) {
      const double length = v.clip->length();
      v.position += d;
      if (looping && length > 0) {
        // In a 2 s clip, 2.2 wraps to 0.2 and, going backwards, -0.2 wraps to 1.8, as floor gives
        // -1 there. Steps longer than the clip wrap too.
        v.position -= std::floor(v.position / length) * length;
        return false;
      }
      // A looping voice gets here only with a clip of no length: it is pinned at 0 and goes on
      // sounding.
      if (v.position >= length || v.position < 0 || (looping && length <= 0)) {
        v.position = std::clamp(v.position, 0.0, length);
        return !looping;
      }
      return false;
    };
    if (mainPlaying_ && run(main_, loop)) {
      out.stop(main_.id);
      mainPlaying_ = false;
      main_.position = 0;
    }
    std::erase_if(oneShots_, [&](Voice& v) {
      if (!run(v, false)) return false;
      out.stop(v.id);
      return true;
    });
  }
  const bool sounding = mainPlaying_ || !oneShots_.empty();
  // Also reached after stop() on such a temporary object. The destroyed() test avoids asking for
  // the removal twice.
  if (!sounding && removeWhenDone_ && !object().destroyed()) engine().destroy(object());
  return sounding;
}

AudioSource* playClipAtPoint(Engine& engine, AudioClip* clip, Vec3 position, float volume) {
  if (!clip) {
    engine.log().warning("playClipAtPoint: no clip");
    return nullptr;
  }
  SceneObject& o = engine.createObject("One shot audio");
  o.setPosition(position);
  auto& s = o.addComponent<AudioSource>();
  // Until this line the clip is empty, so an onEnable() run by addComponent() would play nothing
  // despite playOnAwake.
  s.clip = clip;
  s.setVolume(volume);
  s.spatialBlend = 1;
  // Must precede startPlaying(), which reads it to give the voice the one-shot radius.
  s.removeWhenDone_ = true;
  s.startPlaying(StartedSound::Kind::AtPoint);
  if (!s.isPlaying()) engine.destroy(o);
  return &s;
}

}  // namespace hm
