#!/usr/bin/env python3
"""Draws game/VekHold.Ans, the door's title screen: the mountain under the night sky with the
game's name in block letters. Run it again after changing the picture; the output is CP437 ANSI
with CR LF line ends and no line wider than 79 columns."""
import sys

ESC = "\x1b["
FULL, UPPER, LOWER, LIGHT, MEDIUM, DARK = "\xdb", "\xdf", "\xdc", "\xb0", "\xb1", "\xb2"

FONT = {
    "V": ["█   █", "█   █", "█   █", " █ █ ", "  █  "],
    "E": ["█████", "█    ", "████ ", "█    ", "█████"],
    "K": ["█   █", "█  █ ", "███  ", "█  █ ", "█   █"],
    "H": ["█   █", "█   █", "█████", "█   █", "█   █"],
    "O": [" ███ ", "█   █", "█   █", "█   █", " ███ "],
    "L": ["█    ", "█    ", "█    ", "█    ", "█████"],
    "D": ["████ ", "█   █", "█   █", "█   █", "████ "],
}

def sgr(*codes):
    return ESC + ";".join(str(c) for c in codes) + "m"

def colour(n):
    """SGR for a PC colour 0..15 on black."""
    base = [30, 34, 32, 36, 31, 35, 33, 37][n & 7]
    return sgr(0, 1, base) if n >= 8 else sgr(0, base)

def sky(width, seed):
    row = []
    for x in range(width):
        v = (x * 37 + seed * 101) % 97
        if v == 3:
            row.append(colour(15) + "\xfa")
        elif v == 11:
            row.append(colour(7) + "\xf9")
        elif v == 29:
            row.append(colour(8) + "\xfa")
        else:
            row.append(" ")
    return "".join(row)

def title_rows():
    word = "VEKHOLD"
    shades = [14, 14, 12, 12, 4]
    rows = []
    for r in range(5):
        line = "".join(FONT[ch][r] + "  " for ch in word).rstrip()
        pad = (79 - len(line)) // 2
        text = line.replace("█", FULL)
        rows.append(" " * pad + colour(shades[r]) + text)
    return rows

def mountain_rows():
    # A peak in the middle, a lesser one on each side; snow above the line, rock below.
    height = 9
    rows = []
    for r in range(height):
        cells = []
        for x in range(79):
            peaks = [(39, 0), (18, 4), (62, 3)]
            inside = None
            for px, top in peaks:
                if r >= top and abs(x - px) <= (r - top) * 2 + 1:
                    depth = r - top
                    inside = depth if inside is None else min(inside, depth)
            if inside is None:
                cells.append((0, " "))
            elif inside <= 1:
                cells.append((15, FULL))
            elif inside == 2:
                cells.append((7, DARK))
            elif (x + r) % 5 == 0:
                cells.append((6, MEDIUM))
            else:
                cells.append((8, DARK if (x * r) % 3 else MEDIUM))
        line, last = "", None
        for c, g in cells:
            if g == " ":
                line += " "
                continue
            if c != last:
                line += colour(c)
                last = c
            line += g
        rows.append(line.rstrip())
    return rows

def main(path):
    out = [sgr(0) + ESC + "2J" + ESC + "H"]
    out.append(sky(79, 1))
    out.extend(title_rows())
    out.append("")
    out.append(" " * 22 + colour(11) + "The Vek-Lord waits at the summit." + colour(3) + "  Climb!")
    out.append(sky(79, 3))
    out.extend(mountain_rows())
    out.append(colour(8) + "\xc4" * 79)
    out.append(colour(3) + " Vekhold " + colour(11) + "v1.10" + colour(3) +
               "  \xfa  a multi-node climbing game for bulletin-board systems")
    # 21 rows, the cursor left at the start of row 22: the pause prompt then lands in row 24.
    data = "\r\n".join(out) + sgr(0) + "\r\n"
    with open(path, "wb") as f:
        f.write(data.encode("latin-1"))

if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "game/VekHold.Ans")
