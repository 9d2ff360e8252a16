#!/usr/bin/env python3
# Part of Tarnwick, under the MIT licence (see LICENSE).
"""Finds the tones in raw audio and checks that one of them is the expected
beep.

The audio is what the game's audio callback made: 32-bit float samples of
this machine's byte order, one channel. A tone is a run of periods of steady
length (the upward passes through a small level band, so the low-passed edges
and the decay into silence count no extra passes); its pitch is the periods
it holds over the time they take.

  tone_check.py RAW RATE HZ HZ_TOLERANCE MS_LOW MS_HIGH
      passes when exactly one tone lies within HZ_TOLERANCE of HZ, and it
      lasts between MS_LOW and MS_HIGH milliseconds; prints every tone found
"""
import array
import sys

LEVEL = 0.05  # the square wave's level is 0.2; silence decays below this
STEADY = 0.02  # periods within 2 % of each other belong to one tone
SHORTEST_TONE_MS = 20


def upward_passes(samples):
    passes, side = [], 0
    for i, v in enumerate(samples):
        if v > LEVEL:
            if side < 0:
                passes.append(i)
            side = 1
        elif v < -LEVEL:
            side = -1
    return passes


def tones(passes, rate):
    """(frequency in Hz, duration in ms, start in ms) of every steady run."""
    periods = [b - a for a, b in zip(passes, passes[1:])]
    found, first = [], 0
    while first < len(periods):
        last = first + 1
        while last < len(periods) and abs(periods[last] - periods[first]) <= STEADY * periods[first]:
            last += 1
        count = last - first  # whole periods in the run
        span = passes[last] - passes[first]
        ms = 1000.0 * span / rate
        if count >= 2 and ms >= SHORTEST_TONE_MS:
            found.append((rate * count / span, ms, 1000.0 * passes[first] / rate))
        first = last
    return found


def main(argv):
    if len(argv) != 6:
        print(__doc__)
        return 2
    path, rate = argv[0], int(argv[1])
    hz, hz_tol, ms_low, ms_high = map(float, argv[2:])
    samples = array.array("f")
    with open(path, "rb") as f:
        samples.frombytes(f.read())
    found = tones(upward_passes(samples), rate)
    for f_hz, f_ms, at in found:
        print(f"  tone {f_hz:8.2f} Hz for {f_ms:6.1f} ms at {at / 1000:7.3f} s")
    beeps = [t for t in found if abs(t[0] - hz) <= hz_tol]
    if len(beeps) != 1:
        print(f"{len(beeps)} tones at {hz:g} Hz in {len(samples) / rate:.2f} s of audio; want one")
        return 1
    f_hz, f_ms, _ = beeps[0]
    if not ms_low <= f_ms <= ms_high:
        print(f"the {f_hz:.2f} Hz tone lasts {f_ms:.1f} ms, not {ms_low:g}..{ms_high:g} ms")
        return 1
    print(f"the beep: {f_hz:.2f} Hz for {f_ms:.1f} ms (wanted {hz:g} Hz for {ms_low:g}..{ms_high:g} ms)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
