#!/usr/bin/env python3
"""Endless play with random input for a given time, sampling the game's memory.

One headless run of the game (use the sanitizer build to catch errors on the
way: build/sanitize/game/trinklets-hop) plays endless mode on random hops and
turns, and presses "again" at each game over, until --seconds have passed.
The resident memory (VmRSS) is sampled every --every seconds and printed; the
run ends with the memory at the start (the first sample once the game has
loaded), the settled size (the median of the last third of the samples), the
memory at the end and the peak.

The input script covers three times the frames the first short run measured,
within what the game takes in a script (at most 16 MB and frame 100,000,000,
game/run/InputScript.h): for a long run of a fast build the hops are spaced
further apart instead of running out.

    tools/soak/soak.py --game build/sanitize/game/trinklets-hop --seconds 3600

Exit status 0 when the game was still running at the end (it is then stopped),
1 when it ended or died on its own before (its last output is shown).
"""

import argparse
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

# Where the game-over panel's "again" button is drawn in the default 1280x720 window.
AGAIN = (640, 143)

# What the game takes in an input script (InputScript::MAX_BYTES, MAX_FRAME), and what the soak
# aims for, with room to spare.
GAME_BYTES = 16 << 20
GAME_FRAME = 100_000_000
SCRIPT_BYTES = 15 << 20
SCRIPT_FRAMES = 99_000_000
# Bytes a scripted frame takes at the closest spacing (a line of 12 to 20 bytes every 25 frames).
BYTES_PER_FRAME = 0.75
# Samples before this many seconds are the game loading, not its memory.
LOADED = 10


def rss_kib(pid):
    """(VmRSS, VmHWM) in KiB, or None once the process is gone."""
    try:
        with open(f"/proc/{pid}/status") as status:
            fields = dict(line.split(":", 1) for line in status if ":" in line)
        return int(fields["VmRSS"].split()[0]), int(fields["VmHWM"].split()[0])
    except (OSError, KeyError, ValueError):
        return None


def frames_per_second(game, data, content):
    """How fast this build plays, from a short run."""
    command = [game, "--headless", "--endless", "--frames", "3000", "--data-dir", data]
    if content:
        command += ["--content-dir", content]
    started = time.monotonic()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return 3000 / max(time.monotonic() - started, 0.01)


def write_script(path, rng, frames, spacing=1):
    """Hops and turns every 10 to 40 frames (times spacing), an "again" every 40th; returns the last frame."""
    with open(path, "w") as out:
        out.write("130 start\n")
        frame = 140
        events = 0
        while frame < frames:
            frame += int(rng.randint(10, 40) * spacing)
            events += 1
            if events % 40 == 0:
                # Again at a game over (elsewhere the touch is one more hop), then the goal panel's start.
                out.write(f"{frame} touch begin {AGAIN[0]} {AGAIN[1]}\n{frame + 2} touch end {AGAIN[0]} {AGAIN[1]}\n"
                          f"{frame + 90} start\n")
                frame += 90
            elif rng.random() < 0.6:
                out.write(f"{frame} tap\n")
            else:
                out.write(f"{frame} swipe {rng.choice(['left', 'right', 'up', 'down'])}\n")
    return frame + 90


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    return ordered[middle] if len(ordered) % 2 else (ordered[middle - 1] + ordered[middle]) / 2


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--seconds", type=float, default=600)
    parser.add_argument("--every", type=float, default=10, help="seconds between memory samples")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--content-dir")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    scratch = tempfile.TemporaryDirectory(prefix="th-soak-")
    data = os.path.join(scratch.name, "data")
    # A first short run makes this a returning player (no first-launch prompt over play).
    rate = frames_per_second(args.game, data, args.content_dir)
    frames = int(rate * args.seconds * 3) + 10000
    if frames > SCRIPT_FRAMES:
        frames = SCRIPT_FRAMES
        print(f"soak: a script ends at frame {SCRIPT_FRAMES}: about {SCRIPT_FRAMES / rate:.0f} s at this speed",
              file=sys.stderr)
    spacing = max(1.0, frames * BYTES_PER_FRAME / SCRIPT_BYTES)
    script = os.path.join(scratch.name, "input.txt")
    last = write_script(script, rng, frames, spacing)
    size = os.path.getsize(script)
    if size > GAME_BYTES or last > GAME_FRAME:
        print(f"soak: the input script came out at {size} bytes up to frame {last}, more than the game takes",
              file=sys.stderr)
        return 2
    log = open(os.path.join(scratch.name, "game.log"), "w+")
    command = [args.game, "--headless", "--endless", "--frames", str(frames), "--data-dir", data, "--input", script,
               "--seed", str(args.seed)]
    if args.content_dir:
        command += ["--content-dir", args.content_dir]
    print(f"soak: {args.seconds:.0f} s of endless play, about {rate:.0f} frames a second, {frames} frames scripted "
          f"({size / 1e6:.1f} MB of input, a hop every {25 * spacing:.0f} frames on average)", flush=True)
    game = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT)
    started = time.monotonic()
    samples = []
    while True:
        elapsed = time.monotonic() - started
        memory = rss_kib(game.pid)
        if game.poll() is not None or memory is None:
            break
        samples.append((elapsed, memory[0]))
        print(f"soak: {elapsed:7.0f} s  rss {memory[0] / 1024:7.1f} MB  peak {memory[1] / 1024:7.1f} MB", flush=True)
        if elapsed >= args.seconds:
            break
        time.sleep(min(args.every, max(args.seconds - elapsed, 0.1)))

    survived = game.poll() is None
    if survived:
        game.send_signal(signal.SIGTERM)
        try:
            game.wait(timeout=30)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
    loaded = [sample for sample in samples if sample[0] >= LOADED] or samples
    if loaded:
        first, last = loaded[0], loaded[-1]
        settled = median([rss for _, rss in loaded[len(loaded) * 2 // 3:]])
        peak = max(rss for _, rss in samples)
        print(f"soak: memory at start {first[1] / 1024:.1f} MB ({first[0]:.0f} s), settled {settled / 1024:.1f} MB, "
              f"at end {last[1] / 1024:.1f} MB ({last[0]:.0f} s), peak {peak / 1024:.1f} MB")
    if not survived:
        log.seek(0)
        tail = log.read()[-4000:]
        print(f"soak: the game ended on its own (status {game.returncode}) after "
              f"{time.monotonic() - started:.0f} s:\n{tail}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
