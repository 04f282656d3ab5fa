// Sound clips: WAV and Ogg Vorbis decoding, synthesised clips, and missing files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_measure.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// Writes the low byte first, as WAV files store numbers: 16384 (0x4000) becomes 00 40. Masking
// also gives negative samples their two's complement bytes, so -32768 becomes 00 80.
void put16(std::string& s, int v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}
void put32(std::string& s, std::uint32_t v) {
  put16(s, static_cast<int>(v & 0xffff));
  put16(s, static_cast<int>(v >> 16));
}

// The defaults describe a well-formed 16-bit mono file, so a test sets only what it needs and a
// refusal can be traced to the one field that was changed.
struct WavLayout {
  int format = 1;
  int channels = 1;
  int rate = 8000;
  int bits = 16;
  // Interleaved for stereo. With 8 bits the values are unsigned, 0..255 with silence at 128; with
  // 16 bits they are signed.
  std::vector<int> samples;     // raw sample values as stored
  int dataSizeExtra = 0;        // claims more data than there is
  bool dataFirst = false;
  bool withData = true;
  bool listChunk = false;       // an odd-sized chunk to skip before the data
  int blockAlignExtra = 0;
};

// Builds the chunks separately and joins them at the end, because their order and presence are
// what some tests vary. The sizes are worked out from the fields, apart from the two deliberate
// errors the layout can ask for.
std::string wav(const WavLayout& w) {
  std::string fmt = "fmt ";
  // The size of what follows in this chunk: 2 + 2 + 4 + 4 + 2 + 2 bytes.
  put32(fmt, 16);
  put16(fmt, w.format);
  put16(fmt, w.channels);
  put32(fmt, static_cast<std::uint32_t>(w.rate));
  // Bytes per second; 11025 Hz in 16-bit stereo gives 11025 * 2 * 16 / 8 = 44100. The block size
  // below is one frame, 4 bytes in that case.
  put32(fmt, static_cast<std::uint32_t>(w.rate * w.channels * w.bits / 8));
  put16(fmt, w.channels * w.bits / 8 + w.blockAlignExtra);
  put16(fmt, w.bits);
  std::string body;
  for (int s : w.samples) {
    if (w.bits == 8) body += static_cast<char>(s);
    else put16(body, s);
  }
  std::string data = "data";
  put32(data, static_cast<std::uint32_t>(body.size() + static_cast<std::size_t>(w.dataSizeExtra)));
  data += body;
  std::string list = "LIST";
  // The size counts the three letters but not the pad byte, since chunks begin at even offsets. A
  // reader that skips just 3 bytes would look for the next chunk one byte early.
  put32(list, 3);
  list += "abc";
  list += '\0';  // pad byte
  std::string chunks;
  if (w.dataFirst) chunks = data + fmt;
  else chunks = fmt + (w.listChunk ? list : "") + (w.withData ? data : "");
  std::string out = "RIFF";
  put32(out, static_cast<std::uint32_t>(4 + chunks.size()));
  return out + "WAVE" + chunks;
}

TEST(AudioClipTest, DecodesPcmWav) {
  std::string error;
  WavLayout stereo;
  stereo.channels = 2;
  stereo.rate = 11025;
  stereo.samples = {0, 16384, -32768, 32767};
  stereo.listChunk = true;
  auto s = decodeWav(wav(stereo), error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->channels(), 2);
  EXPECT_EQ(s->sampleRate(), 11025);
  EXPECT_EQ(s->frames(), 2u);
  EXPECT_FLOAT_EQ(s->length(), 2.0f / 11025);
  // Values are divided by 32768, so the lowest one maps to exactly -1 and the highest stays just
  // under 1.
  EXPECT_EQ(s->samples(), (std::vector<float>{0, 0.5f, -1, 32767.0f / 32768}));

  WavLayout bytes;
  bytes.bits = 8;
  bytes.samples = {128, 255, 0};
  auto b = decodeWav(wav(bytes), error);
  ASSERT_TRUE(b) << error;
  // 8-bit samples are centred on 128: (255 - 128) / 128 gives 127/128, and 0 gives -1.
  EXPECT_EQ(b->samples(), (std::vector<float>{0, 127.0f / 128, -1}));
}

