#!/usr/bin/env python3
"""Writes drawings whose open items meet several at a point, for timing the chaining's meeting points:

    bench/kavsak_cizimleri.py OUT_DIR [--harfler LETTERING.dxf[.gz]] [--kat N]

into OUT_DIR:
  harfler_xN.dxf        the lettering drawing (LINEs whose ends meet within the closing gap) tiled N times
                        (default 10) one above the other; only with --harfler
  kirisler_0_1.dxf      plates with rounded corners and round holes, every curve exploded into 0.1 mm chords
  izgara_80400.dxf      a 200 x 200 grid of 5 mm cells, each cell side its own LINE (80,400 LINEs meeting four
                        at a point)
  daireler_2x20000.dxf  a plate with 20,000 round holes each drawn twice, every circle as two half ARCs
                        (four ends at each of a hole's two points)
  daireler_cift_20000.dxf the same holes as CIRCLEs, each drawn twice
  kiris_cift_2000.dxf   a plate with 2,000 round holes of Ø1 mm, each drawn as 72 LINE chords of 0.044 mm (tiny)
                        twice over (four ends at each point)
  kiris_tek_2000.dxf    the same holes drawn once
  kiris_kayik_2000.dxf  the same holes drawn twice, the copy 3 µm off
  kiris_bes_2000.dxf    the same holes drawn five times over (ten ends at each point)
  kiris_bosluklu_2000.dxf the same holes drawn once, their chords missing each other by 0.001 mm
  kiris_bosluklu_4basamak_2000.dxf those holes drawn again at 4 decimals (a copy's chord may meet its
                        original at one end)
  kiris_bosluklu_10000.dxf 10,000 such holes (720,000 LINEs)
  kiris_bosluklu_4basamak_10000.dxf the 10,000 holes drawn again at 4 decimals (1,440,000 LINEs)
  benekler_200000.dxf   a 100 x 60 plate and a cloud of 200,000 specks 0.03 mm long in 1 mm² (all removed as
                        tiny)
  benekler_100000.dxf   the same with 100,000 specks
  benek_ayni_100000.dxf a 100 x 60 plate and one 0.03 mm LINE drawn 100,000 times over
"""
import argparse, gzip, math, os, sys

BAS = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
SON = "0\nENDSEC\n0\nEOF\n"


def cizgi(x0, y0, x1, y1):
    return f"0\nLINE\n8\n0\n10\n{x0:.6f}\n20\n{y0:.6f}\n30\n0\n11\n{x1:.6f}\n21\n{y1:.6f}\n31\n0\n"


def yay(cx, cy, r, a0, a1):
    return f"0\nARC\n8\n0\n10\n{cx:.6f}\n20\n{cy:.6f}\n30\n0\n40\n{r:.6f}\n50\n{a0:.6f}\n51\n{a1:.6f}\n"


def daire(cx, cy, r):
    return f"0\nCIRCLE\n8\n0\n10\n{cx:.6f}\n20\n{cy:.6f}\n30\n0\n40\n{r:.6f}\n"


def yaz(yol, parcalar):
    with open(yol, "w", encoding="ascii", newline="\n") as f:
        f.write(BAS)
        for p in parcalar:
            f.write(p)
        f.write(SON)


def harfler(kaynak, kat):
    """The drawing's entities repeated `kat` times, each copy moved up by the drawing's height and a space."""
    ac = gzip.open if kaynak.endswith(".gz") else open
    with ac(kaynak, "rt", encoding="ascii", newline="") as f:
        satir = f.read().splitlines()
    bas = satir.index("ENTITIES") + 1
    son = max(i for i, s in enumerate(satir) if s.strip() == "ENDSEC")
    govde = satir[bas:son - 1]
    ys = [float(govde[i + 1]) for i in range(0, len(govde) - 1, 2) if govde[i].strip() in ("20", "21")]
    adim = max(ys) - min(ys) + 6.0
    for k in range(kat):
        cikti = []
        for i in range(0, len(govde) - 1, 2):
            kod, deger = govde[i], govde[i + 1]
            if kod.strip() in ("20", "21"):
                deger = f"{float(deger) + k * adim:.6f}"
            cikti.append(f"{kod}\n{deger}\n")
        yield "".join(cikti)


