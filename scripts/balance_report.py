#!/usr/bin/env python3
"""The designer's balance table and plot from an autoplay report (--autoplay-report FILE).

Prints, as a Markdown table, the game time to the first launch, to each lot bought, to each
laboratory opened and to each strike, then the money over time; draws the money over time as a
PNG with a tick for every launch. Only the standard library: the PNG is written by hand.

usage: balance_report.py REPORT.jsonl PLOT.png
"""
import json
import struct
import sys
import zlib


def read_report(path):
    milestones, money = [], []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            record = json.loads(line)
            if "milestone" in record:
                milestones.append((record["at"], record["milestone"]))
            elif "money" in record:
                money.append((record["at"], record["money"]))
    return milestones, money


def clock(seconds):
    minutes, rest = divmod(int(round(seconds)), 60)
    return f"{minutes}:{rest:02d}"


def print_table(milestones, money):
    print("| game time | what |")
    print("|---:|---|")
    launches = [m for m in milestones if m[1].startswith("launch ")]
    strikes = [m for m in milestones if m[1].startswith("strike ")]
    rows = [m for m in milestones if m[1].startswith(("lot ", "lab "))]
    if launches:
        rows.append((launches[0][0], "first launch"))
    rows += strikes[:3] + strikes[9::10]
    for at, what in sorted(rows):
        print(f"| {clock(at)} | {what} |")
    print()
    print("| game time | money |")
    print("|---:|---:|")
    step = max(1, len(money) // 12)
    for at, amount in money[::step]:
        print(f"| {clock(at)} | {amount} |")
    if money:
        print(f"\nlaunches {len(launches)}, strikes {len(strikes)}, most money {max(m for _, m in money)}")


def write_png(path, width, height, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def plot(path, milestones, money, width=800, height=400, margin=30):
    pixels = bytearray([250, 247, 238] * width * height)

    def put(x, y, colour):
        if 0 <= x < width and 0 <= y < height:
            i = (y * width + x) * 3
            pixels[i:i + 3] = bytes(colour)

    end = max([at for at, _ in money] + [at for at, _ in milestones] + [1.0])
    top = max([m for _, m in money] + [1])

    def sx(at):
        return margin + int((width - 2 * margin) * at / end)

    def sy(amount):
        return height - margin - int((height - 2 * margin) * amount / top)

    for x in range(margin, width - margin):  # axes
        put(x, height - margin, (60, 60, 60))
    for y in range(margin, height - margin + 1):
        put(margin, y, (60, 60, 60))
    for at, what in milestones:  # a tick per launch, a taller one per lot or lab
        tall = 14 if what.startswith(("lot ", "lab ")) else 6
        colour = (46, 134, 222) if tall > 6 else (230, 80, 60)
        for y in range(height - margin - tall, height - margin):
            put(sx(at), y, colour)
    previous = None
    for at, amount in money:  # the money line
        point = (sx(at), sy(amount))
        if previous:
            steps = max(abs(point[0] - previous[0]), abs(point[1] - previous[1]), 1)
            for s in range(steps + 1):
                x = previous[0] + (point[0] - previous[0]) * s // steps
                y = previous[1] + (point[1] - previous[1]) * s // steps
                for dx in (0, 1):
                    put(x + dx, y, (40, 160, 80))
        previous = point
    write_png(path, width, height, pixels)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    milestones, money = read_report(sys.argv[1])
    print_table(milestones, money)
    plot(sys.argv[2], milestones, money)
    print(f"\nplot: {sys.argv[2]} (money over game time; red ticks launches, blue lots and labs)")


if __name__ == "__main__":
    main()