TEST(AudioClipTest, BadWavHeadersAreRefused) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  // Starts from a good four-sample file and lets the row change it, so the row's one change is the
  // cause of the refusal.
  auto with = [](auto change) {
    WavLayout w;
    w.samples = {1, 2, 3, 4};
    change(w);
    return wav(w);
  };
  std::string riffx = with([](WavLayout&) {});
  riffx[3] = 'X';
  const Case cases[] = {
      {"empty", "", "not a WAV file (no RIFF/WAVE header)"},
      {"other container", riffx, "not a WAV file (no RIFF/WAVE header)"},
      {"float samples", with([](WavLayout& w) { w.format = 3; }), "sample format 3 is not supported (only PCM)"},
      {"six channels", with([](WavLayout& w) { w.channels = 6; }), "6 channels are not supported (mono or stereo)"},
      {"24 bits", with([](WavLayout& w) { w.bits = 24; }), "24-bit samples are not supported (8 or 16)"},
      {"zero rate", with([](WavLayout& w) { w.rate = 0; }), "sample rate 0 Hz is out of range"},
      {"block size", with([](WavLayout& w) { w.blockAlignExtra = 1; }),
       "the format chunk's block size does not match its channels and bits"},
      {"truncated data", with([](WavLayout& w) { w.dataSizeExtra = 100; }),
       "the \"data\" chunk runs past the end of the file"},
      {"no data", with([](WavLayout& w) { w.withData = false; }), "no data chunk"},
      {"data first", with([](WavLayout& w) { w.dataFirst = true; }), "the data chunk comes before the format chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(decodeWav(c.bytes, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(AudioClipTest, LoadsWavFilesAndNamesThemByFile) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("hm_audio_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  EngineOptions o;
  o.contentDir = dir.string();
  TestWorld w(o);
  WavLayout beep;
  beep.samples = std::vector<int>(800, 1000);
  // The unnamed stream closes at the end of the statement, so the file is written out before it is
  // loaded. The upper-case ending must be recognised as well.
  std::ofstream(dir / "Beep.WAV", std::ios::binary) << wav(beep);
  // The explicit length of 12 is needed because the text contains zero bytes; without it the
  // string would end after the first size byte. The result is a RIFF header holding nothing but
  // WAVE.
  std::ofstream(dir / "broken.wav", std::ios::binary) << std::string("RIFF\x04\0\0\0WAVE", 12);
  std::string error;
  auto* clip = w.engine().assets().load<AudioClip>("Beep.WAV", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "Beep");
  EXPECT_NEAR(clip->length(), 0.1f, 1e-6);
  // A file that exists but cannot be decoded is an error, unlike an absent one, which gets a
  // silent clip.
  EXPECT_FALSE(w.engine().assets().load<AudioClip>("broken.wav", error));
  EXPECT_EQ(error, "sound 'broken.wav': no format chunk");
  std::filesystem::remove_all(dir);
}

TEST(AudioClipTest, DecodesOggVorbis) {
  TestWorld w;
  std::string error;
  auto* clip = w.engine().assets().load<AudioClip>("sounds/tone.ogg", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_NEAR(clip->length(), 0.25f, 0.01f);
  // Rules out silence, which a clip standing in for an absent file would also deliver without an
  // error.
  EXPECT_GT(clip->peak(), 0.2f);
  // The right first four letters followed by junk get past the header check and fail later, so the
  // message differs from the one for a wrong header.
  EXPECT_FALSE(decodeOgg(std::string("OggS") + std::string(200, '\x11'), error));
  EXPECT_EQ(error.rfind("not a readable Ogg Vorbis stream", 0), 0u) << error;
  EXPECT_FALSE(decodeOgg("RIFF....", error));
  EXPECT_EQ(error, "not an Ogg file (no OggS header)");
}

TEST(AudioClipTest, MissingSoundFilesBecomeSilentPlaceholders) {
  TestWorld w;
  std::string error;
  auto* a = w.engine().assets().load<AudioClip>("sounds/gone.ogg", error);
  ASSERT_TRUE(a) << error;
  EXPECT_TRUE(a->placeholder());
  EXPECT_EQ(a->peak(), 0);
  EXPECT_GT(a->length(), 0);
  w.engine().assets().load<AudioClip>("sounds/gone.ogg", error);
  EXPECT_EQ(w.logLines(),
            (std::vector<std::string>{"warning: sound file 'sounds/gone.ogg' is missing; a silent clip stands in for it"}));
  // A scene naming a missing sound still loads.
  EXPECT_TRUE(w.loadScene("Quiet", R"({"objects": [{"name": "Radio", "components": [
      {"type": "AudioSource", "clip": "sounds/static.wav"}]}]})"));
  EXPECT_TRUE(w.logged("warning: sound file 'sounds/static.wav' is missing; a silent clip stands in for it"));
}

