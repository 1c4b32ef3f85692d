#!/usr/bin/env python3
"""Writes drawings of contours drawn again as LINEs that close over a gap, over contours that repeat them and over
contours that differ from them, for the copy chains of the drawing check:

    bench/kopya_zinciri_cizimleri.py OUT_DIR [--delikler N,N,...] [--kose K]

into OUT_DIR/aile/ (one drawing each, a 200 x 100 plate with a 50 x 30 hole at (50, 30) unless said; gaps 0.02 to
0.3 mm):
  kopya_<yer>_<g>.dxf        the hole as a closed polyline and again as LINEs that stop g short: at the first corner
                             along an edge (bas), at a corner from both sides (kose), in the middle of an edge (orta)
  dil_<yer>_<h>_<g>.dxf      a hole with a tab h high (5 wide; h 0.005 to 5) at the middle of an edge (orta), by a
                             corner (kose) or over the whole of an edge's middle third (genis), the plain rectangle
                             over it as LINEs
  centik_<yer>_<h>_<g>.dxf   the same with a notch into the plate
  ters_dil_<h>_<g>.dxf       the plain hole as a polyline, the tabbed one as LINEs
  sac_<g>.dxf                a hole with a hairline slit 0.01 wide and 5 deep, the plain rectangle over it as LINEs
  bosluk_centik_<g>.dxf      a hole with a slit as wide as the gap (0.02 or more), the plain rectangle over it as
                             LINEs whose gap lies across the slit's mouth
  cerceve_<g>.dxf            a 100 x 100 frame's plain window as LINEs over a gap, an insert notched at a corner in it
  halka_<g>.dxf              a Ø20 hole as a 72-gon polyline and its chords again as LINEs, one joint open by g
  halka_dil_<g>.dxf          the same chords with a 2 x 1 tab on the polygon
and OUT_DIR/delikler/delikli_<N>.dxf: a plate of N K-gon Ø5 holes at 8 mm pitch (K: 8 unless said), each drawn
again as K LINEs whose last stops 0.08 mm short (default N: 1250, 2500, 5000, 10000, 20000, 40000)."""
import argparse, math, os

BOSLUKLAR = (0.02, 0.04, 0.06, 0.08, 0.1, 0.15, 0.2, 0.25, 0.3)
YUKSEKLIKLER = (0.005, 0.02, 0.1, 1.0, 5.0)


def sayi(v):
    return ("%.6f" % v).encode()


def cizim(varliklar):
    g = [b"0", b"SECTION", b"2", b"HEADER", b"9", b"$INSUNITS", b"70", b"4", b"0", b"ENDSEC",
         b"0", b"SECTION", b"2", b"ENTITIES"]
    for v in varliklar:
        g += v
    g += [b"0", b"ENDSEC", b"0", b"EOF"]
    return b"\n".join(g) + b"\n"


def lw(noktalar):
    g = [b"0", b"LWPOLYLINE", b"8", b"0", b"90", b"%d" % len(noktalar), b"70", b"1"]
    for x, y in noktalar:
        g += [b"10", sayi(x), b"20", sayi(y)]
    return g


def cizgi(a, b):
    return [b"0", b"LINE", b"8", b"0", b"10", sayi(a[0]), b"20", sayi(a[1]), b"30", b"0",
            b"11", sayi(b[0]), b"21", sayi(b[1]), b"31", b"0"]


def cizgiler(noktalar, yer, g):
    """The closed polygon as LINEs, one joint open by g: at the first point along the last edge (bas), at the
    first point from both sides (kose), or in the middle of the first edge (orta)."""
    n = len(noktalar)
    kenar = [(noktalar[i], noktalar[(i + 1) % n]) for i in range(n)]

    def boyunca(a, b, t):
        L = math.hypot(b[0] - a[0], b[1] - a[1])
        return (a[0] + (b[0] - a[0]) * t / L, a[1] + (b[1] - a[1]) * t / L)
    if yer == "bas":
        a, b = kenar[-1]
        kenar[-1] = (a, boyunca(b, a, g))
    elif yer == "kose":
        d = g / math.sqrt(2)
        a, b = kenar[-1]
        kenar[-1] = (a, boyunca(b, a, d))
        a, b = kenar[0]
        kenar[0] = (boyunca(a, b, d), b)
    else:
        a, b = kenar[0]
        m = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        kenar[0:1] = [(a, boyunca(m, a, g / 2)), (boyunca(m, b, g / 2), b)]
    return [cizgi(a, b) for a, b in kenar]


