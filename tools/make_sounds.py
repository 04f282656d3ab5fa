#!/usr/bin/env python3
"""Writes the house's synthesised sounds (content/sounds/*.json).

Each sound is a description for the game's synthesiser (src/platform/audio/synth.h),
built here from a few physically informed pieces: hinges that groan by stick-slip
friction through a wooden body, knocks that ring a resonant body (wood, steel,
glass, a chest), footsteps heel-then-toe on hollow boards, breath and whispers
from shaped noise. Families with variants (footsteps) draw their pitch and level
from a fixed seed, so rerunning gives the same files.

Levels: one-shots that matter (doors, pick-ups) peak near -2 dBFS so they stand
clearly over the bed; shutting sounds stay below their opening ones; the ghost's
sting is the loudest (about -1 dBFS); the beds loop seamlessly.

Run: python3 tools/make_sounds.py
"""
import json
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "sounds")


def r(x, n=3):
    return round(x, n)


# --- pieces -----------------------------------------------------------------------

def latch(delay=0.0, volume=0.5, pitch=1.0, seed=1):
    """A latch or bolt click: small metal parts ringing briefly."""
    return {"synth": "knock", "seconds": 0.08, "seed": seed, "burst": 0.0015, "cutoff": 9000, "volume": volume,
            "attack": 0, "release": 0.02, "delay": delay,
            "modes": [[r(2300 * pitch), 0.012, 1], [r(3650 * pitch), 0.008, 0.7], [r(5200 * pitch), 0.005, 0.45]]}


def wood_knock(delay=0.0, volume=0.7, pitch=1.0, seconds=0.5, seed=2, burst=0.008):
    """A door or lid shutting into its frame: a hollow wooden panel."""
    return {"synth": "knock", "seconds": seconds, "seed": seed, "burst": burst, "cutoff": 2500, "volume": volume,
            "attack": 0, "release": 0.1, "delay": delay,
            "modes": [[r(95 * pitch), 0.11, 0.8], [r(210 * pitch), 0.08, 1], [r(480 * pitch), 0.05, 0.6],
                      [r(1150 * pitch), 0.02, 0.3]]}


def steel_ring(delay=0.0, volume=0.7, seconds=1.6, seed=3):
    """A steel door or bolt: inharmonic modes that ring on."""
    return {"synth": "knock", "seconds": seconds, "seed": seed, "burst": 0.004, "cutoff": 6000, "volume": volume,
            "attack": 0, "release": 0.4, "delay": delay,
            "modes": [[180, 0.35, 0.7], [423, 0.5, 1], [1131, 0.35, 0.6], [2071, 0.22, 0.4], [3347, 0.12, 0.25]]}


def hinge(seconds, f0, f1, body, grain=0.4, volume=0.8, delay=0.0, seed=1, release=0.25):
    return {"synth": "hinge", "seconds": seconds, "frequency": f0, "to": f1, "tone": body, "grain": grain,
            "volume": volume, "attack": 0.06, "release": release, "delay": delay, "seed": seed}


def mix(name, seconds, volume, layers, **extra):
    d = {"name": name, "synth": "mix", "seconds": seconds, "volume": volume, "layers": layers}
    d.update(extra)
    return d


# --- doors and cupboards ------------------------------------------------------------
# (file, name, hinge length, start Hz, end Hz, body Hz, grain, seed)
CUPBOARDS = [
    ("play_desk", "Desk", 0.8, 340, 280, 520, 0.45, 21),
    ("play_kitchen", "Kitchen", 0.9, 300, 230, 460, 0.35, 22),
    ("play_medicine", "Medicine", 0.6, 520, 430, 700, 0.3, 23),
    ("play_pedestal", "Pedestal", 0.7, 420, 350, 600, 0.5, 24),
]


def doors():
    out = {}
    out["play_door_open"] = mix("PlayDoorOpen", 2.1, 0.8, [
        latch(0, 0.55, seed=11),
        hinge(1.9, 270, 185, 420, grain=0.4, volume=0.9, delay=0.09, seed=12),
        hinge(1.2, 540, 400, 420, grain=0.55, volume=0.25, delay=0.4, seed=13)])
    out["play_door_close"] = mix("PlayDoorClose", 0.8, 0.89, [
        hinge(0.3, 300, 250, 420, grain=0.4, volume=0.35, seed=14, release=0.1),
        wood_knock(0.3, 1.0, seed=15),
        latch(0.32, 0.45, seed=16)])
    out["play_door_locked"] = mix("PlayDoorLocked", 0.5, 0.75, [
        latch(0, 0.8, seed=17), wood_knock(0.01, 0.8, pitch=1.3, seconds=0.2, seed=18, burst=0.004),
        latch(0.14, 0.7, pitch=0.92, seed=19), wood_knock(0.15, 0.7, pitch=1.3, seconds=0.2, seed=20, burst=0.004),
        latch(0.28, 0.6, pitch=1.05, seed=25), wood_knock(0.29, 0.6, pitch=1.3, seconds=0.2, seed=26, burst=0.004)])
    out["play_door_unlocked"] = mix("PlayDoorUnlocked", 0.5, 0.89, [
        latch(0, 0.8, pitch=1.2, seed=31), latch(0.12, 1.0, pitch=0.85, seed=32),
        hinge(0.3, 420, 380, 900, grain=0.9, volume=0.8, delay=0.02, seed=34, release=0.1),
        wood_knock(0.13, 0.7, pitch=1.5, seconds=0.35, seed=33, burst=0.004)])
    # The front door at the start: a long groan, then it slams behind the player.
    out["play_start_door"] = mix("StartDoor", 3.2, 0.85, [
        hinge(2.2, 230, 150, 400, grain=0.45, volume=0.7, seed=42, release=0.3),
        wood_knock(2.3, 1.0, pitch=0.8, seconds=0.9, seed=43, burst=0.012),
        latch(2.32, 0.5, pitch=0.9, seed=44),
        {"synth": "tone", "wave": "sine", "seconds": 0.6, "frequency": 50, "to": 38, "volume": 0.6, "attack": 0.001,
         "release": 0.5, "delay": 2.3}])
    out["play_steel_open"] = mix("PlaySteelOpen", 2.6, 0.85, [
        steel_ring(0, 0.8, seed=34),
        hinge(2.2, 150, 118, 700, grain=0.65, volume=0.9, delay=0.15, seed=35, release=0.4),
        hinge(1.6, 610, 520, 1400, grain=0.5, volume=0.2, delay=0.5, seed=36)])
    out["play_steel_locked"] = mix("PlaySteelLocked", 0.9, 0.6, [
        steel_ring(0, 1.0, seconds=0.8, seed=37), steel_ring(0.18, 0.6, seconds=0.7, seed=38)])
    out["play_bench_open"] = mix("PlayBenchOpen", 1.0, 0.75, [
        latch(0, 0.8, pitch=0.9, seed=39), latch(0.1, 0.6, seed=40),
        hinge(0.7, 380, 300, 500, grain=0.5, volume=0.7, delay=0.2, seed=41)])
    for file, name, seconds, f0, f1, body, grain, seed in CUPBOARDS:
        out[file + "_open"] = mix(f"Play{name}Open", seconds + 0.1, 0.75, [
            latch(0, 0.35, pitch=1.1, seed=seed * 3),
            hinge(seconds, f0, f1, body, grain=grain, volume=0.9, delay=0.05, seed=seed * 3 + 1)])
        out[file + "_close"] = mix(f"Play{name}Close", 0.45, 0.6, [
            wood_knock(0, 1.0, pitch=body / 420, seconds=0.4, seed=seed * 3 + 2, burst=0.005)])
    # A drawer slides (rough wood on wood: dense, irregular slips) and bumps home.
    out["play_drawer_open"] = mix("PlayDrawerOpen", 0.7, 0.89, [
        hinge(0.6, 190, 150, 650, grain=0.9, volume=0.9, seed=51),
        wood_knock(0.55, 0.4, pitch=1.6, seconds=0.15, seed=52, burst=0.003)])
    out["play_drawer_close"] = mix("PlayDrawerClose", 0.5, 0.6, [
        hinge(0.3, 200, 170, 650, grain=0.9, volume=0.5, seed=53, release=0.05),
        wood_knock(0.28, 1.0, pitch=1.5, seconds=0.2, seed=54, burst=0.004)])
    return out


# --- pick-ups ---------------------------------------------------------------------

