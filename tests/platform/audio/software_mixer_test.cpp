// The software mixer: its distance and panning against what OpenAL Soft plays, the
// limiter's ceiling, pausing and the global volume, loops that close without a
// seam; and the measuring helpers the sound tests use.
#include <gtest/gtest.h>

#include <cmath>
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_measure.h"
#include "platform/audio/software_mixer.h"

namespace hm {
namespace {

constexpr int kRate = 24000;

std::vector<float> sine(double hz, double seconds, float amplitude, int rate = kRate) {
  std::vector<float> x(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < x.size(); ++i)
    x[i] = amplitude * static_cast<float>(std::sin(6.283185307179586 * hz * static_cast<double>(i) / rate));
  return x;
}

AudioClip clipOf(std::vector<float> samples, int rate = kRate) { return AudioClip(1, rate, std::move(samples)); }

std::vector<float> render(SoftwareMixer& m, double seconds) {
  std::vector<float> out(2 * static_cast<std::size_t>(seconds * m.sampleRate()));
  m.render(out.data(), out.size() / 2);
  return out;
}

// Speaker gains read off OpenAL Soft 1.19 (wave backend, stereo, no HRTF) for a
// 1 kHz mono tone, listener at the origin facing +Z; positions in this world's axes.
TEST(SoftwareMixerTest, DistanceAndPanningFollowOpenAlSoft) {
  struct Case {
    Vec3 position;
    float radius, minDistance;
    float left, right;
  };
  const Case cases[] = {
      {{0, 0, 1}, 0, 1, 0.5956f, 0.5956f},          // straight ahead
      {{-1, 0, 0}, 0, 1, 1.0f, 0.0f},               // hard left
      {{1, 0, 0}, 0, 1, 0.0f, 1.0f},                // hard right
      {{-0.259f, 0, 0.966f}, 0, 1, 0.7797f, 0.3969f},  // 15° left
      {{-0.5f, 0, 0.866f}, 0, 1, 0.9212f, 0.2141f},    // 30°
      {{-0.707f, 0, 0.707f}, 0, 1, 0.9985f, 0.0747f},  // 45°
      {{0, 0, -1}, 0, 1, 0.4043f, 0.4043f},         // behind
      {{0, 0, 2}, 0, 1, 0.2978f, 0.2978f},          // inverse distance
      {{0, 0, 4}, 0, 1, 0.1489f, 0.1489f},
      {{0, 0, 4}, 0, 2, 0.2978f, 0.2978f},          // reference distance 2
      {{0, 0, 0}, 0, 1, 0.5956f, 0.5956f},          // on the listener: ahead
      {{0, 0, 0}, 2, 1, 0.7071f, 0.7071f},          // on the listener with a size: all round
      {{-1, 0, 0}, 2, 1, 0.7583f, 0.5646f},         // inside its radius
      {{-2, 0, 0}, 2, 1, 0.4593f, 0.1531f},         // at its edge
      {{-3, 0, 0}, 2, 1, 0.3333f, 0.0236f},         // beyond it (the left gain at its cap)
      {{-6, 0, 0}, 2, 1, 0.1667f, 0.0025f},
  };
  for (const Case& c : cases) {
    Placement p;
    p.position = c.position;
    p.radius = c.radius;
    p.minDistance = c.minDistance;
    const PanGains g = speakerGains(p);
    EXPECT_NEAR(g.left, c.left, 0.002f) << c.position.x << " " << c.position.z << " r=" << c.radius;
    EXPECT_NEAR(g.right, c.right, 0.002f) << c.position.x << " " << c.position.z << " r=" << c.radius;
  }
  // The listener's turn counts: facing +X, a source at +X is ahead.
  Placement turned;
  turned.listenerRotation = lookRotation({1, 0, 0});
  turned.position = {3, 0, 0};
  EXPECT_NEAR(speakerGains(turned).left, speakerGains(turned).right, 1e-4f);
  // Mostly flat sources play at the listener wherever they are.
  Placement flat;
  flat.position = {-5, 0, 0};
  flat.positional = false;
  EXPECT_NEAR(speakerGains(flat).left, 0.5956f, 0.002f);
  EXPECT_NEAR(speakerGains(flat).right, 0.5956f, 0.002f);
}

TEST(SoftwareMixerTest, TheMixGoesThroughTheClipAtItsGainAndThePeaksStayUnderTheCeiling) {
  const AudioClip tone = clipOf(sine(500, 0.5, 0.5f));
  {  // one quiet voice is left alone: only the pan gain on it
    SoftwareMixer m(kRate);
    VoiceSettings s;
    s.gain = 0.5f;
    m.start(1, tone, s, 0);
    const auto out = render(m, 0.4);
    EXPECT_NEAR(measure::peakDb(measure::channel(out, 2, 0)), measure::toDb(0.25 * 0.5956), 0.05);
  }
  {  // eight loud voices together would reach +12 dBFS
    SoftwareMixer m(kRate);
    VoiceSettings looping;
    looping.loop = true;
    for (VoiceId v = 1; v <= 8; ++v) m.start(v, tone, looping, 0);
    const auto out = render(m, 0.4);
    EXPECT_LE(measure::peakDb(out), -1.0 + 1e-4);
    EXPECT_GT(measure::peakDb(out), -1.5);
    m.setMasterGain(0.1f);  // and the limiter lets go once the mix is quiet again
    render(m, 0.5);
    const auto after = render(m, 0.05);
    EXPECT_NEAR(measure::peakDb(measure::channel(after, 2, 0)), measure::toDb(8 * 0.5 * 0.5956 * 0.1), 0.1);
  }
}

TEST(SoftwareMixerTest, PauseHoldsThePlaceAndTheVoiceEndsWithItsClip) {
  std::vector<float> ramp(kRate / 10);  // 0.1 s rising steadily: a position shows in the level
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / static_cast<float>(ramp.size());
  const AudioClip clip = clipOf(ramp);
  SoftwareMixer m(kRate);
  m.start(7, clip, VoiceSettings{}, 0);
  auto a = render(m, 0.05);
  const float before = a[a.size() - 2];
  m.pause(7, true);
  const auto paused = render(m, 0.2);
  EXPECT_EQ(measure::peakDb(paused), measure::kSilentDb);
  m.pause(7, false);
  auto b = render(m, 0.001);
  EXPECT_NEAR(b[0], before + 0.5956f / static_cast<float>(ramp.size()), 1e-3f);  // the next sample on
  render(m, 0.06);
  EXPECT_EQ(m.soundingVoices(), 0u);
  m.start(8, clip, VoiceSettings{}, 0);
  m.stop(8);
  EXPECT_EQ(m.soundingVoices(), 0u);
}

TEST(SoftwareMixerTest, ALoopOfWholeCyclesHasNoSeamAndALoopWithAGapHasOne) {
  SoftwareMixer m(kRate);
  const AudioClip whole = clipOf(sine(200, 0.25, 0.5f));  // 50 cycles
  VoiceSettings loop;
  loop.loop = true;
  m.start(1, whole, loop, 0);
  const auto out = measure::channel(render(m, 0.25), 2, 0);  // one pass through the mixer
  EXPECT_LT(measure::loopSeamDipDb(out, kRate), 0.5);
  auto gap = sine(200, 0.5, 0.5f);
  std::fill(gap.end() - kRate / 20, gap.end(), 0.0f);  // 50 ms of nothing before the loop point
  EXPECT_GT(measure::loopSeamDipDb(gap, kRate), 20);
}

TEST(AudioMeasureTest, LevelsLoudnessAndSpectrumOfKnownSignals) {
  const auto tone = sine(1000, 3, 0.1f, 48000);
  EXPECT_NEAR(measure::rmsDb(tone), -23.01, 0.01);
  EXPECT_NEAR(measure::peakDb(tone), -20.0, 0.01);
  std::vector<float> stereo;
  for (float v : tone) stereo.insert(stereo.end(), {v, v});
  // A 1 kHz tone of amplitude 0.1 in both channels reads −20 LUFS (K-weighting is
  // about 0 dB at 1 kHz; the standard's 997 Hz full-scale tone in one channel is −3.01).
  EXPECT_NEAR(measure::integratedLoudness(stereo, 2, 48000), -20.0, 0.1);
  EXPECT_NEAR(measure::integratedLoudness(tone, 1, 48000), -23.0, 0.1);
  // The gates: a long silence does not pull the figure down (ungated it would read
  // −27.8; the blocks that straddle the tone's end still count, as they should).
  std::vector<float> withSilence(tone);
  withSilence.resize(tone.size() * 3, 0.0f);
  EXPECT_NEAR(measure::integratedLoudness(withSilence, 1, 48000), -23.0, 0.3);
  EXPECT_EQ(measure::integratedLoudness(std::vector<float>(48000, 0.0f), 1, 48000), measure::kSilentDb);

  std::vector<float> two = sine(300, 1, 0.5f);
  const auto high = sine(3000, 1, 0.5f);
  for (std::size_t i = 0; i < two.size(); ++i) two[i] += high[i];
  const measure::Spectrum s = measure::spectrum(two, kRate);
  EXPECT_NEAR(s.share(0, 1000), 0.5, 0.01);
  EXPECT_NEAR(s.share(2500, 3500), 0.5, 0.01);
  EXPECT_NEAR(s.centroid(), 1650, 20);
  EXPECT_NEAR(measure::spectrum(sine(440, 0.5, 0.3f), kRate).centroid(), 440, 10);
}

}  // namespace
}  // namespace hm