// Root mean square, a measure of a clip's average level: samples of 0.5 and -0.5 give 0.5. The sum
// is kept in double so that many small squares are not lost, and an empty clip gives 0 instead of
// dividing by zero.
float rms(const AudioClip& c) {
  double sum = 0;
  for (float s : c.samples()) sum += static_cast<double>(s) * s;
  return c.samples().empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(c.samples().size())));
}

TEST(AudioClipTest, SynthesisedClipsHaveTheirLengthAndSound) {
  struct Case {
    const char* json;
    // Expected length. The mix has no "seconds" of its own: its last layer starts at 0.8 s and
    // lasts 0.5 s, hence 1.3.
    float seconds;
  };
  const Case cases[] = {
      {R"({"synth": "tone", "seconds": 0.4, "frequency": 220, "to": 110, "volume": 0.6, "release": 0.2})", 0.4f},
      {R"({"synth": "tone", "seconds": 0.3, "wave": "square", "vibrato": 1})", 0.3f},
      {R"({"synth": "sweep", "seconds": 1.2, "frequency": 900, "to": 300, "grit": 0.3})", 1.2f},
      {R"({"synth": "noise", "seconds": 0.5, "cutoff": 800, "seed": 3})", 0.5f},
      {R"({"synth": "creak", "seconds": 1.5, "frequency": 30, "to": 12})", 1.5f},
      {R"({"synth": "creak", "seconds": 0.8, "frequency": 40, "tone": 3000, "burst": 0.001})", 0.8f},
      {R"({"synth": "heartbeat", "seconds": 2, "bpm": 70})", 2},
      {R"({"synth": "footstep", "seconds": 0.25, "seed": 9})", 0.25f},
      {R"({"synth": "drone", "seconds": 3, "frequency": 40, "rate": 8000})", 3},
      {R"({"synth": "hinge", "seconds": 1.2, "frequency": 260, "to": 190, "tone": 420, "grain": 0.5})", 1.2f},
      {R"({"synth": "knock", "seconds": 0.5, "modes": [[180, 0.1, 1], [420, 0.05, 0.5]]})", 0.5f},
      {R"({"synth": "knock", "seconds": 0.5, "frequency": 300})", 0.5f},
      {R"({"synth": "breath", "seconds": 3, "bpm": 30})", 3},
      {R"({"synth": "whisper", "seconds": 2, "frequency": 5})", 2},
      {R"({"synth": "noise", "seconds": 0.5, "cutoff": 3000, "highpass": 800})", 0.5f},
      {R"({"synth": "noise", "seconds": 2, "loop": 0.5})", 2},
      {R"({"synth": "noise", "seconds": 1, "cutoff": 300, "to": 6000})", 1},
      {R"({"synth": "voice", "seconds": 0.8, "frequency": 900, "to": 650, "grit": 0.6, "air": 0.3})", 0.8f},
      {R"({"synth": "voice", "seconds": 0.3, "modes": [[1000, 0.003, 1], [2600, 0.002, 0.5]]})", 0.3f},
      {R"({"synth": "mix", "layers": [{"synth": "drone", "seconds": 1},
           {"synth": "sweep", "seconds": 0.5, "to": 200, "delay": 0.8}]})", 1.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    auto clip = synthesize(c.json, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->length(), c.seconds, 1e-3);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_GT(rms(*clip), 0.02f);
    EXPECT_LE(clip->peak(), 1.0f);
  }
  std::string error;
  auto quiet = synthesize(R"({"synth": "tone", "seconds": 0.4, "volume": 0.25})", error);
  // "volume" is the peak the finished clip reaches, and a sound without a "name" is named after
  // its kind.
  EXPECT_NEAR(quiet->peak(), 0.25f, 0.01f);
  EXPECT_EQ(quiet->name(), "tone");
  auto a = synthesize(R"({"synth": "noise", "seconds": 0.1, "seed": 1})", error);
  auto b = synthesize(R"({"synth": "noise", "seconds": 0.1, "seed": 1})", error);
  auto other = synthesize(R"({"synth": "noise", "seconds": 0.1, "seed": 2})", error);
  EXPECT_EQ(a->samples(), b->samples());  // the seed decides
  EXPECT_NE(a->samples(), other->samples());
}