def pickups():
    out = {}
    glass = [[1870, 0.25, 1], [4410, 0.15, 0.5], [6100, 0.08, 0.3]]
    keys = [[2950, 0.2, 1], [4700, 0.12, 0.6], [6900, 0.06, 0.3]]
    out["play_pick_key"] = mix("PlayPickKey", 0.6, 0.62, [
        {"synth": "knock", "seconds": 0.5, "modes": keys, "burst": 0.002, "cutoff": 9000, "volume": 0.9, "attack": 0,
         "release": 0.2, "seed": 61},
        {"synth": "knock", "seconds": 0.45, "modes": [[m[0] * 1.19, m[1], m[2]] for m in keys], "burst": 0.002,
         "cutoff": 9000, "volume": 0.7, "attack": 0, "release": 0.2, "delay": 0.09, "seed": 62}])
    out["play_pick_potion"] = mix("PlayPickPotion", 0.8, 0.55, [
        {"synth": "knock", "seconds": 0.6, "modes": glass, "burst": 0.002, "cutoff": 9000, "volume": 0.8, "attack": 0,
         "release": 0.3, "seed": 63},
        {"synth": "tone", "wave": "sine", "seconds": 0.35, "frequency": 300, "to": 620, "volume": 0.45,
         "attack": 0.02, "release": 0.15, "delay": 0.2},
        {"synth": "noise", "seconds": 0.3, "cutoff": 3000, "highpass": 600, "volume": 0.25, "attack": 0.05,
         "release": 0.2, "delay": 0.25, "seed": 64}])
    out["play_pick_fuse"] = mix("PlayPickFuse", 0.4, 0.45, [
        latch(0, 1.0, pitch=0.8, seed=65),
        {"synth": "tone", "wave": "sine", "seconds": 0.3, "frequency": 900, "to": 1300, "volume": 0.8,
         "attack": 0.01, "release": 0.1, "delay": 0.05}])
    out["play_pick_photo"] = {"name": "PlayPickPhoto", "synth": "noise", "seconds": 0.35, "cutoff": 5000,
                              "highpass": 700, "volume": 0.75, "attack": 0.02, "release": 0.25, "seed": 21}
    out["play_pick_teddy"] = mix("PlayPickTeddy", 0.7, 0.8, [
        {"synth": "knock", "seconds": 0.3, "frequency": 160, "burst": 0.03, "cutoff": 800, "volume": 0.8,
         "attack": 0.005, "release": 0.1, "seed": 66},
        {"synth": "tone", "wave": "triangle", "seconds": 0.6, "frequency": 520, "to": 390, "volume": 0.5,
         "attack": 0.02, "release": 0.4}])
    return out


# --- footsteps: 6-8 variants per floor, random pitch and level ----------------------
# (prefix, name, count, board Hz, scuff cutoff Hz, level, creaking stair)
FLOORS = [
    ("step_wood", "StepWood", 8, 150, 1600, 0.82, False),
    ("step_carpet", "StepCarpet", 6, 110, 500, 0.62, False),
    ("step_concrete", "StepConcrete", 6, 320, 3500, 0.75, False),
    ("step_stairs", "StepStairs", 7, 130, 1400, 0.8, True),
]


def footsteps():
    rng = random.Random(1207)
    out = {}
    for prefix, name, count, board, cutoff, level, creaks in FLOORS:
        for i in range(1, count + 1):
            pitch = 2 ** (rng.uniform(-1.5, 1.5) / 12)  # +-1.5 semitones
            gain = min(0.89, level * 10 ** (rng.uniform(-3, 1.5) / 20))  # -3..+1.5 dB, peaks under -1 dBFS
            step = {"synth": "footstep", "seconds": 0.35, "frequency": r(board * pitch, 1),
                    "cutoff": r(cutoff * pitch, 0), "gap": r(rng.uniform(0.07, 0.11)), "volume": 0.9,
                    "attack": 0, "release": 0.08, "seed": rng.randrange(1, 1 << 30)}
            if creaks:
                out[f"{prefix}_{i}"] = mix(f"{name}{i}", 0.5, r(gain), [
                    step, hinge(0.3, r(rng.uniform(280, 420), 0), r(rng.uniform(220, 300), 0), 480, grain=0.6,
                                volume=0.35, delay=r(rng.uniform(0.04, 0.1)), seed=rng.randrange(1, 1 << 30))])
            else:
                step.update({"name": f"{name}{i}", "volume": r(gain)})
                out[f"{prefix}_{i}"] = step
    return out


def steady(kind, seconds, volume, **params):
    """A part that holds for the whole loop: no ramps (the loop's crossfade joins it)."""
    return dict({"synth": kind, "seconds": seconds, "volume": volume, "attack": 0, "release": 0}, **params)


# --- the ghost: sting, presence, death ------------------------------------------------

def ghost():
    out = {}
    screech = [(1250, 1160, 7.1), (1780, 1630, 8.3), (2650, 2480, 6.2), (3530, 3300, 9.4)]
    out["house_ghost_sighted"] = mix("GhostSighted", 3.0, 0.89, [
        # the hit: a sub boom and a broadband crack at once
        {"synth": "tone", "wave": "sine", "seconds": 1.2, "frequency": 70, "to": 32, "volume": 0.8, "attack": 0.001,
         "release": 1.0},
        {"synth": "noise", "seconds": 0.25, "volume": 0.5, "attack": 0.0005, "release": 0.22, "seed": 71},
        {"synth": "knock", "seconds": 2.6, "volume": 0.5, "attack": 0, "release": 1.5, "seed": 72, "burst": 0.01,
         "cutoff": 8000, "modes": [[311, 1.2, 1], [737, 0.9, 0.7], [1523, 0.7, 0.5], [2689, 0.5, 0.35]]},
        # a dissonant screech between 1 and 4 kHz
        *[{"synth": "sweep", "seconds": 1.6, "frequency": f0, "to": f1, "vibrato": 0.7, "vibratoRate": vr,
           "grit": 0.15, "volume": 0.6, "attack": 0.02, "release": 0.9, "delay": 0.03} for f0, f1, vr in screech],
        # and a tail that hangs on for two and a half seconds
        {"synth": "noise", "seconds": 2.8, "cutoff": 1800, "highpass": 250, "volume": 0.3, "attack": 0.01,
         "release": 2.3, "seed": 73},
        {"synth": "drone", "seconds": 2.8, "frequency": 58, "wobble": 3, "volume": 0.2, "attack": 0.01,
         "release": 2.2}])
    out["house_ghost_sighted_far"] = mix("GhostSightedFar", 2.2, 0.6, [
        {"synth": "tone", "wave": "sine", "seconds": 2.0, "frequency": 2710, "vibrato": 0.3, "vibratoRate": 5,
         "volume": 0.25, "attack": 0.3, "release": 1.2},
        {"synth": "tone", "wave": "sine", "seconds": 2.0, "frequency": 2893, "vibrato": 0.3, "vibratoRate": 4,
         "volume": 0.2, "attack": 0.4, "release": 1.2},
        {"synth": "whisper", "seconds": 2.0, "frequency": 6, "volume": 0.6, "attack": 0.1, "release": 0.6,
         "seed": 74},
        {"synth": "drone", "seconds": 2.0, "frequency": 58, "wobble": 0.7, "volume": 0.45, "attack": 0.2,
         "release": 0.8}])
    # The attack's scare loop (its volume follows the drain): fast breath, whispers,
    # a ringing that beats and a low drone; 6 s, seamless. The heart is a loop of its
    # own that races with each attack (house_heartbeat, HeartBeat on the ghost).
    out["play_screen_sound"] = mix("PlayScreenSound", 6, 0.75, [
        steady("breath", 7, 0.45, bpm=30, tone=650, seed=75),
        steady("whisper", 7, 0.35, frequency=5, seed=76),
        steady("tone", 7, 0.1, wave="sine", frequency=2800),
        steady("tone", 7, 0.08, wave="sine", frequency=2806, vibrato=0.2, vibratoRate=0.5),
        steady("drone", 7, 0.45, frequency=55, wobble=0.5)], loop=1)
    out["house_heartbeat"] = {"name": "HouseHeartbeat", "synth": "heartbeat", "seconds": 4, "bpm": 60,
                              "frequency": 85, "volume": 0.8, "loop": 0.5, "seed": 79}
    out["play_death"] = mix("PlayDeath", 4.0, 0.45, [
        {"synth": "tone", "wave": "sine", "seconds": 1.5, "frequency": 55, "to": 30, "volume": 0.5,
         "attack": 0.002, "release": 1.3},
        {"synth": "noise", "seconds": 0.2, "cutoff": 4000, "volume": 0.6, "attack": 0.001, "release": 0.18,
         "seed": 77},
        {"synth": "breath", "seconds": 1.8, "bpm": 33, "tone": 520, "volume": 0.6, "attack": 0.05, "release": 1.0,
         "delay": 0.2, "seed": 78},
        {"synth": "heartbeat", "seconds": 2.2, "bpm": 48, "frequency": 55, "volume": 0.7, "attack": 0,
         "release": 0.6, "delay": 0.6},
        *[{"synth": "sweep", "seconds": 3.2, "frequency": f0, "to": f0 * 0.6, "vibrato": 0.4, "vibratoRate": vr,
           "grit": 0.1, "volume": 0.18, "attack": 0.3, "release": 2.5, "delay": 0.5}
          for f0, vr in [(1180, 5.5), (1670, 6.5), (2390, 4.5)]]])
    # A body on the stairs: thuds that come faster and harder, each on a step that
    # rings, and a last heavy landing.
    hits = [(0.0, 0.7), (0.42, 0.8), (0.78, 0.75), (1.08, 0.9), (1.34, 0.85), (1.58, 1.0)]
    layers = []
    for i, (t, v) in enumerate(hits):
        layers.append({"synth": "knock", "seconds": 0.45, "delay": t, "volume": r(v * 0.9), "attack": 0,
                       "release": 0.15, "seed": 80 + i, "burst": 0.02, "cutoff": 1500,
                       "modes": [[r(72 + 6 * i), 0.08, 0.6], [r(150 + 9 * i), 0.06, 0.8], [r(330 + 15 * i), 0.05, 1],
                                 [r(760 + 20 * i), 0.03, 0.6]]})
    layers.append(wood_knock(1.9, 1.0, pitch=0.8, seconds=0.9, seed=90, burst=0.03))
    layers.append({"synth": "tone", "wave": "sine", "seconds": 0.7, "frequency": 50, "to": 38, "volume": 0.4,
                   "attack": 0.001, "release": 0.6, "delay": 1.9})
    layers.append({"synth": "breath", "seconds": 1.2, "bpm": 40, "tone": 480, "volume": 0.35, "attack": 0.05,
                   "release": 0.8, "delay": 2.3, "seed": 91})
    out["play_fall_stair"] = mix("PlayerFall", 3.5, 0.6, layers)
    return out


