#!/usr/bin/env python3
"""A contact sheet of the character pictures: every roster character's PNG in
roster order, in rows on a pale background, written as one PNG.

    python3 tools/charactergen/contact_sheet.py [PICTURES_DIR] [OUT.png] [PER_ROW]

Defaults: content/characters/Pictures, character-sheet.png, 15. Plain Python
(zlib): it reads the 8-bit RGBA pictures the game writes."""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
BACKGROUND = (236, 242, 250)


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 6, f"{path}: not 8-bit RGBA"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = prev[x]
            c = prev[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, rows


def write_png(path, width, height, rgb_rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rgb_rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def roster():
    with open(os.path.join(ROOT, "content", "characters", "roster.txt"), encoding="utf-8") as f:
        return [l.strip() for l in f if l.strip() and not l.startswith("#")]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "characters", "Pictures")
    out = sys.argv[2] if len(sys.argv) > 2 else "character-sheet.png"
    per_row = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    names = roster()
    pictures = [read_png(os.path.join(folder, n + ".png")) for n in names]
    size = pictures[0][0]
    gap = 4
    cols = min(per_row, len(names))
    lines = (len(names) + cols - 1) // cols
    width, height = cols * (size + gap) + gap, lines * (size + gap) + gap
    sheet = [bytearray(BACKGROUND * width) for _ in range(height)]
    for k, (w, h, rows) in enumerate(pictures):
        ox, oy = gap + (k % cols) * (size + gap), gap + (k // cols) * (size + gap)
        for y in range(h):
            src, dst = rows[y], sheet[oy + y]
            for x in range(w):
                a = src[x * 4 + 3]
                if not a:
                    continue
                d = (ox + x) * 3
                for c in range(3):
                    dst[d + c] = (src[x * 4 + c] * a + dst[d + c] * (255 - a)) // 255
    write_png(out, width, height, sheet)
    print(f"{out}: {len(names)} characters, {cols} to a row")


if __name__ == "__main__":
    main()
