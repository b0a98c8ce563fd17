#!/usr/bin/env python3
"""Fails when an include runs against the layer order.

engine/ never includes game/; inside game/, a folder may include only its own
files and those of folders below it. The order is read from the line
"Layer order: a -> b -> ..." of docs/ARCHITECTURE.md, so the page and the tree
cannot drift apart: a game folder missing from the line fails too.

Usage: check_layers.py [ROOT]   (ROOT: the source tree, default: two folders up)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_order(root):
    page = root / "docs" / "ARCHITECTURE.md"
    for line in page.read_text(encoding="utf-8").splitlines():
        match = re.match(r"^Layer order:\s*(.+)$", line.strip().strip("`"))
        if match:
            return [name.strip(" `.") for name in re.split(r"->|→", match.group(1))]
    raise SystemExit(f"{page}: no 'Layer order:' line")


def sources(folder):
    for path in sorted(folder.rglob("*")):
        if path.suffix in (".h", ".cpp") and path.is_file():
            yield path


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
    order = layer_order(root)
    rank = {name: i for i, name in enumerate(order)}
    faults = []

    game = root / "game"
    for folder in sorted(p for p in game.iterdir() if p.is_dir()):
        if folder.name not in rank:
            faults.append(f"game/{folder.name}/: not in the layer order of docs/ARCHITECTURE.md")

    def check(path, allowed):
        for number, text in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(text)
            if not match:
                continue
            reason = allowed(match.group(1))
            if reason:
                faults.append(f"{path.relative_to(root)}:{number}: includes {match.group(1)} ({reason})")

    for path in sources(root / "engine"):
        check(path, lambda target: "the engine never includes the game" if target.startswith("game/") else None)

    for path in sources(game):
        parts = path.relative_to(game).parts
        if len(parts) < 2:
            continue  # main.cpp stands above every layer
        own = parts[0]

        def allowed(target, own=own):
            if not target.startswith("game/"):
                return None
            other = target.split("/")[1]
            if other not in rank or own not in rank:
                return None  # reported above
            if rank[other] > rank[own]:
                return f"{own} is below {other}"
            return None

        check(path, allowed)

    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layer order", file=sys.stderr)
        return 1
    print(f"layers ok: {' -> '.join(order)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