# --- beds: ambience and music ---------------------------------------------------------

def beds():
    out = {}
    # Every steady part is as long as the loop plus the crossfade; the drones'
    # frequencies make whole cycles in the loop, so they join without a seam.
    out["house_ambience"] = mix("HouseAmbience", 8, 0.89, [
        steady("drone", 9, 0.22, frequency=41.25, wobble=0.25),
        steady("drone", 9, 0.12, frequency=165, wobble=0.125),
        # wind through the house: a breathy band that phones play
        steady("noise", 9, 0.35, cutoff=2400, highpass=320, seed=101),
        steady("tone", 9, 0.025, wave="sine", frequency=2250, vibrato=0.15, vibratoRate=0.25),
        # the house settling, wrapped round the loop point
        {"synth": "creak", "seconds": 1.5, "frequency": 14, "to": 5, "tone": 520, "volume": 0.2, "delay": 4.5},
        {"synth": "hinge", "seconds": 1.2, "frequency": 210, "to": 170, "tone": 380, "grain": 0.7,
         "volume": 0.12, "attack": 0.4, "release": 0.6, "delay": 7.6, "seed": 102}], loop=1)
    melody = [(0.5, 440), (2.5, 415.3), (4.5, 392), (6.5, 349.2), (8.5, 440), (10.5, 466.2), (12.5, 415.3),
              (14.5, 330)]
    out["menu_music"] = mix("MenuMusic", 16, 0.6, [
        steady("drone", 17.5, 0.2, frequency=55, wobble=0.125),
        steady("drone", 17.5, 0.15, frequency=82.5, wobble=0.25),
        steady("drone", 17.5, 0.3, frequency=220, wobble=0.0625),
        steady("noise", 17.5, 0.12, cutoff=3000, highpass=400, seed=7),
        # a slow, falling music-box line over the pad (the last note rings over the loop point)
        *[{"synth": "knock", "seconds": 2.5, "volume": 0.5, "attack": 0, "release": 0.8, "delay": t, "seed": 110 + i,
           "burst": 0.002, "cutoff": 8000, "modes": [[f, 1.1, 1], [r(f * 2.01), 0.6, 0.35], [r(f * 3.98), 0.3, 0.15]]}
          for i, (t, f) in enumerate(melody)]], loop=1.5)
    return out

# --- the ghost's short appearances (third level) -----------------------------------------

def sting(seconds, boom, cut, seed, volume=0.8, screech=()):
    """A scare's hit: a falling sub tone and a short crack, with optional screeching
    sweeps (start Hz, end Hz, vibrato rate) and a noise tail."""
    layers = [
        {"synth": "tone", "wave": "sine", "seconds": min(seconds, 1.2), "frequency": boom, "to": r(boom * 0.5),
         "volume": 0.7, "attack": 0.001, "release": min(seconds, 1.2) - 0.1},
        {"synth": "noise", "seconds": 0.2, "cutoff": cut, "volume": 0.45, "attack": 0.0005, "release": 0.18,
         "seed": seed},
        *[{"synth": "sweep", "seconds": seconds * 0.7, "frequency": f0, "to": f1, "vibrato": 0.6, "vibratoRate": vr,
           "grit": 0.15, "volume": 0.4, "attack": 0.02, "release": seconds * 0.5, "delay": 0.02}
          for f0, f1, vr in screech],
        {"synth": "noise", "seconds": seconds, "cutoff": 1600, "highpass": 250, "volume": 0.22, "attack": 0.01,
         "release": seconds * 0.8, "seed": seed + 1}]
    return layers, volume


def scen2_cameos():
    out = {}
    layers, v = sting(2.0, 64, 6000, 201, screech=[(1320, 1180, 6.5), (1910, 1700, 7.7), (2700, 2450, 5.9)])
    out["scen2_stand"] = mix("Scen2Stand", 2.0, v, layers)
    # she walks past: slow bare steps on boards and a breath
    steps = [{"synth": "knock", "seconds": 0.3, "delay": r(0.15 + 0.62 * i), "volume": 0.5, "attack": 0,
              "release": 0.12, "seed": 210 + i, "burst": 0.012, "cutoff": 1200,
              "modes": [[r(95 + 7 * i), 0.05, 0.8], [r(210 + 9 * i), 0.04, 0.6], [r(470 + 11 * i), 0.03, 0.4]]}
             for i in range(4)]
    out["scen2_walk_past"] = mix("Scen2WalkPast", 2.6, 0.6, steps + [
        {"synth": "breath", "seconds": 2.4, "bpm": 24, "tone": 520, "volume": 0.5, "attack": 0.2, "release": 0.9,
         "seed": 215},
        {"synth": "drone", "seconds": 2.6, "frequency": 52, "wobble": 1.5, "volume": 0.3, "attack": 0.3,
         "release": 1.2}])
    layers, v = sting(1.6, 72, 5000, 220, volume=0.75, screech=[(2210, 2050, 8.1), (2950, 2700, 6.3)])
    out["scen2_in_door"] = mix("Scen2InDoor", 1.6, v, layers)
    layers, v = sting(1.4, 80, 7000, 225, volume=0.7, screech=[(1570, 1420, 7.0)])
    out["scen2_arm"] = mix("Scen2Arm", 1.4, v, layers)
    out["scen2_ghost_lookup"] = mix("Scen2GhostLookUp", 2.5, 0.7, [
        {"synth": "whisper", "seconds": 0.6, "frequency": 7, "volume": 0.5, "attack": 0.05, "release": 0.3,
         "seed": 230},
        *sting(1.9, 60, 6000, 231, screech=[(1120, 980, 5.2), (1690, 1500, 6.8)])[0]])
    # she runs off: fast steps fading away and a laugh-like falling sweep
    run = [{"synth": "knock", "seconds": 0.25, "delay": r(0.3 + 0.3 * i), "volume": r(0.6 * (1 - i / 14)),
            "attack": 0, "release": 0.1, "seed": 240 + i, "burst": 0.01, "cutoff": 1500,
            "modes": [[r(110 + 5 * i), 0.04, 0.8], [r(260 + 7 * i), 0.03, 0.5]]} for i in range(12)]
    out["scen2_ghost_run"] = mix("Scen2GhostRun", 4.5, 0.6, run + [
        {"synth": "sweep", "seconds": 1.4, "frequency": 880, "to": 420, "vibrato": 2.5, "vibratoRate": 9,
         "grit": 0.2, "volume": 0.35, "attack": 0.05, "release": 0.8},
        {"synth": "noise", "seconds": 4.0, "cutoff": 900, "highpass": 200, "volume": 0.2, "attack": 0.2,
         "release": 3.0, "seed": 253}])
    layers, v = sting(4.0, 48, 5000, 260, volume=0.85,
                      screech=[(990, 860, 4.8), (1480, 1300, 5.6), (2230, 1950, 6.4), (3110, 2800, 7.2)])
    out["scen2_ghost_end"] = mix("Scen2GhostEnd", 4.0, v, layers)
    out["scen2_ghost_crawl_end"] = mix("Scen2GhostCrawlEnd", 3.5, 0.8, [
        {"synth": "creak", "seconds": 1.2, "frequency": 18, "to": 7, "tone": 300, "volume": 0.45},
        *sting(3.0, 55, 4500, 265, screech=[(1050, 900, 5.0), (1600, 1380, 6.1)])[0]])
    out["scen2_head"] = mix("Scen2Head", 2.8, 0.6, [
        {"synth": "whisper", "seconds": 2.6, "frequency": 5, "volume": 0.6, "attack": 0.3, "release": 1.0,
         "seed": 270},
        {"synth": "tone", "wave": "sine", "seconds": 2.6, "frequency": 2610, "vibrato": 0.3, "vibratoRate": 4,
         "volume": 0.15, "attack": 0.5, "release": 1.2},
        {"synth": "drone", "seconds": 2.8, "frequency": 49, "wobble": 1, "volume": 0.35, "attack": 0.3,
         "release": 1.2}])
    layers, v = sting(1.8, 90, 8000, 280, volume=0.9, screech=[(1700, 1500, 9.0), (2400, 2150, 7.5)])
    out["scen2_mom_popup"] = mix("Scen2MomPopUp", 1.8, v, layers)
    # the crawl attack: scrabbling on the floor, a scream and a hard hit at the black flash
    scrabble = [{"synth": "noise", "seconds": 0.12, "delay": r(0.08 * i), "cutoff": 2500, "highpass": 400,
                 "volume": 0.3, "attack": 0.002, "release": 0.1, "seed": 290 + i} for i in range(10)]
    out["scen2_crawl_attack"] = mix("Scen2CrawlAttack", 4.4, 0.85, scrabble + [
        *[{"synth": "sweep", "seconds": 3.0, "frequency": f0, "to": f1, "vibrato": 0.8, "vibratoRate": vr,
           "grit": 0.25, "volume": 0.45, "attack": 0.05, "release": 1.5, "delay": 0.6}
          for f0, f1, vr in [(1240, 1080, 6.9), (1820, 1600, 8.2), (2600, 2350, 5.7)]],
        {"synth": "tone", "wave": "sine", "seconds": 0.6, "frequency": 60, "to": 30, "volume": 0.8,
         "attack": 0.001, "release": 0.5, "delay": 3.8},
        {"synth": "noise", "seconds": 0.3, "volume": 0.55, "attack": 0.0005, "release": 0.25, "delay": 3.8,
         "seed": 305}])
    return out


