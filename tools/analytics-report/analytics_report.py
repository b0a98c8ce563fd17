#!/usr/bin/env python3
"""Per-level table from the game's analytics log.

    analytics_report.py [--service engine|flurry] FILE...

FILE is analytics.jsonl (and, to include older events, analytics.1.jsonl and
analytics.2.jsonl) from the game's data folder. For each level: attempts (level
starts), losses by cause, wins, perfect wins and the median step count of the
wins. Lines that are not JSON are counted and skipped."""

import argparse
import json
import statistics
import sys
from collections import Counter, defaultdict


def level_sort_key(name):
    digits = "".join(c for c in name if c.isdigit())
    return (int(digits) if digits else 1 << 30, name)


def collect(lines, service):
    levels = defaultdict(lambda: {"attempts": 0, "losses": Counter(), "wins": 0, "perfect": 0, "steps": []})
    bad = 0
    for line in lines:
        line = line.strip()
        if not line:
            continue
        try:
            event = json.loads(line)
        except json.JSONDecodeError:
            bad += 1
            continue
        if not isinstance(event, dict) or event.get("service") != service:
            continue
        params = event.get("params") or {}
        name = params.get("level_name")
        if name is None:
            continue
        level = levels[str(name)]
        kind = event.get("event")
        if kind == "level_start":
            level["attempts"] += 1
        elif kind == "level_fail":
            level["losses"][str(params.get("cause", "unknown"))] += 1
        elif kind == "level_complete":
            level["wins"] += 1
            if str(params.get("perfect", "0")) in ("1", "True", "true"):
                level["perfect"] += 1
            try:
                steps = int(params.get("score", 0))
            except (TypeError, ValueError):
                steps = 0
            if steps > 0:
                level["steps"].append(steps)
    return levels, bad


def table(levels):
    rows = [("level", "attempts", "losses", "wins", "perfect", "median steps")]
    for name in sorted(levels, key=level_sort_key):
        level = levels[name]
        losses = sum(level["losses"].values())
        causes = ", ".join(f"{cause} {count}" for cause, count in sorted(level["losses"].items()))
        median = statistics.median(level["steps"]) if level["steps"] else None
        rows.append((name, str(level["attempts"]), f"{losses}" + (f" ({causes})" if causes else ""),
                     str(level["wins"]), str(level["perfect"]),
                     "-" if median is None else (f"{median:g}")))
    widths = [max(len(row[i]) for row in rows) for i in range(len(rows[0]))]
    return "\n".join("  ".join(cell.ljust(widths[i]) for i, cell in enumerate(row)).rstrip() for row in rows) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(description="Per-level table from analytics.jsonl")
    parser.add_argument("files", nargs="+")
    # The engine service gets every level event once, as a standard event.
    parser.add_argument("--service", default="engine")
    args = parser.parse_args(argv)
    lines = []
    for path in args.files:
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                lines.extend(f.readlines())
        except OSError as error:
            print(f"analytics-report: {path}: {error.strerror}", file=sys.stderr)
            return 2
    levels, bad = collect(lines, args.service)
    sys.stdout.write(table(levels))
    if bad:
        print(f"analytics-report: {bad} unreadable line(s) skipped", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
