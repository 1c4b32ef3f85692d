#!/usr/bin/env python3
"""Reads a corpus of drawings with an earlier commit's bench/cizim_denetle and with this build's, and prints
every drawing whose level, parts (count, area, holes, box) or finding kinds differ.

    bench/cizim_karsilastir.py COMMIT NEW_CIZIM_DENETLE [--ornekler DIR] [--is DIR] [--sure SECONDS] [--isler N]

The earlier commit is checked out in a git worktree under the work folder (default: a folder under /tmp,
never inside a checkout) and only its cizim_denetle target is built there (release, ccache when set up).
The corpus is made in the same work folder: every drawing of the samples folder as it stands; each ASCII
one with its line ends rewritten (LF, CR LF, CR CR LF, CR, and each of those with one line ending in a lone
CR); moved by 1e5, 1e7 and 1e9 mm; and inserted as one block at uniform, mirrored and non-uniform scales;
then perforated plates (1,000 to 50,000 holes, round and square grids) and nested rings. Exits 1 when any
drawing differs."""
import argparse, concurrent.futures, json, math, os, shutil, subprocess, sys, tempfile

KOK = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ORNEKLER = "/work/shared/dxf-samples"


# ------------------------------------------------------------------ earlier build

def onceki_derle(commit, is_klasoru):
    kaynak = os.path.join(is_klasoru, "kaynak-" + commit)
    derleme = os.path.join(is_klasoru, "derleme-" + commit)
    if not os.path.isdir(kaynak):
        subprocess.run(["git", "-C", KOK, "worktree", "add", "--detach", kaynak, commit], check=True,
                       stdout=subprocess.DEVNULL)
    return hedef_derle(kaynak, derleme, "cizim_denetle")