# --- the hunter's level -------------------------------------------------------------------

def monster_step(delay=0.0, volume=0.8, pitch=1.0, force=1.0, seed=1):
    """A heavy bare foot with claws on boards: a deep heel, the toe, the claws' tick."""
    return [
        {"synth": "footstep", "seconds": 0.45, "frequency": r(105 * pitch, 1), "cutoff": r(1200 + 900 * force),
         "gap": r(0.13 - 0.04 * force), "volume": r(volume), "attack": 0, "release": 0.1, "delay": r(delay),
         "seed": seed},
        {"synth": "tone", "wave": "sine", "seconds": 0.25, "frequency": r(60 * pitch, 1), "to": 38,
         "volume": r(volume * 0.3 * force), "attack": 0.002, "release": 0.2, "delay": r(delay)},
        wood_knock(r(delay), r(volume * 0.9 * force), pitch=r(1.6 * pitch), seconds=0.3, seed=seed + 2, burst=0.01),
        latch(r(delay + 0.11 - 0.03 * force), r(volume * 0.22), pitch=r(1.35 * pitch), seed=seed + 1)]


def footstep_loop(name, period, steps, force, volume, seed):
    """Steps every `period` s, the loop point falling between two steps; each step
    drawn a little different (pitch, level)."""
    rng = random.Random(seed)
    layers = []
    offset = period * 0.55
    for k in range(steps + 1):
        t = offset + k * period
        if t >= steps * period + 0.2:
            break
        pitch = 2 ** (rng.uniform(-1.2, 1.2) / 12)
        gain = 10 ** (rng.uniform(-2.5, 1) / 20)
        layers += monster_step(t, 0.85 * gain, pitch, force, seed=rng.randrange(1, 1 << 30))
    return mix(name, r(steps * period), volume, layers, loop=0.2)


def roar(name, seconds, f0, f1, volume, seed, shriek=0.0):
    """A throat roaring: a rough low voice (two saw voices with a fast tremble and
    grit), breath noise through the open mouth, a sub that shakes the floor."""
    voice = [
        {"synth": "sweep", "seconds": seconds, "frequency": f0, "to": f1, "vibrato": 1.3, "vibratoRate": 9,
         "grit": 0.35, "volume": 0.7, "attack": 0.12, "release": seconds * 0.5},
        {"synth": "sweep", "seconds": seconds * 0.9, "frequency": r(f0 * 1.49), "to": r(f1 * 1.47), "vibrato": 1.8,
         "vibratoRate": 7, "grit": 0.3, "volume": 0.45, "attack": 0.18, "release": seconds * 0.45, "delay": 0.04},
        {"synth": "noise", "seconds": seconds, "cutoff": r(2200 + 2500 * shriek), "highpass": 350, "volume": 0.55,
         "attack": 0.08, "release": seconds * 0.55, "seed": seed},
        {"synth": "tone", "wave": "sine", "seconds": seconds * 0.7, "frequency": 52, "to": 36, "volume": 0.5,
         "attack": 0.05, "release": seconds * 0.5}]
    if shriek:
        voice.append({"synth": "sweep", "seconds": seconds * 0.7, "frequency": r(f0 * 4.1), "to": r(f1 * 3.6),
                      "vibrato": 2.2, "vibratoRate": 11, "grit": 0.5, "volume": r(0.35 * shriek), "attack": 0.05,
                      "release": seconds * 0.4, "delay": 0.06})
    return mix(name, r(seconds + 0.1), volume, voice)


def scen1():
    out = {}
    out["scen1_roar"] = roar("Scen1Roar", 2.6, 120, 82, 0.62, seed=201)
    out["scen1_roar2"] = roar("Scen1Roar2", 1.7, 210, 150, 0.6, seed=202, shriek=1.0)
    # Breathing: slow and heavy while it walks, fast and rasping while it hunts.
    out["scen1_breath_walk"] = mix("Scen1BreathWalk", 8, 0.6, [
        steady("breath", 9, 0.9, bpm=15, tone=260, seed=203),
        steady("breath", 9, 0.35, bpm=15, tone=620, seed=204)], loop=1)
    out["scen1_breath_hunt"] = mix("Scen1BreathHunt", 4, 0.7, [
        steady("breath", 5, 0.9, bpm=45, tone=330, seed=205),
        steady("breath", 5, 0.45, bpm=45, tone=900, seed=206),
        steady("noise", 5, 0.08, cutoff=3000, highpass=900, seed=207)], loop=1)
    # Its steps, as loops (the hunter's footstep source loops them) at its walk and
    # hunt pace, and single steps.
    out["scen1_monster_walk"] = footstep_loop("Scen1MonsterWalk", 0.52, 4, 0.6, 0.8, seed=208)
    out["scen1_monster_hunt"] = footstep_loop("Scen1MonsterHunt", 0.42, 5, 1.0, 0.89, seed=209)
    rng = random.Random(210)
    for i in range(1, 5):
        gain = min(0.89, 0.85 * 10 ** (rng.uniform(-2.5, 1) / 20))   # peaks stay under -1 dBFS
        step = monster_step(0, 0.9, 2 ** (rng.uniform(-1.5, 1.5) / 12), rng.uniform(0.5, 1.0),
                            seed=rng.randrange(1, 1 << 30))
        out[f"scen1_monster_step_{i}"] = mix(f"Scen1MonsterStep{i}", 0.5, r(gain), step)
    out["scen1_chase"] = chase()
    out["scen1_door_smash"] = door_smash()
    out["scen1_wardrobe_open"] = mix("Scen1WardrobeOpen", 1.3, 0.75, [
        latch(0, 0.45, pitch=0.95, seed=211),
        hinge(1.0, 260, 205, 380, grain=0.45, volume=0.85, delay=0.06, seed=212),
        hinge(0.8, 300, 240, 380, grain=0.5, volume=0.45, delay=0.3, seed=213)])
    out["scen1_wardrobe_close"] = mix("Scen1WardrobeClose", 0.7, 0.7, [
        hinge(0.25, 280, 240, 380, grain=0.45, volume=0.3, seed=214, release=0.08),
        wood_knock(0.22, 1.0, pitch=0.85, seconds=0.4, seed=215),
        wood_knock(0.34, 0.7, pitch=0.9, seconds=0.3, seed=216),
        latch(0.36, 0.4, seed=217)])
    out["scen1_machine_gun"] = machine_gun()
    out["scen1_made_it"] = made_it()
    return out


