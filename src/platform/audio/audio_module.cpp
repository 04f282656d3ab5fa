/*
 * Walks the sounding sources once a frame and passes volume and listener changes on to the device.
 * Sources enter the list through activate() and leave it when advance() reports silence or they
 * are deactivated; each keeps its index in moduleSlot_, -1 meaning unlisted. A departure leaves a
 * null slot that compact() closes up later, so indices hold still during the walk.
 */
#include "platform/audio/audio_module.h"

#include <algorithm>
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace hm {

AudioModule::AudioModule(Engine& engine) : engine_(engine), output_(std::make_unique<NullAudioOutput>()) {}

AudioModule::~AudioModule() = default;

void AudioModule::setOutput(std::unique_ptr<AudioOutput> output) {
  output_ = output ? std::move(output) : std::make_unique<NullAudioOutput>();
  // No clamped volume equals -1 and no unit rotation equals the zero quaternion, so the next
  // present() sends both to the new device.
  lastMasterGain_ = -1;
  lastListenerRotation_ = Quat(0, 0, 0, 0);
}

bool AudioModule::paused() const { return engine_.audio().paused; }

AudioListener* AudioModule::listener() const { return listenerLife_.alive() ? listener_ : nullptr; }

void AudioModule::setListener(AudioListener* l) {
  listener_ = l;
  listenerLife_ = l ? l->lifeRef() : LifeRef();
  lastListenerRotation_ = Quat(0, 0, 0, 0);  // push the pose on the next frame
}

int AudioModule::startedCount(std::string_view clip) const {
  return static_cast<int>(std::count_if(started_.begin(), started_.end(), [&](auto& s) { return s.clip == clip; }));
}

void AudioModule::record(StartedSound sound) {
  if (started_.size() >= kRecordLimit) started_.pop_front();
  started_.push_back(std::move(sound));
}

void AudioModule::activate(AudioSource& s) {
  if (s.moduleSlot_ >= 0) return;
  s.moduleSlot_ = static_cast<int>(sources_.size());
  sources_.push_back(&s);
}

void AudioModule::deactivate(AudioSource& s) {
  if (s.moduleSlot_ < 0) return;
  sources_[static_cast<std::size_t>(s.moduleSlot_)] = nullptr;
  s.moduleSlot_ = -1;
  ++holes_;  // closed up in the next step, so unloading many at once stays linear
}

void AudioModule::compact() {
  std::size_t out = 0;
  // [A, null, C] becomes [A, C] with C's slot changed from 2 to 1. Slots must match the list, as
  // deactivate() indexes by them.
  for (AudioSource* s : sources_)
    if (s) {
      s->moduleSlot_ = static_cast<int>(out);
      sources_[out++] = s;
    }
  sources_.resize(out);
  holes_ = 0;
}

void AudioModule::present(float realDt) {
  const AudioGlobals& g = engine_.audio();
  const float master = std::clamp(g.volume, 0.0f, 1.0f);
  if (master != lastMasterGain_) {
    lastMasterGain_ = master;
    output_->setMasterGain(master);
  }
  if (AudioListener* l = listener()) {
    const Vec3 p = l->object().position();
    const Quat r = l->object().rotation();
    if (p != lastListenerPosition_ || r != lastListenerRotation_) {
      lastListenerPosition_ = p;
      lastListenerRotation_ = r;
      output_->setListener(p, r);
    }
  }
  if (holes_ > 0) compact();
  const std::size_t n = sources_.size();
  // By index and up to the old size: a source activated during the walk may reallocate the list,
  // which would break iterators. It is first advanced next frame.
  for (std::size_t i = 0; i < n; ++i) {
    AudioSource* s = sources_[i];
    if (!s) continue;
    bool sounding = true;
    engine_.guarded(*s, "audio", [&] { sounding = s->advance(realDt, g.paused); });
    if (!sounding) deactivate(*s);
  }
  if (holes_ > 0) compact();
}

HM_MODULE(AudioModule, 80);

}  // namespace hm
