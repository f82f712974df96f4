#!/usr/bin/python3
"""Composes the game's music and its melodic effects, renders them and levels every clip.

An authoring step, not part of the build or the tests: run it after changing a sound and
commit what it writes (the .mid sources in midi/, the .ogg files here and in cues/).

    python3 assets/audio/make-audio.py           # makes everything
    python3 assets/audio/make-audio.py --check   # prints the loudness table and the loop's join

Needs (Debian): fluidsynth, fluid-soundfont-gm (FluidR3_GM.sf2) and sox. Only the standard
library of Python: the MIDI files are written by the small writer below.

What it makes:
- mainTheme: the music, 64 bars at 84 beats a minute (about three minutes) in D major, a loop.
- completeProject: the fanfare of a finished project; cues/worldMap: a short travel motif for
  the world map (not yet a clip of the game's set; the code can pick it up from cues/).
- the melodic effects (EFFECTS below) on General MIDI instruments.
The other effects are synthesised from tones and noise by make-sounds.sh, which this script
runs; every clip, from either source, then goes through one levelling step (LEVELS below).
"""

import math
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
MIDI_DIR = os.path.join(HERE, "midi")
CUES_DIR = os.path.join(HERE, "cues")
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
PPQ = 480

# ---------------------------------------------------------------------------------------
# MIDI: a format-0 file from a list of timed events.


class Song:
    def __init__(self, bpm):
        self.bpm = bpm
        self.events = []  # (tick, order, bytes): order puts set-up before note-offs before note-ons

    def tick(self, beat):
        return int(round(beat * PPQ))

    def program(self, ch, beat, prog, volume=100, pan=64, reverb=50, chorus=10):
        t = self.tick(beat)
        self.events.append((t, 0, bytes([0xC0 | ch, prog])))
        for cc, v in ((7, volume), (10, pan), (91, reverb), (93, chorus)):
            self.events.append((t, 0, bytes([0xB0 | ch, cc, v])))

    def note(self, ch, beat, beats, pitch, vel):
        vel = max(1, min(127, int(vel)))
        self.events.append((self.tick(beat), 2, bytes([0x90 | ch, pitch, vel])))
        self.events.append((self.tick(beat + beats), 1, bytes([0x80 | ch, pitch, 0])))

    def write(self, path, end_beat):
        def var(n):
            out = [n & 0x7F]
            n >>= 7
            while n:
                out.append(0x80 | (n & 0x7F))
                n >>= 7
            return bytes(reversed(out))

        tempo = int(round(60_000_000 / self.bpm))
        body = b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big")
        body += b"\x00\xff\x58\x04\x04\x02\x18\x08"
        # A harmless controller at the very end keeps the player (and so the render) running
        # until the last reverb has died away.
        end = self.tick(end_beat)
        events = sorted(self.events + [(end, 3, bytes([0xBF, 110, 0]))], key=lambda e: e[:2])
        now = 0
        for t, _, data in events:
            body += var(t - now) + data
            now = t
        body += b"\x00\xff\x2f\x00"
        with open(path, "wb") as f:
            f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, PPQ))
            f.write(b"MTrk" + struct.pack(">I", len(body)) + body)


# ---------------------------------------------------------------------------------------
# Harmony and melody in D major. Scale degrees count from 1 (D); ' raises an octave, ,
# lowers one.

TONIC = 62  # D4
SCALE = [0, 2, 4, 5, 7, 9, 11]