def kirisler(yay_noktalari):
    """An arc's points at most 0.1 mm apart, as LINEs."""
    return "".join(cizgi(*yay_noktalari[i], *yay_noktalari[i + 1]) for i in range(len(yay_noktalari) - 1))


def yay_noktalari(cx, cy, r, a0, a1):
    n = max(1, math.ceil(r * abs(a1 - a0) / 0.1))
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / n), cy + r * math.sin(a0 + (a1 - a0) * i / n))
            for i in range(n + 1)]


def kirisli_levhalar(satir=4, sutun=5, w=120.0, h=80.0, r=6.0):
    """Plates with corners rounded by r and six round holes, every curve as 0.1 mm chords and every side as
    one LINE from fillet to fillet."""
    for i in range(satir):
        for j in range(sutun):
            x0, y0 = j * (w + 10.0), i * (h + 10.0)
            x1, y1 = x0 + w, y0 + h
            kose = [(x1 - r, y0 + r, -math.pi / 2, 0.0), (x1 - r, y1 - r, 0.0, math.pi / 2),
                    (x0 + r, y1 - r, math.pi / 2, math.pi), (x0 + r, y0 + r, math.pi, 1.5 * math.pi)]
            noktalar = [yay_noktalari(cx, cy, r, a0, a1) for cx, cy, a0, a1 in kose]
            parca = []
            for k in range(4):
                parca.append(kirisler(noktalar[k]))
                a, b = noktalar[k][-1], noktalar[(k + 1) % 4][0]
                parca.append(cizgi(*a, *b))
            for hx in range(3):
                for hy in range(2):
                    cx, cy = x0 + 25.0 + hx * 35.0, y0 + 25.0 + hy * 30.0
                    parca.append(kirisler(yay_noktalari(cx, cy, 5.0 + hx, 0.0, 2 * math.pi)))
            yield "".join(parca)


def izgara(n=200, adim=5.0):
    for i in range(n + 1):
        for j in range(n):
            yield cizgi(j * adim, i * adim, (j + 1) * adim, i * adim)
            yield cizgi(i * adim, j * adim, i * adim, (j + 1) * adim)


