/*
 * Starts track 0 looping and swaps tracks on request. start sets loop on the source once and
 * PlayMusicTrack leaves it alone, so later tracks loop too.
 */
#include "audio/music_manager.h"

#include "platform/core/engine.h"
#include "platform/base/text.h"

namespace hm {

void MusicManager::start() {
  // Fewer than four tracks only logs; those present can still play.
  if (static_cast<int>(musicClips.size()) < kTracksWanted) log("Need 4 Music Tracks in the Inspector");
  AudioSource* s = ownSource();
  if (!s) return;
  s->loop = true;
  if (musicClips.empty()) return;  // the warning above says why nothing plays
  PlayMusicTrack(0);
}

void MusicManager::PlayMusicTrack(int trackNumber) {
  // With four clips, 0 to 3 pass and 4 is refused before the current track is stopped.
  if (trackNumber < 0 || trackNumber >= static_cast<int>(musicClips.size())) {
    engine().log().warning(cat("MusicManager on \"", object().path(), "\": no music track ", trackNumber, " (",
                               static_cast<int>(musicClips.size()), " set)"));
    return;
  }
  AudioClip& track = *musicClips[static_cast<std::size_t>(trackNumber)];
  stopOwnSource();
  playOnOwnSource(&track);
}

void MusicManager::describe(Describe<MusicManager>& d) {
  d.field("musicClips", &MusicManager::musicClips).op("PlayMusicTrack", &MusicManager::PlayMusicTrack);
}

HM_COMPONENT(MusicManager);

}  // namespace hm
