#pragma once
// Sound clips made from a short description, so the game can ship sound without
// large files. One JSON object (mono float samples out):
//
//   {"synth": "sweep", "seconds": 1.2, "frequency": 900, "to": 300, "volume": 0.7,
//    "attack": 0.02, "release": 0.4, "vibrato": 0.6, "grit": 0.2}
//
// Kinds: "tone" (an oscillator, "wave": sine | square | saw | triangle, optional glide
// to "to" and "vibrato" in semitones at "vibratoRate" Hz), "sweep" (a tone that must
// glide; saw wave, vibrato and noise "grit" by default: a scream), "noise" (white
// noise, optional low-pass "cutoff" Hz: bursts, wind), "creak" (stick-slip clicks at
// "frequency" per second gliding to "to", ringing at "tone" Hz), "heartbeat"
// (lub-dub thumps at "bpm"), "footstep" (a muffled thud), "drone" (detuned low
// partials with a slow "wobble" Hz), and "mix" ("layers": several descriptions, each
// with an optional "delay" in seconds). Every kind takes "seconds" (0..30), "volume"
// (the peak, 0..1), "attack" and "release" (seconds), "seed" and "rate" (Hz).
#include <memory>
#include <string>
#include "platform/audio/audio_clip.h"

namespace hm {

// Null with `error` set when the description is not valid. The clip is named by the
// description's "name", else `fallbackName`, else its kind.
std::unique_ptr<AudioClip> synthesize(const std::string& json, std::string& error,
                                      const std::string& fallbackName = {});

}  // namespace hm