// A voice sings at its pitch through its formants; roughness and breath blur the
// period; clicks with a tick of noise reach high; a noise whose low-pass glides opens
// up over its length.
TEST(AudioClipTest, VoicesSingAtTheirPitchThroughTheirFormants) {
  std::string error;
  // Returns the bare samples, or none after a failure, so that a null clip is not followed. No
  // description here sets a "rate", and the measurements are told 22050 Hz.
  const auto make = [&](const std::string& json) {
    auto clip = synthesize(json, error);
    EXPECT_TRUE(clip) << error;
    return clip ? clip->samples() : std::vector<float>{};
  };
  const auto clean = make(R"({"synth": "voice", "seconds": 0.5, "frequency": 300, "vibrato": 0, "grit": 0, "air": 0})");
  // The search range of 100 to 1000 Hz leaves room for an octave error either way: 150 and 600 Hz
  // could both be found and would fail the check.
  const measure::Pitch sung = measure::pitch(clean, 22050, 100, 1000);
  EXPECT_NEAR(sung.hz, 300, 6);
  EXPECT_GT(sung.clarity, 0.8);
  const auto rough =
      make(R"({"synth": "voice", "seconds": 0.5, "frequency": 300, "vibrato": 0, "grit": 1, "air": 0.8})");
  EXPECT_LT(measure::pitch(rough, 22050, 100, 1000).clarity, sung.clarity - 0.2);
  // The same pitch through a higher throat is brighter: the formants shape it.
  const auto child = make(R"({"synth": "voice", "seconds": 0.5, "frequency": 300, "vibrato": 0, "tone": 1600})");
  EXPECT_GT(measure::spectrum(child, 22050).centroid(), 1.4 * measure::spectrum(clean, 22050).centroid());
  // Clicks with a tick of noise reach far above their ring.
  const std::string clicks = R"({"synth": "creak", "seconds": 1, "frequency": 40, "tone": 3000, "seed": 4)";
  // `clicks` has no closing brace so that both variants share their text and seed and differ only
  // in "burst".
  const auto ringing = make(clicks + "}"), ticking = make(clicks + R"(, "burst": 0.001})");
  // 11025 Hz is half the sample rate, the highest frequency the clip can hold, so the share covers
  // everything above 6000 Hz.
  EXPECT_GT(measure::spectrum(ticking, 22050).share(6000, 11025),
            5 * measure::spectrum(ringing, 22050).share(6000, 11025));
  const auto rush = make(R"({"synth": "noise", "seconds": 1, "cutoff": 200, "to": 8000})");
  // 4000 samples are about 0.18 s, a short piece from each end of the 1 s glide, so the low and
  // the high cutoff are not averaged together.
  const std::vector<float> head(rush.begin(), rush.begin() + 4000), end(rush.end() - 4000, rush.end());
  EXPECT_GT(measure::spectrum(end, 22050).centroid(), 4 * measure::spectrum(head, 22050).centroid());
}

