/*
 * Plays clips through OpenAL using a table of 64 voices, whose sources are created on demand and
 * then reused. Starting a sound frees any slot with the same id, picks a slot, gets the clip's
 * buffer, sets the source up and plays it. Later calls look the voice up by id and do nothing when
 * it is no longer there. Buffers are converted once per clip and kept until the output is
 * destroyed. The AL calls act on the current context, so the opener makes it current before
 * building the object.
 */
#include "platform/desktop/al_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>
#include "platform/audio/audio_clip.h"
#include "platform/base/log.h"

namespace hm::desktop {

namespace {

// OpenAL is right-handed; our world is left-handed: z turns round on the way out.
void toAl(Vec3 v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

class OpenAlOutput final : public AudioOutput {
 public:
  static constexpr int kMaxVoices = 64;

  OpenAlOutput(ALCdevice* device, ALCcontext* context, Log& log)
      : device_(device), context_(context), log_(log), sourceRadius_(alIsExtensionPresent("AL_EXT_SOURCE_RADIUS")) {
    // With the rolloff of 1 set in start, gain is minDistance divided by distance: a minimum of 2
    // heard from 8 away gives 0.25. Closer than the minimum it stays at 1, and beyond maxDistance
    // it falls no further.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  }

  ~OpenAlOutput() override {
    // Sources go first, since OpenAL refuses to delete a buffer that is still attached to one. The
    // context is then released before it is destroyed, and the device closes last.
    for (Voice& v : voices_)
      if (v.source) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
      }
    // Clips that failed to load are stored as buffer 0, which OpenAL ignores when deleting.
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  void start(VoiceId voice, const AudioClip& clip, const VoiceSettings& s, double offset) override {
    // Keeps an id on one slot at most, so find has a single answer.
    stop(voice);
    Voice* v = freeVoice();
    if (!v) {
      if (!warnedFull_) log_.warning("more than 64 sounds at once; the newest are not heard");
      warnedFull_ = true;
      return;
    }
    const ALuint buffer = bufferFor(clip);
    if (!buffer) return;
    // The slot is claimed only once a buffer exists; a clip that cannot be played leaves it free.
    v->id = voice;
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(v->source, AL_GAIN, std::clamp(s.gain, 0.0f, 1.0f));
    alSourcef(v->source, AL_PITCH, alPitch(s.pitch));
    alSourcei(v->source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // The floor keeps the reference distance above zero for the inverse-distance formula, and the
    // next line keeps the maximum from falling below minDistance.
    alSourcef(v->source, AL_REFERENCE_DISTANCE, std::max(s.minDistance, 0.01f));
    alSourcef(v->source, AL_MAX_DISTANCE, std::max(s.maxDistance, s.minDistance));
    alSourcef(v->source, AL_ROLLOFF_FACTOR, 1);
    if (sourceRadius_) alSourcef(v->source, AL_SOURCE_RADIUS, std::max(s.radius, 0.0f));
    place(*v, s.position, s.spatialBlend);
    if (offset > 0) alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    alSourcePlay(v->source);
  }

  void stop(VoiceId voice) override {
    if (Voice* v = find(voice)) {
      // The source itself is kept for the next sound; only its buffer and id are cleared.
      alSourceStop(v->source);
      alSourcei(v->source, AL_BUFFER, 0);
      v->id = 0;
    }
  }

  void pause(VoiceId voice, bool paused) override {
    if (Voice* v = find(voice)) {
      // The state matters because alSourcePlay on a source that is already playing starts it over,
      // and on a finished one plays it again.
      ALint state = 0;
      alGetSourcei(v->source, AL_SOURCE_STATE, &state);
      if (paused && state == AL_PLAYING) alSourcePause(v->source);
      if (!paused && state == AL_PAUSED) alSourcePlay(v->source);
    }
  }

  void seek(VoiceId voice, double seconds) override {
    if (Voice* v = find(voice)) alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(seconds, 0.0)));
  }
  void setGain(VoiceId voice, float gain) override {
    if (Voice* v = find(voice)) alSourcef(v->source, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
  }
  void setPitch(VoiceId voice, float pitch) override {
    if (Voice* v = find(voice)) alSourcef(v->source, AL_PITCH, alPitch(pitch));
  }
  void setLoop(VoiceId voice, bool loop) override {
    if (Voice* v = find(voice)) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
  void setPosition(VoiceId voice, Vec3 position, float spatialBlend) override {
    if (Voice* v = find(voice)) place(*v, position, spatialBlend);
  }

  void setListener(Vec3 position, Quat rotation) override {
    // OpenAL takes the orientation as six floats, the forward vector followed by the up vector.
    // Both go through the same z flip as the position.
    ALfloat p[3], o[6];
    toAl(position, p);
    toAl(rotate(rotation, axis::forward), o);
    toAl(rotate(rotation, axis::up), o + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, o);
  }

  void setMasterGain(float gain) override { alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f)); }

 private:
  struct Voice {
    VoiceId id = 0;  // 0: free
    ALuint source = 0;
  };

  // OpenAL plays forwards only and needs a positive pitch: a backwards pitch plays
  // forwards at its speed.
  static ALfloat alPitch(float p) { return std::max(std::abs(p), 0.01f); }

  // Mostly flat sources play at the listener; mostly positional ones where they are.
  static void place(Voice& v, Vec3 position, float blend) {
    ALfloat p[3] = {0, 0, 0};
    // There is no partial mix: 0.5 and above is fully positional. Below that, the zero position is
    // relative to the listener and so moves with it.
    const bool positional = blend >= 0.5f;
    if (positional) toAl(position, p);
    alSourcei(v.source, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
    alSourcefv(v.source, AL_POSITION, p);
  }

  Voice* find(VoiceId id) {
    // Free slots carry id 0, so searching for 0 would otherwise return one of them.
    if (id == 0) return nullptr;
    for (Voice& v : voices_)
      if (v.id == id) return &v;
    return nullptr;
  }

  // Tries an idle source first, then creates a new one, and only then takes over a finished one.
  Voice* freeVoice() {
    for (Voice& v : voices_)
      if (v.source && v.id == 0) return &v;
    for (Voice& v : voices_)
      if (!v.source) {
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) {
          // The device may allow fewer sources than the table holds. Resetting to 0 leaves the
          // slot open for another try later.
          v.source = 0;
          break;
        }
        return &v;
      }
    // Every source holds a voice: take one whose sound has finished.
    for (Voice& v : voices_) {
      ALint state = 0;
      alGetSourcei(v.source, AL_SOURCE_STATE, &state);
      // Paused sounds are left alone so they can go on later. Clearing the id means late calls for
      // the old voice find nothing.
      if (state == AL_STOPPED || state == AL_INITIAL) {
        alSourcei(v.source, AL_BUFFER, 0);
        v.id = 0;
        return &v;
      }
    }
    return nullptr;
  }

  // The cache key is the clip's address, so a clip must stay in place and keep its samples for as
  // long as this output uses it.
  ALuint bufferFor(const AudioClip& clip) {
    auto it = buffers_.find(&clip);
    if (it != buffers_.end()) return it->second;
    const int ch = clip.channels();
    const std::size_t frames = clip.frames();
    // Two channels stay stereo and everything else becomes mono. OpenAL positions mono buffers in
    // space, not stereo ones.
    const bool stereo = ch == 2;
    std::vector<ALshort> pcm(frames * (stereo ? 2 : 1));
    const std::vector<float>& in = clip.samples();
    // Clamping comes first because 1.2 would scale to about 39320, too large for 16 bits. Full
    // scale gives 32767 or -32767, and 0.5 rounds to 16384.
    auto q = [](float x) { return static_cast<ALshort>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)); };
    for (std::size_t f = 0; f < frames; ++f) {
      if (stereo) {
        pcm[f * 2] = q(in[f * 2]);
        pcm[f * 2 + 1] = q(in[f * 2 + 1]);
      } else {  // mono, or more channels mixed down
        float sum = 0;
        for (int c = 0; c < ch; ++c) sum += in[f * static_cast<std::size_t>(ch) + static_cast<std::size_t>(c)];
        // Averaging keeps the sum in range: 0.4, 0.2, 0 and 0.2 give 0.2. A clip with no channels
        // divides by 1 and yields silence.
        pcm[f] = q(sum / static_cast<float>(std::max(ch, 1)));
      }
    }
    if (pcm.empty()) pcm.assign(stereo ? 2 : 1, 0);  // AL wants at least one frame
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The size is in bytes, not samples. OpenAL copies the data, so pcm can go when the function
    // returns.
    alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), std::max(clip.sampleRate(), 1));
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      log_.warning("sound " + clip.name() + " cannot be played by the device");
      // Remembering the failure as 0 means later starts of this clip return early without
      // converting or warning again.
      buffers_.emplace(&clip, 0);
      return 0;
    }
    buffers_.emplace(&clip, buffer);
    return buffer;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  Log& log_;
  Voice voices_[kMaxVoices];
  std::unordered_map<const AudioClip*, ALuint> buffers_;
  bool warnedFull_ = false;
  bool sourceRadius_;  // the device gives sources a size (one-shots spread round the listener)
};

}  // namespace

// Opens the default device. Null means there is no usable output, and the caller has to cope with
// that.
std::unique_ptr<AudioOutput> openOpenAlOutput(Log& log) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    log.warning("no sound device; the game runs silent");
    return nullptr;
  }
  // OpenAL Soft's output limiter keeps the mix out of clipping, as the software mixer's does.
  const ALCint limiter[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
  // The attribute is passed only where the device knows it; otherwise the context gets default
  // settings.
  const bool canLimit = alcIsExtensionPresent(device, "ALC_SOFT_output_limiter");
  ALCcontext* context = alcCreateContext(device, canLimit ? limiter : nullptr);
  // Each failure gives back what was already acquired. After this point the returned object owns
  // both device and context.
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    log.warning("the sound device cannot be used; the game runs silent");
    return nullptr;
  }
  return std::make_unique<OpenAlOutput>(device, context, log);
}

}  // namespace hm::desktop