def degree(d):
    return TONIC + 12 * ((d - 1) // 7) + SCALE[(d - 1) % 7]


CHORDS = {
    "I": (1, 3, 5), "ii": (2, 4, 6), "iii": (3, 5, 7), "IV": (4, 6, 8),
    "V": (5, 7, 9), "vi": (6, 8, 10), "Vsus": (5, 8, 9), "Iadd9": (1, 3, 5, 9),
    "IVadd9": (4, 6, 8, 12),
}


def chord_pcs(name):
    return [degree(d) % 12 for d in CHORDS[name]]


def place(pcs, low):
    """Each pitch class in the octave from low upwards: close voicing that moves little."""
    return sorted(low + (pc - low) % 12 for pc in pcs)


def melody(text):
    """'3:1.5 4:.5 5 r:2' -> [(pitch or None, beats)]: degree:beats, 1 beat when left out."""
    out = []
    for tok in text.split():
        m = re.fullmatch(r"(r|\d+)('*)(,*)(?::([\d.]+))?", tok)
        d, up, down, beats = m.groups()
        beats = float(beats) if beats else 1.0
        if d == "r":
            out.append((None, beats))
        else:
            out.append((degree(int(d)) + 12 * len(up) - 12 * len(down), beats))
    return out


# Instruments (General MIDI programs, counted from 0).
PIANO, CELESTA, GLOCK, VIBES, MARIMBA, HARP = 0, 8, 9, 11, 12, 46
STRINGS, SLOW_STRINGS, CHOIR, HORN = 48, 49, 52, 60
OBOE, CLARINET, FLUTE, KALIMBA = 68, 71, 73, 108
BASS, WARM_PAD = 32, 89
SHAKER = 82  # percussion key on channel 10

# The theme's material. Each phrase is eight bars, one chord a bar ("X|Y": half a bar each).
INTRO = ["I", "IVadd9", "vi", "V", "I", "IVadd9", "ii", "Vsus|V"]
VERSE = ["I", "V", "vi", "IV", "I", "V", "IV", "V"]
CHORUS = ["vi", "IV", "I", "V", "vi", "IV", "ii", "V"]
BRIDGE = ["vi", "iii", "IV", "I", "vi", "iii", "ii", "Vsus|V"]

VERSE_TUNE = melody(
    "3:1.5 4:.5 5 3 | 2:1.5 3:.5 2 7, | 1 3 6:1.5 5:.5 | 4:2 3 2 |"
    " 3:1.5 4:.5 5 1' | 7:1.5 6:.5 5:2 | 6 5 4 3 | 2:3 r".replace("|", ""))
CHORUS_TUNE = melody(
    "6 1' 7 6 | 5:2 4 5 | 3:1.5 5:.5 1':2 | 7:2 5:2 |"
    " 6 1' 2':1.5 1':.5 | 2' 1' 7:2 | 6:1.5 5:.5 4 6 | 5:3 r".replace("|", ""))
BRIDGE_TUNE = melody(
    "3':2 2' 1' | 7:2 5:2 | 6 5 4 6 | 5:3 r | 3':1.5 4':.5 3' 2' | 1':2 7:2 |"
    " 6:2 2':2 | 2' 1' 7:2".replace("|", ""))


class Theme:
    """Writes the parts of the theme bar by bar."""

    MEL, DOUBLE, ARP, PAD, SOFT, BASS_CH, COUNTER, DRUMS = 0, 1, 2, 3, 4, 5, 6, 9

    def __init__(self, song, seed):
        self.s = song
        self.rnd = random.Random(seed)

    def vel(self, v):
        return v + self.rnd.randint(-5, 5)

    def halves(self, bar, chords):
        name = chords[bar % 8]
        parts = name.split("|")
        return [(p, 4 / len(parts), i * 4 / len(parts)) for i, p in enumerate(parts)]

    def tune(self, ch, start, tune, vel, shift=0, legato=0.95):
        b = start
        for pitch, beats in tune:
            if pitch is not None:
                self.s.note(ch, b, beats * legato, pitch + shift, self.vel(vel))
            b += beats

    def pad(self, ch, start, chords, vel, low=57):
        """Sustained chords; a tone shared by two chords is held, not struck again, so the
        strings swell only where the harmony moves."""
        held = {}  # pitch: the beat it began
        for bar in range(8):
            for name, beats, off in self.halves(bar, chords):
                now = start + bar * 4 + off
                tones = place(chord_pcs(name), low)
                for p in [p for p in held if p not in tones]:
                    self.s.note(ch, held[p], now - held.pop(p), p, self.vel(vel))
                for p in tones:
                    held.setdefault(p, now)
        for p, began in held.items():
            self.s.note(ch, began, start + 32 - began, p, self.vel(vel))

    def bass(self, start, chords, vel, walking=True, first=0):
        for bar in range(first, 8):
            for name, beats, off in self.halves(bar, chords):
                root = place([chord_pcs(name)[0]], 38)[0]
                b = start + bar * 4 + off
                if walking and beats == 4:
                    self.s.note(self.BASS_CH, b, 2.4, root, self.vel(vel))
                    self.s.note(self.BASS_CH, b + 2.5, 1.4, root + 7, self.vel(vel - 12))
                else:
                    self.s.note(self.BASS_CH, b, beats * 0.95, root, self.vel(vel))

    def arps(self, ch, start, chords, vel, step=0.5, pattern=(0, 1, 2, 3, 2, 1, 2, 1)):
        for bar in range(8):
            for name, beats, off in self.halves(bar, chords):
                tones = place(chord_pcs(name), 62)
                tones = [place([chord_pcs(name)[0]], 50)[0]] + tones
                n = int(beats / step)
                for k in range(n):
                    p = tones[pattern[k % len(pattern)] % len(tones)]
                    accent = 8 if k % 4 == 0 else 0
                    self.s.note(ch, start + bar * 4 + off + k * step, step * 1.8, p,
                                self.vel(vel + accent))

    def shaker(self, start, vel):
        for k in range(64):
            self.s.note(self.DRUMS, start + k * 0.5, 0.25, SHAKER,
                        self.vel(vel + (10 if k % 2 else 0)))

    def counter(self, ch, start, chords, vel):
        """Long notes on the third of each chord an octave up, the quiet line under a tune."""
        for bar in range(8):
            name, _, _ = self.halves(bar, chords)[0]
            p = place([chord_pcs(name)[1]], 66)[0]
            self.s.note(ch, start + bar * 4, 3.9, p, self.vel(vel))


def compose_theme(song):
    t = Theme(song, seed=7)
    s = song
    s.program(t.PAD, 0, SLOW_STRINGS, volume=92, pan=50, reverb=80)
    s.program(t.SOFT, 0, WARM_PAD, volume=70, pan=78, reverb=70, chorus=40)
    s.program(t.BASS_CH, 0, BASS, volume=96, pan=64, reverb=30)
    s.program(t.ARP, 0, HARP, volume=92, pan=40, reverb=70)
    s.program(t.DOUBLE, 0, CELESTA, volume=62, pan=88, reverb=80)
    s.program(t.COUNTER, 0, CLARINET, volume=70, pan=90, reverb=60)
    s.program(t.DRUMS, 0, 0, volume=48, pan=70, reverb=40)

    def section(n):
        return n * 32  # eight bars of four beats

    # 1: intro, harp and strings.
    a = section(0)
    t.pad(t.PAD, a, INTRO, 58)
    t.pad(t.SOFT, a, INTRO, 50, low=50)
    t.arps(t.ARP, a, INTRO, 56)
    t.bass(a, INTRO, 62, walking=False, first=4)  # enters halfway
    # 2: the tune on the flute, piano under it.
    a = section(1)
    s.program(t.MEL, a, FLUTE, volume=104, pan=64, reverb=60)
    s.program(t.ARP, a, PIANO, volume=86, pan=44, reverb=55)
    t.tune(t.MEL, a, VERSE_TUNE, 84, shift=12)
    t.pad(t.PAD, a, VERSE, 54)
    t.arps(t.ARP, a, VERSE, 52)
    t.bass(a, VERSE, 70)
    # 3: the chorus, shaker joins.
    a = section(2)
    t.tune(t.MEL, a, CHORUS_TUNE, 90, shift=12)
    t.pad(t.PAD, a, CHORUS, 62)
    t.pad(t.SOFT, a, CHORUS, 44, low=50)
    t.arps(t.ARP, a, CHORUS, 56)
    t.bass(a, CHORUS, 74)
    t.shaker(a, 38)
    # 4: the tune again on the oboe, the clarinet holding thirds, harp under both.
    a = section(3)
    s.program(t.MEL, a, OBOE, volume=96, pan=60, reverb=60)
    s.program(t.ARP, a, HARP, volume=92, pan=40, reverb=70)
    t.tune(t.MEL, a, VERSE_TUNE, 82, shift=12)
    t.counter(t.COUNTER, a, VERSE, 60)
    t.pad(t.PAD, a, VERSE, 56)
    t.arps(t.ARP, a, VERSE, 56)
    t.bass(a, VERSE, 72)
    t.shaker(a, 34)
    # 5: the bridge, a horn in the middle register, piano in quarters.
    a = section(4)
    s.program(t.MEL, a, HORN, volume=92, pan=56, reverb=70)
    s.program(t.ARP, a, PIANO, volume=80, pan=44, reverb=60)
    t.tune(t.MEL, a, BRIDGE_TUNE, 80, shift=-12)
    t.pad(t.PAD, a, BRIDGE, 60)
    t.pad(t.SOFT, a, BRIDGE, 48, low=50)
    t.arps(t.ARP, a, BRIDGE, 50, step=1.0, pattern=(0, 2, 3, 1))
    t.bass(a, BRIDGE, 68, walking=False)
    # 6: the chorus at its fullest, flute doubled by the celesta.
    a = section(5)
    s.program(t.MEL, a, FLUTE, volume=104, pan=64, reverb=60)
    t.tune(t.MEL, a, CHORUS_TUNE, 94, shift=12)
    t.tune(t.DOUBLE, a, CHORUS_TUNE, 70, shift=12)
    t.pad(t.PAD, a, CHORUS, 66)
    t.pad(t.SOFT, a, CHORUS, 48, low=50)
    t.arps(t.ARP, a, CHORUS, 58)
    t.bass(a, CHORUS, 78)
    t.shaker(a, 42)
    # 7: the tune on the clarinet, lighter.
    a = section(6)
    s.program(t.MEL, a, CLARINET, volume=96, pan=60, reverb=60)
    s.program(t.ARP, a, HARP, volume=92, pan=40, reverb=70)
    t.tune(t.MEL, a, VERSE_TUNE, 80, shift=12)
    t.pad(t.PAD, a, VERSE, 52)
    t.arps(t.ARP, a, VERSE, 54)
    t.bass(a, VERSE, 66)
    # 8: the intro again; its last bar (Vsus, V) leads into the first.
    a = section(7)
    t.pad(t.PAD, a, INTRO, 56)
    t.pad(t.SOFT, a, INTRO, 50, low=50)
    t.arps(t.ARP, a, INTRO, 54)
    t.tune(t.DOUBLE, a + 16, melody("3:1.5 4:.5 5:2 r:4 2:1.5 3:.5 2:2 r:4"), 56, shift=12)
    t.bass(a, INTRO, 60, walking=False)
    return section(8)


def compose_complete(song):
    """A bright fanfare: the tune's rising figure over I, IV, V, landing on a held I."""
    s = song
    s.program(0, 0, HORN, volume=100, pan=58, reverb=70)
    s.program(1, 0, STRINGS, volume=96, pan=44, reverb=80)
    s.program(2, 0, GLOCK, volume=84, pan=84, reverb=80)
    s.program(3, 0, FLUTE, volume=96, pan=70, reverb=60)
    s.program(4, 0, BASS, volume=92, reverb=40)
    tune = melody("5,:.5 1:.5 3:.5 5:1.5 6:.5 5:.5 4:.5 2:.5 1:4")
    b = 0
    for pitch, beats in tune:
        if pitch is not None:
            s.note(0, b, beats * 0.95, pitch, 96)
            s.note(3, b, beats * 0.95, pitch + 12, 84)
        b += beats
    for name, start, beats in (("I", 0, 3), ("IV", 3, 1), ("V", 4, 1), ("I", 5, 4)):
        for p in place(chord_pcs(name), 55):
            s.note(1, start, beats, p, 80)
        s.note(4, start, beats, place([chord_pcs(name)[0]], 38)[0], 90)
    for k, d in enumerate((8, 10, 12, 15)):
        s.note(2, 5 + k * 0.25, 1.5, degree(d), 80 - k * 4)
    return 9 + 3  # a beat and more for the rings


def compose_world_map(song):
    """The tune's opening on the harp after a rising run: setting off to a new country."""
    s = song
    s.program(0, 0, HARP, volume=100, pan=50, reverb=80)
    s.program(1, 0, FLUTE, volume=96, pan=66, reverb=70)
    s.program(2, 0, SLOW_STRINGS, volume=88, pan=64, reverb=80)
    s.program(3, 0, BASS, volume=88, reverb=40)
    for k in range(8):
        s.note(0, k * 0.125, 1.2, degree(1 + k) - 12, 70 + k * 3)
    tune = melody("3:1.5 4:.5 5 1' 6:1.5 5:.5 4 2 3:4")
    b = 1
    for pitch, beats in tune:
        if pitch is not None:
            s.note(1, b, beats * 0.95, pitch, 86)
            s.note(0, b, 1.5, pitch, 60)
        b += beats
    for name, start, beats in (("I", 0, 5), ("IV", 5, 2), ("V", 7, 2), ("I", 9, 4)):
        for p in place(chord_pcs(name), 55):
            s.note(2, start, beats, p, 60)
        s.note(3, start, beats, place([chord_pcs(name)[0]], 38)[0], 76)
    return 13 + 2


def effect(*layers):
    """A short effect at 120 beats a minute (a beat is half a second): layers of
    (instrument, [(beat, beats, pitch, velocity)]), one channel each."""
    def make(song):
        for ch, (prog, notes) in enumerate(layers):
            song.program(ch, 0, prog, volume=110, reverb=30, chorus=0)
            for beat, beats, pitch, vel in notes:
                song.note(ch, beat, beats, pitch, vel)
        return max(b + d for _, notes in layers for b, d, _, _ in notes) + 2
    return make


def run_of(pitches, step, beats, vel, fall=0):
    """Notes one after another, step beats apart, each velocity fall softer than the last."""
    return [(k * step, beats, p, vel - k * fall) for k, p in enumerate(pitches)]


BELLS = run_of((86, 90, 93), 0.14, 0.8, 100)
BELLS_HIGH = run_of((86, 90, 93, 98), 0.16, 1.2, 100) + [(1.0, 1.2, 98, 50)]
COINS = run_of((93, 98, 93, 98), 0.09, 0.5, 96, fall=4)
SPARKLE = run_of((86, 90, 93, 98, 102), 0.07, 0.9, 92, fall=6)
SWEEP = run_of((74, 76, 78, 79, 81, 83, 85, 86, 88, 90), 0.05, 0.6, 80)
RUN = run_of((74, 78, 81, 86, 90, 93, 98), 0.08, 1.0, 88)

# All in D major, like the music. A light, wooden click for every button and a drier one for
# tabs; a soft pluck for taps; a harp lifting for an overlay and settling as it goes; bell
# arpeggios rising for milestones; a glockenspiel chime for unlocks under a string swell;
# coins chinking for collecting, brighter sparkles for gems; a harp sweep for abilities;
# coins into a chime for a purchase; a sparkling run for a reward.
EFFECTS = {
    "buttonHit": (effect((MARIMBA, [(0, 0.1, 81, 96), (0, 0.1, 88, 50)])), 0.16),
    "tabChange": (effect((MARIMBA, [(0, 0.08, 86, 90)])), 0.12),
    "tapCircle": (effect((KALIMBA, [(0, 0.15, 86, 100)])), 0.2),
    "overlayOpen": (effect((HARP, run_of((81, 86), 0.1, 0.6, 90))), 0.4),
    "overlayClose": (effect((HARP, run_of((86, 81), 0.1, 0.6, 84))), 0.4),
    "tripleBeep": (effect((CELESTA, BELLS), (GLOCK, BELLS)), 0.85),
    "tripleBeepEcho": (effect((CELESTA, BELLS_HIGH), (GLOCK, BELLS_HIGH)), 1.5),
    "unlock": (effect((GLOCK, run_of((81, 86, 90, 93), 0.1, 1.5, 96)),
                      (VIBES, run_of((81, 86, 90, 93), 0.1, 1.5, 96))), 1.5),
    "phaseUnlock": (effect((CHOIR, [(0, 1.4, p, 84) for p in (62, 66, 69, 74)]),
                           (STRINGS, [(0, 1.4, p, 84) for p in (62, 66, 69, 74)])), 1.4),
    "coinBurst": (effect((GLOCK, COINS), (CELESTA, COINS)), 0.7),
    "gemBurst": (effect((CELESTA, SPARKLE), (HARP, SPARKLE)), 0.9),
    "activateAbility": (effect((HARP, SWEEP), (VIBES, [(0.45, 1.0, 90, 80)])), 0.9),
    "shopPurchase": (effect((MARIMBA, run_of((81, 86), 0.08, 0.2, 92)),
                            (VIBES, [(0.2, 1.2, p, 88) for p in (86, 90, 93)])), 0.9),
    "boostRewardGet": (effect((HARP, RUN), (GLOCK, [(0.5, 1.4, 98, 90), (0.5, 1.4, 93, 70)]),
                              (STRINGS, [(0.2, 1.6, p, 70) for p in (62, 69, 74, 78)])), 1.3),
}

# ---------------------------------------------------------------------------------------
# Loudness. Clips are levelled on their loudest 50 ms of RMS, so a short click and
# a long chime with the same figure sound about as loud. The target is the level the player
# hears: the file's level plus the game's volume for the clip (20 log10 of it), in three
# tiers: ticks -26 dB, feedback -22 dB, rewards -18 dB. A file cannot go above -7 dB there
# (peaks stay at -1 dBFS), so the clips the game plays at 0.1 to 0.2 land a little under
# their tier (bells peak some 12 dB above their loudest 50 ms, so they stop short of the
# ceiling); tapCircle, repeated at every tap of the main window, is meant to be the softest.
TICK, FEEDBACK, REWARD = -26, -22, -18
LEVELS = {  # clip: (tier, volume the game plays it at)
    "buttonHit": (TICK, 1), "tabChange": (TICK, 1), "tapCircle": (TICK, 0.1),
    "overlayOpen": (TICK, 1), "overlayClose": (TICK, 1), "photoClick": (TICK, 1),
    "whoosh": (FEEDBACK, 1), "errorBeep": (FEEDBACK, 1), "clickTruck": (FEEDBACK, 1),
    "activateAbility": (FEEDBACK, 0.5), "tripleBeep": (FEEDBACK, 0.2),
    "tripleBeepEcho": (FEEDBACK, 0.2), "helperUpgrade": (FEEDBACK, 1), "truck": (FEEDBACK, 0.2),
    "unlock": (REWARD, 1), "phaseUnlock": (REWARD - 4, 0.4), "coinBurst": (REWARD, 1),
    "gemBurst": (REWARD, 1), "shopPurchase": (REWARD, 1), "boostRewardGet": (REWARD, 1),
    "cheer": (REWARD - 3, 0.5), "cheer2": (REWARD - 3, 0.5), "completeProject": (REWARD, 1),
}
FILE_CEILING = -7.0
PEAK = -1.0
# The music plays at a quarter of full volume: -21 dB RMS in the file is heard at -33 dB on
# average, its loudest moments near -27 dB, under the ticks.
MUSIC_RMS = -21.0


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stats(path):
    out = subprocess.run(["sox", path, "-n", "stats"], check=True, capture_output=True,
                         text=True).stderr
    values = {}
    for line in out.splitlines():
        m = re.match(r"(.+?)\s{2,}(-?[\d.]+|-inf)", line)
        if m:
            values[m.group(1).strip()] = float(m.group(2))
    return values


def render(song_maker, bpm, name, work, tail=0):
    song = Song(bpm)
    end = song_maker(song)
    mid = os.path.join(MIDI_DIR, name + ".mid")
    song.write(mid, end + tail)
    wav = os.path.join(work, name + ".render.wav")
    run("fluidsynth", "-n", "-i", "-q", "-g", "0.6", "-r", str(RATE), "-R", "1", "-C", "1",
        "-O", "float", "-T", "wav", "-F", wav, SOUNDFONT, mid)
    return wav, end * 60 / bpm


def loudness(path):
    """(loudest 50 ms RMS, peak) in dBFS, over the mono mix, windows 10 ms apart."""
    fd, wav = tempfile.mkstemp(suffix=".wav")
    os.close(fd)
    try:
        run("sox", path, "-b", "16", "-c", "1", wav)
        with wave.open(wav) as w:
            rate, n = w.getframerate(), w.getnframes()
            x = struct.unpack(f"<{n}h", w.readframes(n))
    finally:
        os.remove(wav)
    win, hop = rate // 20, rate // 100
    squares = [0]
    for v in x:
        squares.append(squares[-1] + v * v)
    loudest = max(squares[min(i + win, n)] - squares[i] for i in range(0, max(1, n - win + 1), hop))
    peak = max(abs(v) for v in x)

    def db(v):
        return 20 * math.log10(max(v, 1e-9) / 32768)

    return db(math.sqrt(loudest / min(win, n))), db(peak)


def level(src, dst, target, channels, rate, quality):
    """Gain src to the target (loudest 50 ms), or less when its peaks would pass PEAK; encode."""
    rms, peak = loudness(src)
    gain = min(target - rms, PEAK - peak)
    run("sox", src, "-r", str(rate), "-c", str(channels), "-C", str(quality), dst,
        "gain", f"{gain:.2f}")


def theme(work):
    wav, _ = render(compose_theme, 84, "mainTheme", work, tail=8)
    loop = os.path.join(work, "mainTheme.loop.wav")
    # The seamless loop. The render runs the 64 bars and then a few seconds of ring-out
    # (notes still sounding after the last bar, reverb). The loop is exactly the 64 bars, to
    # the sample, and the ring-out is mixed onto its start: when the music wraps, what
    # follows the last sample is what would have followed it anyway, the first bar with the
    # last bar still ringing under it. The last bar (Vsus, V) is written to lead into the
    # first (I), so the join is a cadence, with no gap and no step in the signal (--check
    # compares the last and first 50 ms and the step across the wrap).
    samples = int(round(64 * 4 * 60 / 84 * RATE))
    head, tail = loop + ".head.wav", loop + ".tail.wav"
    run("sox", wav, "-e", "floating-point", head, "trim", "0", f"{samples}s")
    run("sox", wav, "-e", "floating-point", tail, "trim", f"{samples}s")
    run("sox", "-m", "-v", "1", head, "-v", "1", tail, "-e", "floating-point", loop,
        "trim", "0", f"{samples}s")
    gain = min(MUSIC_RMS - stats(loop)["RMS lev dB"], PEAK - stats(loop)["Pk lev dB"])
    out = os.path.join(HERE, "mainTheme.ogg")
    run("sox", loop, "-C", "2.5", out, "gain", f"{gain:.2f}")  # about 96 kbit/s
    return samples


def check():
    """The figures to look at after a run: every clip's loudness, and the theme's join."""
    print(f"{'clip':16} {'secs':>6} {'KB':>6} {'peak':>6} {'RMS':>6} {'loud':>6} "
          f"{'vol':>4} {'heard':>6}")
    rows = [(n, v) for n, (_, v) in LEVELS.items()] + [("cues/worldMap", 1), ("mainTheme", 0.25)]
    for name, volume in rows:
        path = os.path.join(HERE, name + ".ogg")
        s = stats(path)
        loud, peak = loudness(path)
        print(f"{name:16} {s['Length s']:6.2f} {os.path.getsize(path) / 1024:6.1f} "
              f"{peak:6.1f} {s['RMS lev dB']:6.1f} {loud:6.1f} "
              f"{volume:4.2g} {loud + 20 * math.log10(volume):6.1f}")
    # The join: the loop's last 50 ms against its first, and the step across the wrap
    # against the largest step between neighbouring samples around it.
    work = tempfile.mkdtemp()
    try:
        wav = os.path.join(work, "theme.wav")
        run("sox", os.path.join(HERE, "mainTheme.ogg"), "-b", "16", wav)
        with wave.open(wav) as w:
            n, ch = w.getnframes(), w.getnchannels()
            w.setpos(n - 2205)
            last = struct.unpack(f"<{2205 * ch}h", w.readframes(2205))
            w.setpos(0)
            first = struct.unpack(f"<{2205 * ch}h", w.readframes(2205))
        def rms(x):
            return 20 * math.log10(math.sqrt(sum(v * v for v in x) / len(x)) / 32768)
        joined = last + first
        steps = [abs(joined[i] - joined[i - ch]) for i in range(ch, len(joined))]
        wrap = max(abs(first[c] - last[-ch + c]) for c in range(ch))
        print(f"mainTheme: {n} samples; last 50 ms {rms(last):.1f} dB RMS, first 50 ms "
              f"{rms(first):.1f} dB; step across the join {wrap}, largest step within "
              f"50 ms either side {max(steps)}")
    finally:
        shutil.rmtree(work)


def main():
    if sys.argv[1:] == ["--check"]:
        check()
        return
    for tool in ("fluidsynth", "sox"):
        if not shutil.which(tool):
            sys.exit(f"make-audio.py needs {tool}")
    if not os.path.exists(SOUNDFONT):
        sys.exit(f"make-audio.py needs {SOUNDFONT} (Debian package fluid-soundfont-gm)")
    os.makedirs(MIDI_DIR, exist_ok=True)
    os.makedirs(CUES_DIR, exist_ok=True)
    work = tempfile.mkdtemp()
    try:
        # The synthesised effects first, as unlevelled float WAV files.
        run("sh", os.path.join(HERE, "make-sounds.sh"), work)
        for name, (maker, secs) in EFFECTS.items():
            wav, _ = render(maker, 120, name, work)
            run("sox", wav, "-e", "floating-point", os.path.join(work, name + ".wav"),
                "trim", "0", str(secs), "fade", "t", "0.002", str(secs), str(secs * 0.5))
        wav, secs = render(compose_complete, 112, "completeProject", work)
        run("sox", wav, "-e", "floating-point", os.path.join(work, "completeProject.wav"),
            "trim", "0", str(secs), "fade", "t", "0", str(secs), "1.5")
        for name, (tier, volume) in LEVELS.items():
            target = min(tier - 20 * math.log10(volume), FILE_CEILING)
            stereo = name == "completeProject"
            level(os.path.join(work, name + ".wav"), os.path.join(HERE, name + ".ogg"),
                  target, 2 if stereo else 1, RATE if stereo else 22050, 2)
        wav, secs = render(compose_world_map, 96, "worldMap", work)
        trimmed = os.path.join(work, "worldMap.wav")
        run("sox", wav, "-e", "floating-point", trimmed,
            "trim", "0", str(secs), "fade", "t", "0", str(secs), "2")
        level(trimmed, os.path.join(CUES_DIR, "worldMap.ogg"), REWARD, 2, RATE, 2)
        samples = theme(work)
        print(f"mainTheme: {samples} samples a loop")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