// "limit" brings a knock's peak down and scales it back up: the same peak, a denser,
// louder body, and the ring after the strike as it was, louder by the limit.
TEST(AudioClipTest, LimitedSoundsKeepTheirPeakAndGrowDenser) {
  std::string error;
  const std::string knock = R"({"synth": "knock", "seconds": 0.6, "frequency": 200, "burst": 0.003, "volume": 0.8)";
  auto plain = synthesize(knock + "}", error);
  auto dense = synthesize(knock + R"(, "limit": 9})", error);
  ASSERT_TRUE(plain && dense) << error;
  EXPECT_NEAR(dense->peak(), 0.8f, 0.01f);
  const double louder = measure::rmsDb(dense->samples()) - measure::rmsDb(plain->samples());
  EXPECT_GT(louder, 4);
  // Measures 2000 samples from 0.3 s on, in the middle of the 0.6 s knock, where the strike is
  // over and the ring is left.
  const auto late = [](const AudioClip& c) {
    return measure::rmsDb(std::span<const float>(c.samples()).subspan(static_cast<std::size_t>(0.3 * c.sampleRate()),
                                                                       2000));
  };
  // The levels are in dB, so their difference is a ratio, and a "limit" of 9 means 9 dB.
  EXPECT_NEAR(late(*dense) - late(*plain), 9, 1);
}

// A description rendered before is copied from what the process already rendered:
// the copy is the same sound under the name this load gives it, and a clip's samples
// are its own.
TEST(AudioClipTest, ARepeatedDescriptionIsTheSameSoundUnderItsOwnName) {
  const std::string text = R"({"synth": "mix", "seconds": 0.2, "layers": [
      {"synth": "tone", "seconds": 0.2, "frequency": 220}, {"synth": "noise", "seconds": 0.1, "seed": 7}]})";
  std::string error;
  auto first = synthesize(text, error, "door_creak");
  auto again = synthesize(text, error, "cellar_creak");
  ASSERT_TRUE(first && again) << error;
  EXPECT_EQ(first->name(), "door_creak");
  EXPECT_EQ(again->name(), "cellar_creak");
  EXPECT_EQ(first->samples(), again->samples());
  // Equal content at different addresses: the second clip has a buffer of its own, so changing one
  // could not alter the other.
  EXPECT_NE(first->samples().data(), again->samples().data());
  // Refusals are not remembered as sounds.
  const std::string tooLong = R"({"synth": "tone", "seconds": 31})";
  EXPECT_EQ(synthesize(tooLong, error), nullptr);
  // Asked twice, because a refusal kept as a finished sound would show up on the second call.
  EXPECT_EQ(synthesize(tooLong, error), nullptr);
}

