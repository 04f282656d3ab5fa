// The OpenAL device output, heard through OpenAL Soft's wave writer: the model's
// sources reach the device, and the global volume and pause silence them.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h>
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/audio_source.h"
#include "platform/desktop/al_output.h"
#include "support/harness.h"

namespace hm::desktop {
namespace {

namespace fs = std::filesystem;

// OpenAL reads its configuration once, at its first call: every test of this process
// renders into the same file, one after the other.
const fs::path& waveFile() {
  static const fs::path file = [] {
    const fs::path dir = fs::temp_directory_path() / ("hm_al_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "alsoft.conf") << "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\n"
                                          "frequency=22050\n[wave]\nfile=" << (dir / "out.wav").string() << "\n";
    setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");
    return dir / "out.wav";
  }();
  return file;
}

// The loudest 16-bit sample of the wave file's data chunk, 0..1; -1 when unreadable.
float peakOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0) return -1;
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
  };
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::size_t size = u32(at + 4);
    if (b.compare(at, 4, "data") == 0) {
      int peak = 0;
      for (std::size_t i = at + 8; i + 1 < b.size() && i < at + 8 + size; i += 2)
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(
                                  static_cast<unsigned char>(b[i]) | static_cast<unsigned char>(b[i + 1]) << 8))));
      return static_cast<float>(peak) / 32768.0f;
    }
    at += 8 + size + (size & 1);
  }
  return -1;
}

AudioClip& tone(test::TestWorld& w) {
  std::vector<float> s(11025);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.8f * std::sin(static_cast<float>(i) * 2 * 3.14159265f * 440 / 22050);
  auto clip = std::make_unique<AudioClip>(1, 22050, std::move(s));
  clip->setName("tone");
  return *static_cast<AudioClip*>(w.engine().assets().adopt(AudioClip::kAssetKind, "test:tone", std::move(clip)));
}

// Plays a looping tone from a source in front of the listener for about 0.4 s of
// real time, the device closing with the world, and returns the peak heard.
float render(void (*setUp)(test::TestWorld&)) {
  const fs::path& file = waveFile();
  fs::remove(file);
  {
    test::TestWorld w;
    auto out = openOpenAlOutput(w.log());
    if (!out) return -2;
    w.engine().module<AudioModule>()->setOutput(std::move(out));
    SceneObject& ears = w.object("Main Camera");
    w.add<AudioListener>(ears);
    SceneObject& radio = w.object("Radio");
    radio.setPosition({0, 0, 2});
    AudioSource& s = w.add<AudioSource>(radio);
    s.playOnAwake = false;
    s.loop = true;
    s.spatialBlend = 1;
    s.clip = &tone(w);
    setUp(w);
    s.play();
    for (int f = 0; f < 24; ++f) {
      w.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  }
  return peakOf(file);
}

TEST(OpenAlOutputTest, TheModelsSourcesAreHeardAndTheGlobalVolumeAndPauseSilenceThem) {
  struct Case {
    const char* what;
    void (*setUp)(test::TestWorld&);
    bool heard;
  };
  const Case cases[] = {
      {"playing", [](test::TestWorld&) {}, true},
      {"global volume 0", [](test::TestWorld& w) { w.engine().audio().volume = 0; }, false},
      {"global pause", [](test::TestWorld& w) { w.engine().audio().paused = true; }, false},
      {"source volume 0", [](test::TestWorld& w) { w.engine().find("Radio")->getComponent<AudioSource>()->setVolume(0); },
       false},
  };
  for (const Case& c : cases) {
    const float peak = render(c.setUp);
    if (peak == -2) GTEST_SKIP() << "OpenAL's wave writer cannot be opened";
    ASSERT_GE(peak, 0) << c.what << ": no wave file written at " << waveFile();
    if (c.heard) {
      EXPECT_GT(peak, 0.05f) << c.what;
    } else {
      EXPECT_LT(peak, 0.002f) << c.what;
    }
  }
}

}  // namespace
}  // namespace hm::desktop
