#pragma once
// A looping music player over a list of tracks: track 0 starts on the first frame.
#include <vector>
#include "audio/sound_bank.h"

namespace hm {

struct MusicManager : SoundBank {
  static constexpr int kTracksWanted = 4;
  std::vector<Ref<AudioClip>> musicClips;

  void start() override;
  // Stops the music and plays track `trackNumber` (0 first). A number with no track
  // is refused with a warning and the music goes on.
  void PlayMusicTrack(int trackNumber);
  static void describe(Describe<MusicManager>& d);
};

}  // namespace hm