// A loop's end joins its start: played round, the level holds at the loop point,
// where ramped ends (the default) would dip.
TEST(AudioClipTest, SynthesisedLoopsJoinWithoutADip) {
  struct Case {
    const char* json;
    // The largest drop in level allowed around the loop point, in dB.
    double maxDip;
  };
  // In the mix, two layers last 2.5 s, the 2 s loop plus the 0.5 s crossfade, and have no ramps of
  // their own that could cause a dip. The knock starts at 1.8 s and rings past the end of the
  // loop.
  const Case cases[] = {
      {R"({"synth": "noise", "seconds": 2, "cutoff": 2000, "loop": 0.5})", 3},
      // not whole cycles in the loop: head and tail meet out of step in the crossfade
      {R"({"synth": "tone", "seconds": 2, "frequency": 220.3, "loop": 0.5})", 3},
      {R"({"synth": "mix", "seconds": 2, "loop": 0.5, "layers": [
           {"synth": "drone", "seconds": 2.5, "frequency": 110, "attack": 0, "release": 0},
           {"synth": "noise", "seconds": 2.5, "cutoff": 900, "attack": 0, "release": 0},
           {"synth": "knock", "seconds": 1, "frequency": 300, "delay": 1.8}]})", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    auto clip = synthesize(c.json, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->length(), 2, 1e-3);
    EXPECT_LE(measure::loopSeamDipDb(clip->samples(), clip->sampleRate()), c.maxDip);
  }
  std::string error;
  auto ramped = synthesize(R"({"synth": "noise", "seconds": 2, "cutoff": 2000, "release": 0.2, "attack": 0.2})", error);
  // The counter-check: a clip with 0.2 s ramps must show a dip above the same 3 dB, or the
  // measurement would prove nothing for the loops.
  EXPECT_GT(measure::loopSeamDipDb(ramped->samples(), ramped->sampleRate()), 3);
  // A ring that runs past the loop point comes back at the start.
  auto wrapped = synthesize(R"({"synth": "mix", "seconds": 1, "loop": 0.1, "layers": [
      {"synth": "knock", "seconds": 0.6, "frequency": 300, "delay": 0.7, "attack": 0, "release": 0}]})", error);
  ASSERT_TRUE(wrapped) << error;
  // The knock is struck at 0.7 s and rings to 1.3 s, 0.3 s past the end. Nothing else sounds at
  // 0.2 s, so a value there can only be the wrapped ring.
  EXPECT_GT(std::abs(wrapped->samples()[static_cast<std::size_t>(0.2 * wrapped->sampleRate())]), 1e-4f);
}

// Messages are compared whole, so a new kind of synth or a changed range has to be entered here as
// well.
TEST(AudioClipTest, BadSynthDescriptionsAreRefused) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"synth": "organ", "seconds": 1})",
       "unknown synth \"organ\" (tone, sweep, noise, creak, hinge, knock, heartbeat, footstep, breath, whisper, voice, drone or "
       "mix)"},
      {R"({"synth": "knock", "seconds": 1, "modes": []})", "\"modes\" is a list of 1..16 [Hz, decay, gain]"},
      {R"({"synth": "knock", "seconds": 1, "modes": [[200, 0.1]]})", "a mode is [Hz, decay seconds, gain]"},
      {R"({"synth": "knock", "seconds": 1, "modes": [[5, 0.1, 1]]})", "a mode's Hz: expected a number 10..20000, got an integer 5"},
      {R"({"synth": "mix", "loop": 1, "layers": [{"synth": "tone", "seconds": 1}]})",
       "a loop needs \"seconds\" (its length)"},
      {R"({"synth": "tone"})", "needs \"seconds\""},
      {R"({"seconds": 1})", "needs \"synth\": the kind of sound"},
      {R"({"synth": "sweep", "seconds": 1})", "a sweep needs \"to\" (the end frequency)"},
      {R"({"synth": "tone", "seconds": 1, "volume": 2})", "\"volume\": expected a number 0..1, got an integer 2"},
      {R"({"synth": "tone", "seconds": 99})", "\"seconds\": expected a number 0.001..30, got an integer 99"},
      {R"({"synth": "tone", "seconds": 1, "loudness": 1})", "unknown key \"loudness\""},
      {R"({"synth": "tone", "seconds": 1, "wave": "pulse"})", "\"wave\" is \"sine\", \"square\", \"saw\" or \"triangle\""},
      {R"({"synth": "mix", "layers": []})", "a mix needs \"layers\""},
      {R"({"synth": "noise", "seconds": 1, "to": 400})", "a noise gliding \"to\" needs \"cutoff\" (where it starts)"},
      {R"({"synth": "noise", "seconds": 1, "limit": 30})", "\"limit\": expected a number 0..24, got an integer 30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_FALSE(synthesize(c.json, error));
    EXPECT_EQ(error, c.error);
  }
}

