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
    out["play_drawer_open"] = mix("PlayDrawerOpen", 0.7, 0.7, [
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
    out["play_pick_key"] = mix("PlayPickKey", 0.6, 0.8, [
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
    ("step_wood", "StepWood", 8, 150, 1600, 0.6, False),
    ("step_carpet", "StepCarpet", 6, 110, 500, 0.45, False),
    ("step_concrete", "StepConcrete", 6, 320, 3500, 0.55, False),
    ("step_stairs", "StepStairs", 7, 130, 1400, 0.65, True),
]


def footsteps():
    rng = random.Random(1207)
    out = {}
    for prefix, name, count, board, cutoff, level, creaks in FLOORS:
        for i in range(1, count + 1):
            pitch = 2 ** (rng.uniform(-1.5, 1.5) / 12)  # +-1.5 semitones
            gain = level * 10 ** (rng.uniform(-3, 1.5) / 20)  # -3..+1.5 dB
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
    out["play_screen_sound"] = mix("PlayScreenSound", 6, 0.5, [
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
    out["house_ambience"] = mix("HouseAmbience", 8, 0.5, [
        steady("drone", 9, 0.45, frequency=41.25, wobble=0.25),
        steady("drone", 9, 0.12, frequency=165, wobble=0.125),
        # wind through the house: a breathy band that phones play
        steady("noise", 9, 0.35, cutoff=1400, highpass=250, seed=101),
        steady("tone", 9, 0.025, wave="sine", frequency=2250, vibrato=0.15, vibratoRate=0.25),
        # the house settling, wrapped round the loop point
        {"synth": "creak", "seconds": 1.5, "frequency": 14, "to": 5, "tone": 520, "volume": 0.3, "delay": 4.5},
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


def main():
    sounds = {}
    for part in (doors(), pickups(), footsteps(), ghost(), beds(), scen2_cameos(), scen1()):
        sounds.update(part)
    for file, description in sorted(sounds.items()):
        with open(os.path.join(OUT, file + ".json"), "w") as f:
            f.write(json.dumps(description, separators=(", ", ": ")) + "\n")
    print(f"wrote {len(sounds)} sounds to {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    main()
