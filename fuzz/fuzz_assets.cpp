// The content readers other than scenes: the first byte picks one, the rest is the
// file it reads (from memory). Texture, material, animation clip and sound
// descriptions, Wavefront meshes, WAV sounds, the scene list, and the ad list and
// its creatives.
#include <array>
#include "fuzz_support.h"
#include "platform/ads/local_ad_provider.h"
#include "platform/scene/scene_manager.h"

namespace {

struct Reader {
  const char* kind;  // an asset kind, or null for the readers below
  const char* file;  // where the input is put
};

constexpr std::array<Reader, 9> kReaders{{
    {"Texture", "textures/fuzz.json"},
    {"Material", "materials/fuzz.json"},
    {"Mesh", "meshes/fuzz.obj"},
    {"AnimationClip", "clips/fuzz.json"},
    {"AudioClip", "sounds/fuzz.json"},
    {"AudioClip", "sounds/fuzz.wav"},
    {nullptr, "scenes.json"},
    {nullptr, "ads/fuzz.json"},
    {nullptr, hm::LocalAdProvider::kListPath},
}};

void playAds(hm::Engine& engine) {
  hm::LocalAdProvider ads(engine);
  ads.init("8545d445");
  ads.setConsent(true);
  hm::Input idle;
  // Two creatives from the list: each loaded, shown and left to close by itself.
  for (int round = 0; round < 2; ++round) {
    ads.loadInterstitial();
    ads.tick(ads.loadDelay + 0.1f, idle);
    ads.showInterstitial();
    for (int i = 0; i < 4 && ads.showing(); ++i) ads.tick(2.0f, idle);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Reader& reader = kReaders[data[0] % kReaders.size()];
  hm::fuzz::Files files = hm::fuzz::shippedContent();
  files[reader.file] = hm::fuzz::text(data + 1, size - 1);
  if (reader.file == std::string_view("ads/fuzz.json"))
    files[hm::LocalAdProvider::kListPath] = R"({"interstitials": ["fuzz.json", "night_visit.json"]})";
  auto engine = hm::fuzz::makeEngine(std::move(files));  // reads the scene list

  if (reader.kind) {
    std::string error;
    engine->assets().load(reader.kind, reader.file, error);
  } else if (reader.file != std::string_view("scenes.json")) {  // the list was read with the engine
    playAds(*engine);
  }
  return 0;
}