PLAKA = [(0.0, 0.0), (200.0, 0.0), (200.0, 100.0), (0.0, 100.0)]
DUZ = [(50.0, 30.0), (100.0, 30.0), (100.0, 60.0), (50.0, 60.0)]


def dilli(x0, genislik, h):
    """The hole with a bump of height h (below 0: a notch into the plate) on its bottom edge from x0."""
    return [(50.0, 30.0), (x0, 30.0), (x0, 30.0 - h), (x0 + genislik, 30.0 - h), (x0 + genislik, 30.0),
            (100.0, 30.0), (100.0, 60.0), (50.0, 60.0)]


def aile():
    out = {}
    for g in BOSLUKLAR:
        for yer in ("bas", "kose", "orta"):
            out[f"kopya_{yer}_{g}"] = [lw(PLAKA), lw(DUZ)] + cizgiler(DUZ, yer, g)
        for h in YUKSEKLIKLER:
            for yer, x0, w in (("orta", 72.5, 5.0), ("kose", 51.0, 5.0), ("genis", 66.0, 18.0)):
                # a tab reaches into the hole (the plate's material), a notch out of it
                out[f"dil_{yer}_{h}_{g}"] = [lw(PLAKA), lw(dilli(x0, w, -h))] + cizgiler(DUZ, "bas", g)
                out[f"centik_{yer}_{h}_{g}"] = [lw(PLAKA), lw(dilli(x0, w, h))] + cizgiler(DUZ, "bas", g)
            out[f"ters_dil_{h}_{g}"] = [lw(PLAKA), lw(DUZ)] + cizgiler(dilli(72.5, 5.0, -h), "bas", g)
        out[f"sac_{g}"] = [lw(PLAKA), lw(dilli(75.0, 0.01, 5.0))] + cizgiler(DUZ, "bas", g)
        # the slit's mouth at the middle of the bottom edge, where the LINEs' gap lies
        out[f"bosluk_centik_{g}"] = [lw(PLAKA), lw(dilli(75.0 - g / 2, g, 5.0))] + cizgiler(DUZ, "orta", g)
        pencere = [(25.0, 25.0), (75.0, 25.0), (75.0, 75.0), (25.0, 75.0)]
        parca = [(25.0, 25.0), (40.0, 25.0), (40.0, 30.0), (45.0, 30.0), (45.0, 25.0), (75.0, 25.0),
                 (75.0, 75.0), (25.0, 75.0)]
        out[f"cerceve_{g}"] = [lw([(0.0, 0.0), (100.0, 0.0), (100.0, 100.0), (0.0, 100.0)]), lw(parca)] + \
            cizgiler(pencere, "bas", g)
        halka = [(25 + 10 * math.cos(2 * math.pi * i / 72), 50 + 10 * math.sin(2 * math.pi * i / 72)) for i in range(72)]
        out[f"halka_{g}"] = [lw(PLAKA), lw(halka)] + cizgiler(halka, "bas", g)
        dil = halka[:18] + [(halka[18][0] + 0.0, 61.0), (halka[18][0] - 2.0, 61.0)] + halka[18:]
        out[f"halka_dil_{g}"] = [lw(PLAKA), lw(dil)] + cizgiler(halka, "bas", g)
    return out


def delikli(n, kose):
    yan = max(1, int(math.ceil(math.sqrt(n))))
    v = [lw([(0.0, 0.0), (yan * 8.0 + 8, 0.0), (yan * 8.0 + 8, yan * 8.0 + 8), (0.0, yan * 8.0 + 8)])]
    for k in range(n):
        cx, cy = 8.0 + 8 * (k % yan), 8.0 + 8 * (k // yan)
        p = [(cx + 2.5 * math.cos(2 * math.pi * i / kose), cy + 2.5 * math.sin(2 * math.pi * i / kose)) for i in range(kose)]
        v.append(lw(p))
        v += cizgiler(p, "bas", 0.08)
    return cizim(v)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("hedef")
    ap.add_argument("--delikler", default="1250,2500,5000,10000,20000,40000")
    ap.add_argument("--kose", type=int, default=8, help="corners of each hole")
    a = ap.parse_args()
    for alt in ("aile", "delikler"):
        os.makedirs(os.path.join(a.hedef, alt), exist_ok=True)
    for ad, v in aile().items():
        with open(os.path.join(a.hedef, "aile", ad + ".dxf"), "wb") as f:
            f.write(cizim(v))
    for n in (int(x) for x in a.delikler.split(",") if x):
        with open(os.path.join(a.hedef, "delikler", f"delikli_{n}.dxf"), "wb") as f:
            f.write(delikli(n, a.kose))


if __name__ == "__main__":
    main()