def iki_kez_daireler(yarim_yaylar, n=20000):
    """A plate and n round holes of 2 mm radius, each drawn twice."""
    yan = math.ceil(math.sqrt(n))
    adim = 6.0
    L = yan * adim + adim
    yield cizgi(0, 0, L, 0) + cizgi(L, 0, L, L) + cizgi(L, L, 0, L) + cizgi(0, L, 0, 0)
    for k in range(n):
        cx, cy = adim + (k % yan) * adim, adim + (k // yan) * adim
        for _ in range(2):
            yield yay(cx, cy, 2.0, 0.0, 180.0) + yay(cx, cy, 2.0, 180.0, 360.0) if yarim_yaylar else daire(cx, cy, 2.0)


def iki_kez_kirisler(n=2000, k=72, kat=2, kayma=0.0, bosluk=0.0, basamak=None):
    """A plate and n round holes of Ø1 mm, each as k LINE chords, every chord drawn `kat` times, each copy
    after the first moved by `kayma` mm (x and y alike: 0.0021 is 3 µm) and written to `basamak` decimals,
    each chord's start moved on along it by `bosluk` mm (the chords miss each other by that much)."""
    yan = math.ceil(math.sqrt(n))
    adim = 3.0
    L = yan * adim + adim
    yield cizgi(0, 0, L, 0) + cizgi(L, 0, L, L) + cizgi(L, L, 0, L) + cizgi(0, L, 0, 0)
    for d in range(n):
        cx, cy = adim + (d % yan) * adim, adim + (d // yan) * adim
        p = [(cx + 0.5 * math.cos(2 * math.pi * i / k), cy + 0.5 * math.sin(2 * math.pi * i / k)) for i in range(k)]
        for c in range(kat):
            m = kayma if c else 0.0
            y = (lambda v: round(v, basamak)) if c and basamak is not None else (lambda v: v)
            parca = []
            for i in range(k):
                (x0, y0), (x1, y1) = p[i], p[(i + 1) % k]
                t = bosluk / math.hypot(x1 - x0, y1 - y0)
                parca.append(cizgi(y(x0 + (x1 - x0) * t + m), y(y0 + (y1 - y0) * t + m), y(x1 + m), y(y1 + m)))
            yield "".join(parca)


def benekler(n=200000):
    """A 100 x 60 plate and n specks 0.03 mm long, at random places and turns in 1 mm² (a fixed seed)."""
    import random
    r = random.Random(1)
    yield cizgi(0, 0, 100, 0) + cizgi(100, 0, 100, 60) + cizgi(100, 60, 0, 60) + cizgi(0, 60, 0, 0)
    for _ in range(n):
        x, y, a = 50 + r.random(), 30 + r.random(), 2 * math.pi * r.random()
        yield f"0\nLINE\n8\n0\n10\n{x:.9f}\n20\n{y:.9f}\n11\n{x + 0.03 * math.cos(a):.9f}\n21\n{y + 0.03 * math.sin(a):.9f}\n"


def ayni_benekler(n=100000):
    """A 100 x 60 plate and one speck 0.03 mm long drawn n times with the very same points."""
    yield cizgi(0, 0, 100, 0) + cizgi(100, 0, 100, 60) + cizgi(100, 60, 0, 60) + cizgi(0, 60, 0, 0)
    benek = cizgi(50, 30, 50.03, 30)
    for _ in range(n):
        yield benek


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("klasor")
    ap.add_argument("--harfler", help="a lettering drawing of LINEs to tile")
    ap.add_argument("--kat", type=int, default=10)
    a = ap.parse_args()
    os.makedirs(a.klasor, exist_ok=True)
    if a.harfler:
        yaz(os.path.join(a.klasor, f"harfler_x{a.kat}.dxf"), harfler(a.harfler, a.kat))
    yaz(os.path.join(a.klasor, "kirisler_0_1.dxf"), kirisli_levhalar())
    yaz(os.path.join(a.klasor, "izgara_80400.dxf"), izgara())
    yaz(os.path.join(a.klasor, "daireler_2x20000.dxf"), iki_kez_daireler(True))
    yaz(os.path.join(a.klasor, "daireler_cift_20000.dxf"), iki_kez_daireler(False))
    yaz(os.path.join(a.klasor, "kiris_cift_2000.dxf"), iki_kez_kirisler())
    yaz(os.path.join(a.klasor, "kiris_tek_2000.dxf"), iki_kez_kirisler(kat=1))
    yaz(os.path.join(a.klasor, "kiris_kayik_2000.dxf"), iki_kez_kirisler(kayma=0.0021))
    yaz(os.path.join(a.klasor, "kiris_bes_2000.dxf"), iki_kez_kirisler(kat=5))
    yaz(os.path.join(a.klasor, "kiris_bosluklu_2000.dxf"), iki_kez_kirisler(kat=1, bosluk=0.001))
    yaz(os.path.join(a.klasor, "kiris_bosluklu_4basamak_2000.dxf"), iki_kez_kirisler(bosluk=0.001, basamak=4))
    yaz(os.path.join(a.klasor, "kiris_bosluklu_10000.dxf"), iki_kez_kirisler(n=10000, kat=1, bosluk=0.001))
    yaz(os.path.join(a.klasor, "benekler_200000.dxf"), benekler())
    yaz(os.path.join(a.klasor, "benekler_100000.dxf"), benekler(100000))
    yaz(os.path.join(a.klasor, "kiris_bosluklu_4basamak_10000.dxf"),
        iki_kez_kirisler(n=10000, bosluk=0.001, basamak=4))
    yaz(os.path.join(a.klasor, "benek_ayni_100000.dxf"), ayni_benekler())
    return 0


if __name__ == "__main__":
    sys.exit(main())