def chase():
    """The chase: a pounding low drum at 120 a minute with a push before the bar, a
    low ostinato a semitone apart, and a high dissonant pair of strings; 8 s, seamless."""
    loop, tail = 8.0, 1.0
    layers = [steady("tone", loop + tail, 0.2, wave="saw", frequency=587.3, vibrato=0.25, vibratoRate=5.5),
              steady("tone", loop + tail, 0.17, wave="saw", frequency=622.3, vibrato=0.3, vibratoRate=4.7),
              steady("noise", loop + tail, 0.16, cutoff=6000, highpass=1500, seed=220),
              steady("drone", loop + tail, 0.12, frequency=36.75, wobble=0.5)]
    beats = [0.0, 0.5, 1.0, 1.5, 1.75]   # one bar of 2 s: four beats and a push
    k = 0
    for bar in range(5):
        for b in beats:
            t = bar * 2 + b + 0.12   # the loop point falls between hits
            if t >= loop + tail:
                continue
            accent = 1.0 if b == 0 else 0.8
            layers.append({"synth": "knock", "seconds": 0.5, "delay": t, "volume": r(0.9 * accent), "attack": 0,
                           "release": 0.2, "seed": 221 + k, "burst": 0.01, "cutoff": 1500,
                           "modes": [[55, 0.22, 1], [92, 0.14, 0.6], [176, 0.07, 0.35], [420, 0.03, 0.2]]})
            k += 1
    notes = [73.42, 77.78, 73.42, 69.3]   # a semitone's menace round the tonic
    # quarter notes (a sound holds at most 64 parts)
    layers.append(mix("Ostinato", loop + tail, 0.3, [
        {"synth": "tone", "wave": "saw", "seconds": 0.56, "frequency": notes[i % len(notes)], "vibrato": 0.1,
         "vibratoRate": 8, "volume": 0.9, "attack": 0.005, "release": 0.2, "delay": r(i * 0.5 + 0.12)}
        for i in range(int((loop + tail) / 0.5))]))
    return mix("Scen1Chase", loop, 0.62, layers, loop=tail)


def door_smash():
    """A door breaking: the blow, the boards cracking, splinters flying, pieces falling."""
    rng = random.Random(230)
    layers = [wood_knock(0, 1.0, pitch=0.7, seconds=0.9, seed=231, burst=0.02),
              {"synth": "noise", "seconds": 0.14, "volume": 0.8, "attack": 0.0005, "release": 0.12, "seed": 232},
              {"synth": "tone", "wave": "sine", "seconds": 0.5, "frequency": 62, "to": 34, "volume": 0.6,
               "attack": 0.001, "release": 0.45},
              hinge(0.35, 640, 280, 900, grain=1.0, volume=0.5, delay=0.04, seed=233, release=0.15)]
    for i in range(12):   # splinters: short, bright cracks
        f = rng.uniform(1100, 2600)
        layers.append({"synth": "knock", "seconds": 0.12, "volume": r(rng.uniform(0.3, 0.7)), "attack": 0,
                       "release": 0.05, "delay": r(rng.uniform(0.01, 0.35)), "seed": 234 + i, "burst": 0.002,
                       "cutoff": 9000, "modes": [[r(f), 0.02, 1], [r(f * 1.73), 0.012, 0.6], [r(f * 2.9), 0.008, 0.3]]})
    t = 0.45
    for i in range(6):   # pieces falling to the floor
        t += rng.uniform(0.1, 0.25)
        layers.append(wood_knock(r(t), r(0.55 - 0.07 * i), pitch=r(rng.uniform(1.4, 2.6)), seconds=0.25,
                                 seed=250 + i, burst=0.004))
    return mix("Scen1DoorSmash", 2.0, 0.89, layers)


def machine_gun():
    """The turret's gun: a burst of shots at 12.5 a second, each a crack, a thump and
    a ring of the barrel; 0.8 s, loops seamlessly."""
    loop, tail, period = 0.8, 0.16, 0.08
    layers = []
    for i in range(int((loop + tail) / period + 1e-6)):
        t = r(i * period)
        layers += [
            {"synth": "noise", "seconds": 0.05, "cutoff": 7000, "volume": 0.9, "attack": 0, "release": 0.045,
             "delay": t, "seed": 260 + i % 10},
            {"synth": "tone", "wave": "sine", "seconds": 0.07, "frequency": 130, "to": 55, "volume": 0.6,
             "attack": 0.0005, "release": 0.06, "delay": t},
            {"synth": "knock", "seconds": 0.07, "volume": 0.35, "attack": 0, "release": 0.03, "delay": t,
             "seed": 280 + i % 10, "burst": 0.001, "cutoff": 9000,
             "modes": [[930, 0.03, 0.6], [2310, 0.02, 0.5], [4170, 0.015, 0.35]]}]
    return mix("Scen1MachineGun", loop, 0.85, layers, loop=tail)


def made_it():
    """Out: a warm chord swells, bells climb, the dread drains away."""
    chord = [(220.0, 0.35), (277.2, 0.28), (329.6, 0.28), (440.0, 0.22)]
    layers = [{"synth": "tone", "wave": "triangle", "seconds": 4.5, "frequency": f, "vibrato": 0.08,
               "vibratoRate": 4 + i, "volume": v, "attack": 1.0, "release": 2.5} for i, (f, v) in enumerate(chord)]
    for i, (t, f) in enumerate([(0.3, 659.3), (0.9, 880.0), (1.5, 1108.7), (2.3, 1318.5)]):
        layers.append({"synth": "knock", "seconds": 2.2, "volume": 0.45, "attack": 0, "release": 1.0, "delay": t,
                       "seed": 290 + i, "burst": 0.002, "cutoff": 9000,
                       "modes": [[f, 1.4, 1], [r(f * 2.0), 0.8, 0.4], [r(f * 3.0), 0.4, 0.15]]})
    layers.append({"synth": "noise", "seconds": 4.0, "cutoff": 2500, "highpass": 300, "volume": 0.12,
                   "attack": 1.5, "release": 2.0, "seed": 299})
    return mix("Scen1MadeIt", 5.0, 0.7, layers)



# --- the house's scares ---------------------------------------------------------------

def voice(seconds, f0, f1, volume, delay=0.0, formant=800, grit=0.2, air=0.2, vibrato=0.3, vibrato_rate=5.5,
          attack=0.02, release=0.1, seed=1, modes=None):
    """A throat: a scream, a sob, a laugh's syllable (pitch f0 -> f1 Hz)."""
    d = {"synth": "voice", "seconds": seconds, "frequency": f0, "to": f1, "volume": volume, "delay": delay,
         "grit": grit, "air": air, "vibrato": vibrato, "vibratoRate": vibrato_rate, "attack": attack,
         "release": release, "seed": seed}
    if modes:
        d["modes"] = modes
    else:
        d["tone"] = formant
    return d


def hit(delay=0.0, volume=1.0, boom=62, crack=0.5, seed=1, cutoff=9000):
    """The jolt of a scare: a falling sub boom and a broadband crack at once."""
    return [{"synth": "tone", "wave": "sine", "seconds": 0.6, "frequency": boom, "to": r(boom * 0.5),
             "volume": r(0.8 * volume), "attack": 0.001, "release": 0.5, "delay": delay},
            {"synth": "noise", "seconds": 0.18, "cutoff": cutoff, "volume": r(crack * volume), "attack": 0.0005,
             "release": 0.16, "delay": delay, "seed": seed}]


def cluster(seconds, voices, volume=0.4, delay=0.02, grit=0.15, release=None):
    """Dissonant strings screeching together: (start Hz, end Hz, vibrato rate) each."""
    return [{"synth": "sweep", "seconds": seconds, "frequency": f0, "to": f1, "vibrato": 0.6, "vibratoRate": vr,
             "grit": grit, "volume": volume, "attack": 0.02, "release": release or seconds * 0.6, "delay": delay}
            for f0, f1, vr in voices]


def tail(seconds, volume=0.25, delay=0.0, seed=1, low=250, high=1800):
    """The dread that hangs on after a scare: a dark band of noise dying slowly."""
    return {"synth": "noise", "seconds": seconds, "cutoff": high, "highpass": low, "volume": volume, "attack": 0.01,
            "release": seconds * 0.85, "delay": delay, "seed": seed}


