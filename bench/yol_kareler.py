#!/usr/bin/env python3
# Writes the drawing of the many-types road of bench/yol: N separate closed
# 10 mm squares (default 1,000), each drawn as four LINE entities, on a grid
# of 20 mm pitch, in one DXF file (millimetres). Each square is its own part
# type of one copy.
#
#   yol_kareler.py OUT.dxf [N]
#   yol OUT.dxf --sheet 3000x1500 --out FOLDER     # the run it is made for
import sys


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: yol_kareler.py OUT.dxf [N]")
    n = int(sys.argv[2]) if len(sys.argv) == 3 else 1000
    if n < 1:
        sys.exit("N must be at least 1")
    columns = 40
    out = ["0", "SECTION", "2", "HEADER", "9", "$INSUNITS", "70", "4", "0", "ENDSEC",
           "0", "SECTION", "2", "ENTITIES"]
    for i in range(n):
        x, y = (i % columns) * 20.0, (i // columns) * 20.0
        corners = [(x, y), (x + 10, y), (x + 10, y + 10), (x, y + 10)]
        for k in range(4):
            (x1, y1), (x2, y2) = corners[k], corners[(k + 1) % 4]
            out += ["0", "LINE", "8", "0", "10", f"{x1:g}", "20", f"{y1:g}", "30", "0",
                    "11", f"{x2:g}", "21", f"{y2:g}", "31", "0"]
    out += ["0", "ENDSEC", "0", "EOF"]
    with open(sys.argv[1], "w", newline="\r\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