// A mix of `n` layers, each `layer`.
std::string mixOf(int n, const std::string& layer) {
  std::string out = R"({"synth": "mix", "layers": [)";
  for (int i = 0; i < n; ++i) out += (i ? "," : "") + layer;
  return out + "]}";
}

TEST(AudioClipTest, SoundsAskingForTooMuchAreRefusedAndBigMixesStillRender) {
  const std::string tone = R"({"synth": "tone", "seconds": 0.01, "frequency": 440})";
  // The limit counts descriptions, and a mix is one itself: 65 layers make 66, and the nested
  // mixes 1 + 8 + 64 + 512 = 585. Counting the layers of the outer mix alone would let the nested
  // one through with 8.
  const struct {
    std::string json;
    const char* error;
  } refused[] = {
      // Once a thread per layer: 40,000 threads, and the program aborted.
      {mixOf(40'000, tone), "\"layers\": a sound is made of at most 64 descriptions, this one of 40001"},
      {mixOf(65, tone), "\"layers\": a sound is made of at most 64 descriptions, this one of 66"},
      // 8 x 8 x 8 layers in nested mixes.
      {mixOf(8, mixOf(8, mixOf(8, tone))), "\"layers\": a sound is made of at most 64 descriptions, this one of 585"},
  };
  for (const auto& c : refused) {
    std::string error;
    EXPECT_FALSE(synthesize(c.json, error));
    EXPECT_EQ(error, c.error);
  }
  // At the limit a mix renders, on a few threads, the same as its layers one by one.
  std::string error;
  auto big = synthesize(mixOf(63, tone), error);
  ASSERT_TRUE(big) << error;
  auto one = synthesize(mixOf(1, tone), error);
  ASSERT_TRUE(one) << error;
  ASSERT_EQ(big->samples().size(), one->samples().size());
  // 63 equal layers add up to the same waveform, only larger, so once scaled to the same level the
  // result must match a mix of one. Every 17th sample is compared, a sparse check over the whole
  // length.
  for (std::size_t i = 0; i < one->samples().size(); i += 17) EXPECT_NEAR(big->samples()[i], one->samples()[i], 1e-5f);
  // The first bad layer's error, whichever worker met it first.
  EXPECT_FALSE(synthesize(mixOf(20, tone).replace(mixOf(20, tone).size() - 2, 0,
                                                  R"(,{"synth": "tone", "seconds": 1, "delay": 99},{"synth": "organ"})"),
                          error));
  // The two bad layers are inserted before the closing ]}, two characters from the end, as numbers
  // 21 and 22. The delay error has to win because its layer comes first in the list, however the
  // work is shared out.
  EXPECT_EQ(error, "a layer's \"delay\": expected a number 0..30, got an integer 99");
}

TEST(AudioClipTest, SynthClipsComeFromScenesAndFiles) {
  TestWorld w;
  std::string error;
  auto* file = w.engine().assets().load<AudioClip>("sounds/heartbeat.json", error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->name(), "heartbeat");
  EXPECT_NEAR(file->length(), 2, 1e-3);
  // Text that is itself a description is taken in place of a file path, and its "name" names the
  // clip.
  auto* inline_ = w.engine().assets().load<AudioClip>(R"({"synth": "tone", "seconds": 0.2, "name": "Ping"})", error);
  ASSERT_TRUE(inline_) << error;
  EXPECT_EQ(inline_->name(), "Ping");
  EXPECT_FALSE(w.loadScene("Noisy", R"({"objects": [{"name": "Radio", "components": [
      {"type": "AudioSource", "clip": {"synth": "tone"}}]}]})"));
  // The line leads from the object through the component field to the synth's own message, with
  // the description repeated as compact JSON.
  EXPECT_NE(w.logLines().back().find("Radio\": AudioSource.clip: synth sound {\"synth\":\"tone\"}: needs \"seconds\""),
            std::string::npos)
      << w.logLines().back();
}

}  // namespace
}  // namespace hm