def scream(delay, volume, seed, pitch=1.0, seconds=1.6, formant=1000, grit=0.6):
    """A woman's scream: it breaks out rising, then holds and falls, raw and shaking."""
    return [voice(0.35, r(720 * pitch), r(1050 * pitch), r(volume * 0.8), delay=delay, formant=formant, grit=grit,
                  air=0.35, vibrato=0.4, vibrato_rate=7, attack=0.015, release=0.15, seed=seed),
            voice(seconds, r(1050 * pitch), r(640 * pitch), volume, delay=r(delay + 0.2), formant=formant, grit=grit,
                  air=0.3, vibrato=0.7, vibrato_rate=6.5, attack=0.12, release=seconds * 0.5, seed=seed + 1)]


def skitter(seconds, rate, tone, volume, delay=0.0, seed=1, attack=0.05, release=0.15, tick=0.001):
    """Many small hard feet: sparse clicks, each a tick ringing at `tone` Hz."""
    d = {"synth": "creak", "seconds": seconds, "frequency": rate, "to": r(rate * 0.85), "tone": tone,
         "volume": volume, "attack": attack, "release": release, "delay": delay, "seed": seed}
    if tick:
        d["burst"] = tick
    return d


def rustle(seconds, volume, delay=0.0, seed=1, low=2500, high=8000, attack=0.05, release=0.2):
    return {"synth": "noise", "seconds": seconds, "cutoff": high, "highpass": low, "volume": volume,
            "attack": attack, "release": release, "delay": delay, "seed": seed}