def hedef_derle(kaynak, derleme, hedef):
    """Builds one bench target of a source tree (release, ccache when set up) and returns its path."""
    ortam = dict(os.environ)
    if shutil.which("ccache"):
        ortam.setdefault("CMAKE_CXX_COMPILER_LAUNCHER", "ccache")
        ortam.setdefault("CMAKE_C_COMPILER_LAUNCHER", "ccache")
    if not os.path.isfile(os.path.join(derleme, "build.ninja")):
        subprocess.run(["cmake", "-S", kaynak, "-B", derleme, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release"],
                       check=True, env=ortam, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", derleme, "--target", hedef, "--parallel", "8"], check=True,
                   env=ortam, stdout=subprocess.DEVNULL)
    arac = os.path.join(derleme, "bench", hedef)
    if not os.path.isfile(arac):
        sys.exit(f"{hedef} not built in {derleme}")
    return arac


# ------------------------------------------------------------------ corpus

def ascii_mi(veri):
    return not veri.startswith(b"AutoCAD Binary DXF")


def satirlar(veri):
    metin = veri.replace(b"\r\n", b"\n").replace(b"\r", b"\n")
    s = metin.split(b"\n")
    if s and s[-1] == b"":
        s.pop()
    return s


def satir_sonlu(s, son, tek_cr):
    """The lines joined with `son`; with tek_cr, the line in the middle ends in a lone CR."""
    orta = len(s) // 2
    parcalar = []
    for i, l in enumerate(s):
        parcalar.append(l + (b"\r" if tek_cr and i == orta else son))
    return b"".join(parcalar)


def gruplar(s):
    """The (code, value) pairs of an ASCII drawing's lines; None when the lines do not pair up."""
    if len(s) % 2:
        s = s[:-1] if s[-1].strip() == b"" else s
    if len(s) % 2:
        return None
    r = []
    for i in range(0, len(s), 2):
        try:
            r.append((int(s[i].strip()), s[i + 1]))
        except ValueError:
            return None
    return r


def yaz(g):
    return b"".join(b"%d\n%s\n" % (k, v) for k, v in g)


def sayi(v):
    return float(v.strip())


def bolumler(g):
    """The (name, first, end) indices of each section's groups (between SECTION/name and ENDSEC)."""
    r = []
    i = 0
    while i < len(g):
        if g[i] == (0, b"SECTION") and i + 1 < len(g) and g[i + 1][0] == 2:
            ad = g[i + 1][1].strip().upper()
            j = i + 2
            while j < len(g) and g[j] != (0, b"ENDSEC"):
                j += 1
            r.append((ad, i + 2, j))
            i = j
        i += 1
    return r


# Groups that are world x/y in model space, per kind (plane kinds only with the +Z extrusion).
KAYDIRILAN = {
    b"LINE": {10, 11}, b"POINT": {10}, b"CIRCLE": {10}, b"ARC": {10}, b"ELLIPSE": {10},
    b"LWPOLYLINE": {10}, b"VERTEX": {10}, b"SPLINE": {10, 11}, b"INSERT": {10}, b"TEXT": {10, 11},
    b"MTEXT": {10}, b"SOLID": {10, 11, 12, 13}, b"TRACE": {10, 11, 12, 13},
}


def kaydir(g, d):
    """Model space moved by d mm in x and y (the entities of plain +Z extrusion); None when not possible."""
    b = [x for x in bolumler(g) if x[0] == b"ENTITIES"]
    if not b:
        return None
    g = list(g)
    for _, bas, son in b:
        i = bas
        while i < son:
            j = i + 1
            while j < son and g[j][0] != 0:
                j += 1
            tur = g[i][1].strip().upper()
            kodlar = KAYDIRILAN.get(tur)
            yon = [v for k, v in g[i:j] if k == 230]
            if kodlar and (not yon or sayi(yon[0]) > 0) and not any(k == 220 and sayi(v) != 0 for k, v in g[i:j]):
                for k in range(i + 1, j):
                    kod = g[k][0]
                    if kod in kodlar or kod - 10 in kodlar:
                        try:
                            g[k] = (kod, repr(sayi(g[k][1]) + d).encode())
                        except ValueError:
                            return None
            i = j
    return g


def blok_olarak(g, sx, sy):
    """Model space moved into one block and inserted once with scales sx, sy."""
    b = bolumler(g)
    ent = [x for x in b if x[0] == b"ENTITIES"]
    if len(ent) != 1:
        return None
    _, bas, son = ent[0]
    icerik = g[bas:son]
    ad = b"KARSILASTIRMA_TUMU"
    blok = [(0, b"BLOCK"), (8, b"0"), (2, ad), (70, b"0"), (10, b"0.0"), (20, b"0.0"), (30, b"0.0"), (3, ad)]
    blok += icerik + [(0, b"ENDBLK"), (8, b"0")]
    ekle = [(0, b"INSERT"), (8, b"0"), (2, ad), (10, b"0.0"), (20, b"0.0"), (30, b"0.0"),
            (41, repr(float(sx)).encode()), (42, repr(float(sy)).encode()), (43, b"1.0")]
    bl = [x for x in b if x[0] == b"BLOCKS"]
    if bl:
        _, bb, bs = bl[0]
        if bs < bas:
            return g[:bs] + blok + g[bs:bas] + ekle + g[son:]
        return None
    return g[:bas - 2] + [(0, b"SECTION"), (2, b"BLOCKS")] + blok + [(0, b"ENDSEC")] + g[bas - 2:bas] + ekle + g[son:]


def cizim(varliklar):
    g = [(0, b"SECTION"), (2, b"ENTITIES")] + varliklar + [(0, b"ENDSEC"), (0, b"EOF")]
    return yaz(g)


def daire(x, y, r, katman=b"0"):
    return [(0, b"CIRCLE"), (8, katman), (10, repr(x).encode()), (20, repr(y).encode()), (30, b"0"),
            (40, repr(r).encode())]


def lw(noktalar, kapali=True, katman=b"0"):
    g = [(0, b"LWPOLYLINE"), (8, katman), (90, b"%d" % len(noktalar)), (70, b"1" if kapali else b"0")]
    for p in noktalar:
        g += [(10, repr(p[0]).encode()), (20, repr(p[1]).encode())]
        if len(p) > 2:
            g.append((42, repr(p[2]).encode()))
    return g


def delikli_levha(n, yuvarlak):
    """A plate holding about n Ø5 holes: a 1000 x 500-proportioned rectangle with R20 corners, or a disc."""
    if yuvarlak:
        r = math.sqrt(n / math.pi) * 8 + 20
        v = daire(0.0, 0.0, r)
        adim = 8.0
        k = int(r / adim) + 1
        for i in range(-k, k + 1):
            for j in range(-k, k + 1):
                x, y = i * adim, j * adim
                if math.hypot(x, y) + 2.5 < r - 10:
                    v += daire(x, y, 2.5)
        return cizim(v)
    en = max(20, int(math.sqrt(2 * n)))
    boy = max(1, n // en)
    w, h = en * 8 + 32.0, boy * 8 + 32.0
    t = math.tan(math.pi / 8)
    dis = [(20.0, 0.0), (w - 20, 0.0, t), (w, 20.0), (w, h - 20, t), (w - 20, h), (20.0, h, t), (0.0, h - 20),
           (0.0, 20.0, t)]
    v = lw(dis)
    for i in range(en):
        for j in range(boy):
            v += daire(20 + i * 8.0, 20 + j * 8.0, 2.5)
    return cizim(v)


def halkalar(n, kare):
    v = []
    for i in range(1, n + 1):
        a = i * 2.0
        v += lw([(-a, -a), (a, -a), (a, a), (-a, a)]) if kare else daire(0.0, 0.0, a)
    return cizim(v)


def derlem(ornekler, hedef):
    os.makedirs(hedef, exist_ok=True)
    dosyalar = []

    def koy(ad, veri):
        yol = os.path.join(hedef, ad)
        with open(yol, "wb") as f:
            f.write(veri)
        dosyalar.append(yol)

    for ad in sorted(os.listdir(ornekler)):
        if not ad.lower().endswith(".dxf"):
            continue
        with open(os.path.join(ornekler, ad), "rb") as f:
            veri = f.read()
        kok = ad[:-4]
        koy(ad, veri)
        if not ascii_mi(veri):
            continue
        s = satirlar(veri)
        for son, etiket in ((b"\n", "lf"), (b"\r\n", "crlf"), (b"\r\r\n", "crcrlf"), (b"\r", "cr")):
            koy(f"{kok}.{etiket}.dxf", satir_sonlu(s, son, False))
            koy(f"{kok}.{etiket}_tek_cr.dxf", satir_sonlu(s, son, True))
        g = gruplar(s)
        if g is None:
            continue
        for d in (1e5, 1e7, 1e9):
            k = kaydir(g, d)
            if k is not None:
                koy(f"{kok}.uzak{d:.0e}.dxf", yaz(k))
        for sx, sy, etiket in ((2, 2, "olcek2"), (-1, 1, "ayna"), (2, 1, "olcek2x1")):
            k = blok_olarak(g, sx, sy)
            if k is not None:
                koy(f"{kok}.blok_{etiket}.dxf", yaz(k))
    for n in (1000, 7198, 22448, 50000):
        koy(f"delikli_kare_{n}.dxf", delikli_levha(n, False))
    for n in (1000, 3000, 20000):
        koy(f"delikli_yuvarlak_{n}.dxf", delikli_levha(n, True))
    for n in (5, 50, 500):
        koy(f"halka_daire_{n}.dxf", halkalar(n, False))
        koy(f"halka_kare_{n}.dxf", halkalar(n, True))
    return dosyalar


# ------------------------------------------------------------------ reading and comparing

def oku(arac, dosyalar, sure, isler):
    """Each drawing read by a process of its own (a crash or a hang touches only that drawing)."""
    def bir(yol):
        try:
            cikti = subprocess.run([arac, yol], capture_output=True, text=True, timeout=sure).stdout
            satir = cikti.strip().splitlines()
            return json.loads(satir[-1]) if satir else {"error": "no output"}
        except subprocess.TimeoutExpired:
            return {"error": f"no answer within {sure:g} s"}
        except ValueError as h:
            return {"error": f"unreadable output: {h}"}
    with concurrent.futures.ThreadPoolExecutor(max_workers=isler) as havuz:
        return dict(zip(dosyalar, havuz.map(bir, dosyalar)))


def ozet(j):
    """What is compared: the level (or the refusal), each part's area, holes and box, the finding kinds."""
    if "error" in j:
        return ("refused", (), (j["error"][:70],))
    parcalar = tuple((p["area"], p["holes"], p.get("width", 0.0), p.get("height", 0.0)) for p in j.get("parts", []))
    turler = tuple(sorted({f.split(" | ")[1] for f in j.get("findings", []) if " | " in f}))
    return (j.get("level", "?"), parcalar, turler)


def yakin(a, b):
    return abs(a - b) <= 1e-6 * max(1.0, abs(a), abs(b))


def ayni(x, y):
    if x[0] != y[0] or x[2] != y[2] or len(x[1]) != len(y[1]):
        return False
    for p, q in zip(x[1], y[1]):
        if p[1] != q[1] or not all(yakin(u, v) for u, v in ((p[0], q[0]), (p[2], q[2]), (p[3], q[3]))):
            return False
    return True


def anlat(x):
    if x[0] == "refused":
        return f"refused ({x[2][0]})"
    p = x[1]
    if len(p) <= 2:
        parca = "; ".join(f"{a:.2f} mm², {d} holes, {w:.2f}×{h:.2f}" for a, d, w, h in p)
    else:
        parca = f"{len(p)} parts, {sum(a for a, *_ in p):.2f} mm², {sum(d for _, d, *_ in p)} holes"
    return f"{x[0]} | {parca or 'no parts'} | {', '.join(x[2]) or '-'}"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("commit")
    ap.add_argument("yeni", help="this build's bench/cizim_denetle")
    ap.add_argument("--ornekler", default=ORNEKLER)
    ap.add_argument("--is", dest="is_klasoru", default=os.path.join(tempfile.gettempdir(), "cizim_karsilastir"))
    ap.add_argument("--sure", type=float, default=120.0, help="seconds per drawing")
    ap.add_argument("--isler", type=int, default=4, help="drawings read at once")
    a = ap.parse_args()
    is_klasoru = os.path.abspath(a.is_klasoru)
    if is_klasoru == KOK or is_klasoru.startswith(KOK + os.sep):
        sys.exit("the work folder must lie outside the checkout")
    os.makedirs(is_klasoru, exist_ok=True)
    commit = subprocess.run(["git", "-C", KOK, "rev-parse", "--short", a.commit], check=True, capture_output=True,
                            text=True).stdout.strip()
    onceki = onceki_derle(commit, is_klasoru)
    dosyalar = derlem(a.ornekler, os.path.join(is_klasoru, "derlem"))
    eski = oku(onceki, dosyalar, a.sure, a.isler)
    yeni = oku(os.path.abspath(a.yeni), dosyalar, a.sure, a.isler)
    farklar = [(y, ozet(eski[y]), ozet(yeni[y])) for y in dosyalar if not ayni(ozet(eski[y]), ozet(yeni[y]))]
    print(f"{len(dosyalar)} drawings read with {commit} and with {a.yeni}; {len(farklar)} differ")
    if farklar:
        print("| drawing | before | after |")
        print("|---|---|---|")
        for y, x, z in farklar:
            print(f"| {os.path.basename(y)} | {anlat(x)} | {anlat(z)} |")
    return 1 if farklar else 0


if __name__ == "__main__":
    sys.exit(main())
