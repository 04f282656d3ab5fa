#pragma once
// Samples of synthesised sounds, kept once rendered (rendering is most of a level's
// load). In memory for the rest of the process: a level loaded again, or a sound
// two scenes share, is copied. On disk, in the user's cache folder, for later runs:
// one file per description, named by a hash of the description's text and of the
// synthesiser's own build (its sources and the compiler), so that a changed
// synthesiser never reads what an older one wrote. A cache file holds its whole
// key and a checksum of everything in it; one that is short, damaged or written
// for another key is ignored (and rendered and written again), never trusted.
//
// Rendering depends on the description's text alone, so a kept copy is the same
// sound, sample for sample. Safe to call from several threads at once.
#include <memory>
#include <string>
#include <vector>

namespace hm::synthcache {

using Samples = std::shared_ptr<const std::vector<float>>;

// What memory or the disk cache holds for this description, else null.
Samples find(const std::string& description);
// Keeps freshly rendered samples in memory and writes them to the disk cache.
void keep(const std::string& description, const Samples& samples);

// The disk cache's folder; "" when it is off. By default $HM_SOUND_CACHE ("off"
// turns it off), else $XDG_CACHE_HOME/hollowmay/sounds, else
// ~/.cache/hollowmay/sounds; off in the browser, which has no lasting files.
std::string folder();
void setFolder(std::string folder);
// The file a description is kept in (under folder()).
std::string fileFor(const std::string& description);

// Forgets what memory holds; the disk cache stays. For measuring a process's first load.
void forgetInMemory();

}  // namespace hm::synthcache