def scares():
    out = {}
    # The ghost in a doorway: a jolt, strings rising in a dissonant cluster, her gasp.
    out["scare_in_door"] = mix("ScareInDoor", 2.6, 0.68, [
        *hit(0, 0.9, boom=58, seed=301),
        *cluster(1.8, [(1190, 1290, 6.1), (1680, 1800, 7.4), (2510, 2700, 5.3), (3350, 3550, 8.2)], volume=0.4),
        voice(0.45, 380, 300, 0.35, delay=0.05, formant=700, grit=0.3, air=0.85, seed=302, release=0.3),
        tail(2.5, 0.25, seed=303)])
    out["scare_scream"] = mix("ScareScream", 2.8, 0.62, [
        *hit(0, 0.8, boom=66, seed=311),
        *scream(0.02, 1.0, 312),
        *cluster(1.5, [(1330, 1190, 7.3), (2110, 1890, 5.9), (3180, 2900, 8.8)], volume=0.32, delay=0.1),
        tail(2.8, 0.28, seed=314)])
    # She walks past: slow bare steps, each board giving under her, the hem dragging.
    steps = []
    for i, t in enumerate([0.1, 0.95, 1.8, 2.65]):
        steps += [{"synth": "footstep", "seconds": 0.4, "frequency": r(118 - 6 * i), "cutoff": 700, "gap": 0.12,
                   "volume": 0.55, "attack": 0, "release": 0.1, "delay": t, "seed": 320 + i},
                  hinge(0.45, r(150 + 12 * i), r(120 + 8 * i), 300, grain=0.8, volume=0.3, delay=r(t + 0.05),
                        seed=325 + i, release=0.2)]
    out["scare_walk"] = mix("ScareWalk", 3.4, 0.87, steps + [
        {"synth": "noise", "seconds": 3.2, "cutoff": 1300, "highpass": 300, "volume": 0.12, "attack": 0.6,
         "release": 1.4, "seed": 330},
        {"synth": "breath", "seconds": 3.2, "bpm": 20, "tone": 560, "volume": 0.28, "attack": 0.3, "release": 1.0,
         "seed": 331}])
    # A failing bulb: mains buzz cutting in and out, sparks, the filament's tick.
    buzz = [(0.0, 0.12), (0.17, 0.05), (0.27, 0.2), (0.52, 0.04), (0.6, 0.09)]
    out["scare_flicker"] = mix("ScareFlicker", 0.9, 0.6, [
        *[{"synth": "tone", "wave": "saw", "seconds": d, "frequency": 100, "vibrato": 0.05, "vibratoRate": 3,
           "volume": 0.45, "attack": 0.002, "release": 0.004, "delay": t} for t, d in buzz],
        *[skitter(d, 90, 3600, 0.5, delay=t, seed=340 + i, attack=0.001, release=0.01, tick=0)
          for i, (t, d) in enumerate(buzz)],
        {"synth": "knock", "seconds": 0.3, "volume": 0.35, "attack": 0, "release": 0.1, "delay": 0.7, "seed": 346,
         "burst": 0.001, "cutoff": 9000, "modes": [[3900, 0.08, 1], [6100, 0.05, 0.6]]}])
    # Her face when the light comes back: a jolt, a hoarse shriek, the strings.
    out["scare_face_see"] = mix("ScareFaceSee", 2.4, 0.65, [
        *hit(0, 1.0, boom=60, seed=351),
        voice(1.0, 980, 760, 0.9, delay=0.01, formant=950, grit=0.75, air=0.5, vibrato=0.8, vibrato_rate=7.5,
              attack=0.01, release=0.6, seed=352),
        *cluster(1.3, [(1460, 1320, 6.7), (2230, 2030, 8.1), (3010, 2760, 5.6)], volume=0.45),
        tail(2.3, 0.25, seed=353)])
    # A wall switch: the rocker's snap and the plate's dull knock.
    out["scare_light_switch"] = mix("ScareLightSwitch", 0.25, 0.89, [
        {"synth": "knock", "seconds": 0.1, "volume": 0.9, "attack": 0, "release": 0.03, "seed": 361, "burst": 0.0008,
         "cutoff": 9000, "modes": [[1850, 0.012, 1], [3120, 0.008, 0.7], [4930, 0.005, 0.5], [7050, 0.003, 0.3]]},
        {"synth": "knock", "seconds": 0.15, "volume": 0.5, "attack": 0, "release": 0.05, "seed": 362, "burst": 0.002,
         "cutoff": 2000, "modes": [[210, 0.04, 1], [530, 0.025, 0.5], [1240, 0.012, 0.3]]},
        {"synth": "knock", "seconds": 0.1, "volume": 0.45, "attack": 0, "release": 0.03, "delay": 0.035, "seed": 363,
         "burst": 0.0008, "cutoff": 9000, "modes": [[2400, 0.01, 1], [4100, 0.006, 0.6]]}])
    # A painted face turning: the old frame creaks, a whine rises into a beat, whispers.
    out["scare_tavla_head"] = mix("ScareTavlaHead", 2.6, 0.6, [
        hinge(1.5, 125, 88, 300, grain=0.8, volume=0.6, seed=371, release=0.4),
        {"synth": "tone", "wave": "sine", "seconds": 2.2, "frequency": 1650, "to": 2200, "vibrato": 0.2,
         "vibratoRate": 4, "volume": 0.22, "attack": 1.2, "release": 0.6, "delay": 0.2},
        {"synth": "tone", "wave": "sine", "seconds": 2.2, "frequency": 1740, "to": 2330, "vibrato": 0.25,
         "vibratoRate": 3.3, "volume": 0.2, "attack": 1.2, "release": 0.6, "delay": 0.2},
        {"synth": "whisper", "seconds": 2.0, "frequency": 6, "volume": 0.45, "attack": 0.4, "release": 0.5,
         "delay": 0.4, "seed": 372},
        {"synth": "drone", "seconds": 2.5, "frequency": 46, "wobble": 1.5, "volume": 0.3, "attack": 1.2,
         "release": 0.6},
        *hit(1.95, 0.55, boom=55, crack=0.3, seed=373)])
    # A door slams by itself: the rush of air, the leaf hits the frame, the frame
    # rattles, the latch, the house ringing after.
    out["scare_door_slam"] = mix("ScareDoorSlam", 1.8, 0.89, [
        {"synth": "noise", "seconds": 0.22, "cutoff": 400, "to": 2500, "highpass": 150, "volume": 0.2,
         "attack": 0.15, "release": 0.03, "seed": 381},
        hinge(0.2, 420, 300, 420, grain=0.9, volume=0.18, seed=382, release=0.05),
        wood_knock(0.22, 1.0, pitch=0.75, seconds=0.9, seed=383, burst=0.02),
        {"synth": "noise", "seconds": 0.1, "cutoff": 6000, "volume": 0.5, "attack": 0.0005, "release": 0.09,
         "delay": 0.22, "seed": 384},
        {"synth": "tone", "wave": "sine", "seconds": 0.6, "frequency": 56, "to": 34, "volume": 0.6, "attack": 0.001,
         "release": 0.5, "delay": 0.22},
        wood_knock(0.3, 0.6, pitch=1.6, seconds=0.2, seed=385, burst=0.004),
        wood_knock(0.38, 0.45, pitch=1.8, seconds=0.2, seed=386, burst=0.003),
        latch(0.25, 0.5, pitch=0.85, seed=387),
        tail(1.5, 0.12, delay=0.24, seed=388, low=120, high=900)])
    # A face on a computer screen: a burst of static, a synthetic shriek, the tube's whine.
    out["scare_face_screen"] = mix("ScareFaceScreen", 1.9, 0.62, [
        *hit(0, 0.7, boom=70, crack=0.6, seed=391),
        {"synth": "noise", "seconds": 1.4, "highpass": 1200, "volume": 0.35, "attack": 0.005, "release": 0.5,
         "seed": 392},
        voice(1.1, 640, 470, 0.8, delay=0.03, formant=1050, grit=0.9, air=0.3, vibrato=1.5, vibrato_rate=13,
              attack=0.01, release=0.5, seed=393),
        {"synth": "tone", "wave": "square", "seconds": 1.0, "frequency": 1000, "to": 320, "volume": 0.12,
         "attack": 0.01, "release": 0.5, "delay": 0.05},
        {"synth": "tone", "wave": "sine", "seconds": 1.6, "frequency": 7800, "volume": 0.04, "attack": 0.01,
         "release": 0.8},
        tail(1.8, 0.15, seed=394)])
    # She stands there: a presence that swells (low, ringing, breathing), then a blow.
    out["scare_stand"] = mix("ScareStand", 3.0, 0.61, [
        {"synth": "drone", "seconds": 2.9, "frequency": 46, "wobble": 0.9, "volume": 0.35, "attack": 1.4,
         "release": 0.9},
        {"synth": "tone", "wave": "sine", "seconds": 2.6, "frequency": 2610, "vibrato": 0.2, "vibratoRate": 4,
         "volume": 0.12, "attack": 1.0, "release": 1.0},
        {"synth": "tone", "wave": "sine", "seconds": 2.6, "frequency": 2623, "volume": 0.1, "attack": 1.0,
         "release": 1.0},
        {"synth": "breath", "seconds": 2.6, "bpm": 22, "tone": 560, "volume": 0.4, "attack": 0.4, "release": 0.8,
         "seed": 401},
        {"synth": "whisper", "seconds": 1.6, "frequency": 5, "volume": 0.3, "attack": 0.3, "release": 0.6,
         "delay": 0.3, "seed": 402},
        *hit(1.8, 0.7, boom=52, crack=0.35, seed=403),
        *cluster(1.0, [(1210, 1130, 6.2), (1730, 1610, 7.7)], volume=0.22, delay=1.82)])
    # A face leaps at the player: the jolt and a scream right in the ear.
    out["scare_face"] = mix("ScareFace", 2.4, 0.58, [
        *hit(0, 1.0, boom=64, seed=411),
        *scream(0.0, 0.9, 412, pitch=1.08, seconds=1.3, formant=1050, grit=0.7),
        *cluster(1.2, [(1560, 1400, 7.9), (2370, 2160, 6.4)], volume=0.25),
        tail(2.3, 0.22, seed=414)])
    # The television: static, her scream through a small speaker, the set dying.
    out["scare_tv_face"] = mix("ScareTvFace", 1.9, 0.66, [
        *hit(0, 0.7, boom=60, crack=0.5, seed=421),
        {"synth": "noise", "seconds": 1.3, "cutoff": 9000, "highpass": 500, "volume": 0.35, "attack": 0.003,
         "release": 0.3, "seed": 422},
        *scream(0.03, 0.8, 423, pitch=0.95, seconds=1.0,
                grit=0.8)[:1],
        voice(1.0, 1000, 620, 0.8, delay=0.22, grit=0.8, air=0.25, vibrato=0.9, vibrato_rate=6.8, attack=0.1,
              release=0.4, seed=424,
              modes=[[950, 0.002, 0.6], [1500, 0.0025, 1], [2600, 0.002, 0.7], [3400, 0.0015, 0.4]]),
        *cluster(1.1, [(1720, 1560, 7.2), (2480, 2260, 6.1), (3270, 3020, 8.6)], volume=0.35, delay=0.05),
        {"synth": "tone", "wave": "sine", "seconds": 0.35, "frequency": 1200, "to": 60, "volume": 0.35,
         "attack": 0.005, "release": 0.2, "delay": 1.35},
        tail(1.8, 0.15, seed=425)])
    # The house creaks: three ways the old timber gives.
    out["scare_creak_1"] = mix("ScareCreak1", 2.0, 0.7, [   # a floorboard's long groan and a settle
        hinge(1.6, 142, 96, 260, grain=0.75, volume=0.9, seed=431, release=0.4),
        wood_knock(1.65, 0.4, pitch=0.7, seconds=0.3, seed=432, burst=0.01)])
    out["scare_creak_2"] = mix("ScareCreak2", 2.0, 0.85, [   # a stair tread giving in stops and starts
        hinge(0.5, 235, 205, 520, grain=0.85, volume=0.8, seed=433, release=0.15),
        hinge(0.35, 220, 190, 520, grain=0.85, volume=0.65, delay=0.75, seed=434, release=0.1),
        hinge(0.7, 260, 185, 520, grain=0.9, volume=0.9, delay=1.3, seed=435, release=0.25),
        {"synth": "creak", "seconds": 2.0, "frequency": 9, "to": 4, "tone": 900, "volume": 0.3, "seed": 436}])
    out["scare_creak_3"] = mix("ScareCreak3", 2.6, 0.7, [   # a door far off, moaning on its own, a timber pop
        hinge(2.1, 330, 250, 520, grain=0.5, volume=0.7, seed=437, release=0.7),
        {"synth": "knock", "seconds": 0.4, "volume": 0.6, "attack": 0, "release": 0.15, "delay": 2.2, "seed": 438,
         "burst": 0.006, "cutoff": 2500, "modes": [[70, 0.06, 1], [163, 0.05, 0.8], [410, 0.03, 0.5]]}])
    # Cockroaches pour out: hundreds of hard little feet in waves, wings whirring.
    roach = []
    for i, (t, d) in enumerate([(0.0, 0.9), (0.6, 1.1), (1.4, 0.8)]):
        roach += [skitter(d, 40, 3100 + 400 * i, 0.6, delay=t, seed=441 + 3 * i),
                  skitter(d, 52, 4700 - 300 * i, 0.5, delay=r(t + 0.05), seed=442 + 3 * i),
                  skitter(d, 30, 6200, 0.35, delay=r(t + 0.1), seed=443 + 3 * i),
                  rustle(d, 0.06, delay=t, seed=450 + i)]
    out["scare_cockroaches"] = mix("ScareCockroaches", 2.4, 0.89, roach + [
        skitter(0.25, 220, 900, 0.4, delay=0.8, seed=455, attack=0.02, release=0.08),
        skitter(0.2, 240, 1000, 0.35, delay=1.7, seed=456, attack=0.02, release=0.06)])
    # The hanging girl: the rope creaks on the beam with each swing, she whimpers.
    sob = [voice(0.26, 430, 380, 0.7, delay=0.55, formant=1000, grit=0.35, air=0.55, vibrato=0.9, vibrato_rate=7,
                 attack=0.03, release=0.12, seed=461),
           voice(0.22, 410, 360, 0.6, delay=0.88, formant=1000, grit=0.35, air=0.55, vibrato=0.9, vibrato_rate=7,
                 attack=0.03, release=0.1, seed=462),
           voice(0.8, 400, 300, 0.75, delay=1.16, formant=1000, grit=0.4, air=0.5, vibrato=1.1, vibrato_rate=6.5,
                 attack=0.05, release=0.5, seed=463),
           {"synth": "breath", "seconds": 0.5, "bpm": 90, "tone": 900, "volume": 0.35, "attack": 0.05,
            "release": 0.2, "delay": 2.1, "seed": 464},
           voice(0.6, 380, 290, 0.55, delay=2.45, formant=1000, grit=0.45, air=0.6, vibrato=1.2, vibrato_rate=7.5,
                 attack=0.05, release=0.4, seed=465)]
    out["scare_girl"] = mix("ScareGirl", 3.2, 0.7, [
        hinge(0.9, 96, 78, 240, grain=0.9, volume=0.6, seed=466, release=0.3),
        hinge(0.9, 92, 80, 240, grain=0.9, volume=0.55, delay=1.6, seed=467, release=0.3),
        *sob])
    # A baby laughing in the dark: two giggles, the catch of breath between, an echo.
    def giggle(at, count, seed, volume=0.7, pitch=1.0):
        return [voice(0.11, r((470 + 25 * (k % 3)) * pitch), r((410 + 20 * (k % 2)) * pitch), r(volume * (1 - 0.06 * k)),
                      delay=r(at + 0.165 * k), formant=1100, grit=0.15, air=0.45, vibrato=0.2, vibrato_rate=9,
                      attack=0.012, release=0.05, seed=seed + k) for k in range(count)]
    laugh = giggle(0.05, 6, 471) + [voice(0.22, 620, 840, 0.4, delay=1.05, formant=1200, grit=0.1, air=0.75,
                                          attack=0.05, release=0.08, seed=480)] + giggle(1.35, 4, 481, 0.65, 1.06)
    out["scare_baby_laugh"] = mix("ScareBabyLaugh", 2.6, 0.8, laugh + [
        mix("Echo", 2.1, 0.25, giggle(0.27, 6, 471) + giggle(1.57, 4, 481, 0.65, 1.06), delay=0.0),
        {"synth": "drone", "seconds": 2.6, "frequency": 49, "wobble": 0.4, "volume": 0.12, "attack": 0.4,
         "release": 1.0}])
    # The ghost appears: a rush that swells up, a voice rising in it, then the jolt.
    out["scare_ghost_spawn"] = mix("ScareGhostSpawn", 2.4, 0.59, [
        {"synth": "noise", "seconds": 1.15, "cutoff": 300, "to": 6000, "highpass": 150, "volume": 0.5,
         "attack": 1.0, "release": 0.05, "seed": 491},
        {"synth": "sweep", "seconds": 1.15, "frequency": 220, "to": 880, "vibrato": 0.5, "vibratoRate": 5,
         "grit": 0.1, "volume": 0.18, "attack": 1.0, "release": 0.05},
        {"synth": "whisper", "seconds": 1.1, "frequency": 7, "volume": 0.3, "attack": 0.8, "release": 0.05,
         "seed": 492},
        *hit(1.15, 1.0, boom=58, seed=493),
        *cluster(1.0, [(1280, 1180, 6.9), (1900, 1760, 8.4), (2830, 2620, 5.8)], volume=0.3, delay=1.17),
        tail(1.2, 0.22, delay=1.15, seed=494)])
    # A door swings shut by itself and locks: a slow groan, the shut, the bolt.
    out["scare_door_closed"] = mix("ScareDoorClosed", 2.4, 0.89, [
        hinge(1.3, 240, 165, 420, grain=0.45, volume=0.9, seed=501, release=0.2),
        wood_knock(1.3, 0.85, pitch=0.85, seconds=0.6, seed=502, burst=0.012),
        latch(1.32, 0.5, seed=503),
        latch(1.75, 0.7, pitch=0.7, seed=504),
        latch(1.83, 0.55, pitch=0.62, seed=505),
        tail(0.9, 0.08, delay=1.32, seed=506, low=120, high=900)])
    # A bookcase tips (its joints groan, books slide), crashes down, books spill.
    rng = random.Random(510)
    books = []
    t = 1.2
    for i in range(10):
        t += rng.uniform(0.04, 0.14)
        books.append(wood_knock(r(t), r(rng.uniform(0.25, 0.55)), pitch=r(rng.uniform(1.4, 3.0)), seconds=0.2,
                                seed=520 + i, burst=0.004))
    out["scare_bookcase_fall"] = mix("ScareBookcaseFall", 3.0, 0.76, [
        hinge(0.8, 108, 72, 300, grain=0.85, volume=0.55, seed=511, release=0.1),
        {"synth": "noise", "seconds": 0.4, "cutoff": 700, "to": 2600, "highpass": 200, "volume": 0.3,
         "attack": 0.3, "release": 0.02, "delay": 0.6, "seed": 512},
        {"synth": "knock", "seconds": 1.6, "volume": 1.0, "attack": 0, "release": 0.6, "delay": 1.0, "seed": 513,
         "burst": 0.04, "cutoff": 3000,
         "modes": [[58, 0.25, 1], [127, 0.18, 0.9], [262, 0.12, 0.7], [540, 0.07, 0.5], [1130, 0.04, 0.3]]},
        {"synth": "noise", "seconds": 0.2, "cutoff": 7000, "volume": 0.6, "attack": 0.0005, "release": 0.18,
         "delay": 1.0, "seed": 514},
        {"synth": "tone", "wave": "sine", "seconds": 0.8, "frequency": 48, "to": 30, "volume": 0.7,
         "attack": 0.001, "release": 0.7, "delay": 1.0},
        *books,
        tail(1.6, 0.12, delay=1.05, seed=515, low=100, high=1200)])
    # A painting falls: the nail gives, the wire scrapes, the frame hits corner then
    # flat, its glass cracks.
    glass = [{"synth": "knock", "seconds": 0.25, "volume": r(0.5 - 0.06 * i), "attack": 0, "release": 0.1,
              "delay": r(0.42 + 0.03 * i + 0.02 * (i % 2)), "seed": 540 + i, "burst": 0.001, "cutoff": 9000,
              "modes": [[r(2600 + 900 * i), 0.05, 1], [r(4100 + 1100 * i), 0.03, 0.6], [r(6600 + 500 * i), 0.02, 0.4]]}
             for i in range(5)]
    out["scare_painting_fall"] = mix("ScarePaintingFall", 1.6, 0.85, [
        latch(0, 0.4, pitch=0.7, seed=531),
        hinge(0.18, 640, 330, 900, grain=1.0, volume=0.35, delay=0.03, seed=532, release=0.05),
        {"synth": "noise", "seconds": 0.2, "cutoff": 500, "to": 2200, "highpass": 200, "volume": 0.2,
         "attack": 0.15, "release": 0.02, "delay": 0.2, "seed": 533},
        wood_knock(0.4, 0.8, pitch=1.5, seconds=0.35, seed=534, burst=0.005),
        wood_knock(0.45, 1.0, pitch=1.2, seconds=0.5, seed=535, burst=0.01),
        {"synth": "noise", "seconds": 0.25, "cutoff": 9000, "highpass": 2500, "volume": 0.4, "attack": 0.001,
         "release": 0.2, "delay": 0.43, "seed": 536},
        *glass,
        wood_knock(0.78, 0.3, pitch=1.9, seconds=0.2, seed=537, burst=0.004)])
    # A big spider skitters: eight hard feet in quick runs, bristles brushing, a hiss.
    legs = []
    for k, (t, d) in enumerate([(0.0, 0.7), (0.95, 0.5)]):   # two runs, eight feet ticking on the boards
        legs += [skitter(d, 30, tone, 0.55, delay=r(t + 0.01 * j), seed=551 + 10 * k + j)
                 for j, tone in enumerate([1900, 2600, 3500, 4700])]
        legs.append(rustle(d, 0.12, delay=t, seed=553 + 10 * k, low=1800, high=7000))
    out["scare_spider"] = mix("ScareSpider", 2.4, 0.89, legs + [
        skitter(0.4, 24, 900, 0.35, delay=0.3, seed=557),
        rustle(0.6, 0.4, delay=1.6, seed=558, low=3000, high=9000, attack=0.08, release=0.4),
        skitter(0.6, 30, 700, 0.3, delay=1.6, seed=559)])
    return out

