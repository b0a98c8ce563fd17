#!/usr/bin/env python3
"""Kills the real game with SIGKILL at random moments while it plays and saves.

Every cycle starts the game on one data folder (endless play or a level, with
random hops and turns), lets it run for a random time and kills it. After each
kill the store must open, pass SQLite's integrity check, and no saved counter
may have gone backwards: a failed check is "torn", a counter below what an
earlier cycle saw is "lost". A store the game moved aside as corrupt is torn.

    tools/killharness/kill_harness.py --game build/native/game/trinklets-hop --cycles 1000

Exit status 0 when every cycle is clean, 1 when any is torn or lost, 2 on a
harness problem (the game would not start, say).
"""

import argparse
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

# Saved values that only ever grow while a player plays.
COUNTERS = [
    "LevelsComplete", "HighestEndlessScore", "GiftCollectedTotal", "StepsTakenTotal", "FallInWaterTotal",
    "StepsTakenBackwardsTotal", "HitShoppingCartTotal", "RideLogTotal", "EndlessScoreTotal",
]


def input_script(rng, frames):
    """Random play: mostly hops forward, some turns, from the moment play can start."""
    lines = ["130 start"]
    frame = 140
    while frame < frames:
        frame += rng.randint(6, 20)
        roll = rng.random()
        if roll < 0.7:
            lines.append(f"{frame} tap")
        else:
            lines.append(f"{frame} swipe {rng.choice(['left', 'right', 'up'])}")
    return "\n".join(lines) + "\n"


def read_store(path):
    """(problem or None, counters) for the store the game left behind."""
    if not os.path.exists(path):
        return None, {}
    try:
        db = sqlite3.connect(path, timeout=5)
        try:
            check = db.execute("PRAGMA integrity_check").fetchall()
            if check != [("ok",)]:
                return f"integrity_check: {check[:3]}", {}
            rows = db.execute("SELECT key, value FROM prefs WHERE kind = 'int'").fetchall()
        finally:
            db.close()
    except sqlite3.Error as error:
        return f"cannot read the store: {error}", {}
    return None, {key: value for key, value in rows if key in COUNTERS}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True, help="the game binary")
    parser.add_argument("--content-dir", help="the content folder (default: the game finds its own)")
    parser.add_argument("--cycles", type=int, default=20)
    parser.add_argument("--seed", type=int, default=None, help="seed of the harness's own choices")
    parser.add_argument("--max-seconds", type=float, default=1.2, help="longest a cycle runs before its kill")
    parser.add_argument("--data-dir", help="the data folder to use (default: a fresh temporary one)")
    args = parser.parse_args()

    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    scratch = tempfile.TemporaryDirectory(prefix="th-kill-")
    data = args.data_dir or os.path.join(scratch.name, "data")
    os.makedirs(data, exist_ok=True)
    store = os.path.join(data, "prefs.sqlite")
    script = os.path.join(scratch.name, "input.txt")

    highest = {}
    torn = lost = killed = ended = 0
    for cycle in range(args.cycles):
        frames = rng.randint(300, 20000)
        with open(script, "w") as out:
            out.write(input_script(rng, frames))
        command = [args.game, "--headless", "--frames", str(frames), "--data-dir", data, "--input", script,
                   "--seed", str(rng.randrange(1 << 20))]
        if rng.random() < 0.7:
            command.append("--endless")
        else:
            command += ["--level", str(rng.randint(0, 3))]
        if args.content_dir:
            command += ["--content-dir", args.content_dir]
        try:
            game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        except OSError as error:
            print(f"cycle {cycle}: cannot start the game: {error}", file=sys.stderr)
            return 2
        time.sleep(rng.uniform(0.0, args.max_seconds))
        if game.poll() is None:
            game.send_signal(signal.SIGKILL)
            killed += 1
        _, errors = game.communicate()
        if game.returncode not in (0, -signal.SIGKILL):
            print(f"cycle {cycle}: the game ended with status {game.returncode}:\n{errors.decode(errors='replace')}",
                  file=sys.stderr)
            return 2
        if game.returncode == 0:
            ended += 1

        problem, counters = read_store(store)
        aside = [name for name in os.listdir(data) if ".corrupt-" in name]
        if aside and not problem:
            problem = f"the game moved the store aside: {aside}"
        if problem:
            torn += 1
            print(f"cycle {cycle}: TORN: {problem}", file=sys.stderr)
            break
        for key, value in counters.items():
            if value < highest.get(key, 0):
                lost += 1
                print(f"cycle {cycle}: LOST: {key} went from {highest[key]} to {value}", file=sys.stderr)
            highest[key] = max(value, highest.get(key, 0))

    print(f"kill harness: {args.cycles} cycles (seed {seed}), {killed} killed, {ended} ended by themselves; "
          f"torn {torn}, lost {lost}; counters reached {highest}")
    return 1 if torn or lost else 0


if __name__ == "__main__":
    sys.exit(main())
