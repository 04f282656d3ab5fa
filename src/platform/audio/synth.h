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
// noise, optional low-pass "cutoff" (gliding to "to" Hz if given) and high-pass
// "highpass" Hz: bursts, wind, hiss, a rush),
// "creak" (sparse stick-slip clicks at "frequency" per second gliding to "to", ringing
// at "tone" Hz, each with a "burst" seconds long tick of noise if given: a settling
// house, insects' feet), "hinge" (a groaning hinge: stick-slip friction
// whose slip rate, the pitch, glides from "frequency" to "to" Hz with "grain" 0..1 of
// irregularity, through a wooden body ringing at "tone" Hz), "knock" (an impact
// through a resonant body: "modes" [[Hz, decay s, gain], ...], else a plank's above
// "frequency"; "burst" seconds of noise low-passed at "cutoff" strike it),
// "heartbeat" (lub-dub at "bpm", the chest at "frequency" Hz), "footstep" (heel then
// toe, "gap" seconds apart, on a hollow board at "frequency" Hz, "cutoff" the
// scuff's brightness), "breath" (breaths at "bpm", throat near "tone" Hz), "whisper"
// ("frequency" syllables a second in short phrases), "voice" (a throat: glottal pulses
// at "frequency" gliding to "to" Hz with "vibrato", "grit" 0..1 of roughness and
// "air" 0..1 of breath, through formants "modes" [[Hz, decay, gain], ...], else an
// "ah" with its first formant at "tone" Hz: screams, sobs, laughs), "drone" (detuned
// partials with a slow "wobble" Hz), and "mix" ("layers": several descriptions, each with an optional
// "delay" in seconds). Every kind takes "seconds" (0..30), "volume" (the peak, 0..1),
// "attack" and "release" (seconds), "seed" and "rate" (Hz), and "limit" (dB its
// peaks are brought down before it is scaled to its volume: denser, as loud for a
// lower peak). "loop": seconds makes a
// seamless loop of "seconds": what is rendered past the end (a kind renders that much longer; a mix's layers
// should) is crossfaded over that long into the start, later tails are wrapped
// round, and the ends are not ramped.
#include <memory>
#include <string>
#include "platform/audio/audio_clip.h"

namespace hm {

// Null with `error` set when the description is not valid. The clip is named by the
// description's "name", else `fallbackName`, else its kind.
std::unique_ptr<AudioClip> synthesize(const std::string& json, std::string& error,
                                      const std::string& fallbackName = {});

}  // namespace hm