# Peaks brought down (dB) before a sound is scaled to its volume: a one-shot's strike
# would otherwise set its level and leave its body thin under the beds. By file, else
# by family (a family's loops keep their level: their seams stay as they were
# joined). The sting is the densest, so it stays the loudest thing a run can play.
LIMITS = {"house_ghost_sighted": 12, "house_ghost_sighted_far": 5, "house_heartbeat": 9, "play_door_unlocked": 8, "play_pick_teddy": 2, "play_start_door": 4,
          "scen1_machine_gun": 4, "scare_door_slam": 3, "play_drawer_open": 9, "scare_baby_laugh": 3, "scen1_wardrobe_close": 8, "scare_creak_1": 8,
          "scare_painting_fall": 8, "scare_light_switch": 8, "scare_cockroaches": 9}
FAMILY_LIMITS = [("play_", 6), ("scare_", 5), ("scen1_", 5), ("step_", 4)]


def limited(file, description):
    db = LIMITS.get(file)
    if db is None and "loop" not in description:
        db = next((db for prefix, db in FAMILY_LIMITS if file.startswith(prefix)), None)
    return dict(description, limit=db) if db else description


def main():
    sounds = {}
    for part in (doors(), pickups(), footsteps(), ghost(), beds(), scen2_cameos(), scen1(), scares()):
        sounds.update(part)
    sounds = {file: limited(file, d) for file, d in sounds.items()}
    for file, description in sorted(sounds.items()):
        with open(os.path.join(OUT, file + ".json"), "w") as f:
            f.write(json.dumps(description, separators=(", ", ": ")) + "\n")
    print(f"wrote {len(sounds)} sounds to {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    main()
