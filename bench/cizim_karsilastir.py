#!/usr/bin/env python3
"""Reads a corpus of drawings with an earlier commit's reading and with this build's, and prints every drawing
whose level, parts (count, area, holes, the box of each part and of each hole) or finding kinds differ; then
every variant that does not read as its own sample, moved or scaled as it was made.

    bench/cizim_karsilastir.py COMMIT NEW_CIZIM_DENETLE [--ornekler DIR] [--is DIR] [--sure SECONDS] [--isler N]
                               [--mutant N]

The earlier commit is cloned into a temporary folder (never a worktree of this checkout: nothing is registered
in it) and only the reading tool is built there (release, ccache when set up): this checkout's
bench/cizim_denetle.cpp is brought along, with a target of its own where the commit has none, so both builds
print the same fields. The work folder is a fresh temporary one unless --is names one; a temporary one is
removed at the end. The corpus: every drawing of the samples folder as it stands; each ASCII one with its line
ends rewritten (LF, CR LF, CR CR LF, CR, and each of those with one line ending in a lone CR); moved by 1e5,
1e7 and 1e9 mm (every entity of model space, and the blocks of its dimensions, which are drawn where they
stand); inserted as one block at uniform, mirrored and non-uniform scales; mutants of the samples (for the
first entity of each kind, in model space and in blocks: its type line lost, its "0" and type lines lost,
each of its groups doubled and missing, its count groups off by one); then perforated plates (1,000 to 50,000
holes, round and square grids) and nested rings. Exits 1 when any drawing differs."""
import argparse, concurrent.futures, json, math, os, re, shutil, subprocess, sys, tempfile

KOK = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ORNEKLER = "/work/shared/dxf-samples"


# ------------------------------------------------------------------ earlier build

def onceki_derle(commit, is_klasoru):
    return onceki_arac(commit, is_klasoru, "cizim_denetle", "parts nlohmann_json::nlohmann_json")


def onceki_arac(commit, is_klasoru, hedef, bagimliliklar):
    """Builds bench/<hedef> of an earlier commit and returns its path. This checkout's source of the tool is
    brought along, with a target of its own where the commit has none, so both sides print the same fields."""
    kaynak = os.path.join(is_klasoru, "kaynak-" + commit)
    derleme = os.path.join(is_klasoru, "derleme-" + commit)
    if not os.path.isdir(kaynak):
        # A clone of its own sharing this checkout's objects: the checkout gets no worktree entry.
        subprocess.run(["git", "clone", "--quiet", "--shared", "--no-checkout", KOK, kaynak], check=True)
        subprocess.run(["git", "-C", kaynak, "checkout", "--quiet", "--detach", commit], check=True)
    shutil.copyfile(os.path.join(KOK, "bench", hedef + ".cpp"), os.path.join(kaynak, "bench", hedef + ".cpp"))
    cm = os.path.join(kaynak, "bench", "CMakeLists.txt")
    with open(cm, encoding="utf-8") as f:
        metin = f.read()
    if not re.search(r"\b" + re.escape(hedef) + r"\b", metin):
        with open(cm, "a", encoding="utf-8") as f:
            f.write(f"\nvelmorak_bench({hedef} SOURCES {hedef}.cpp DEPS {bagimliliklar})\n")
    return hedef_derle(kaynak, derleme, hedef)


def hedef_derle(kaynak, derleme, hedef):
    """Builds one bench target of a source tree (release, ccache when set up) and returns its path."""
    ortam = dict(os.environ)
    if shutil.which("ccache"):
        ortam.setdefault("CMAKE_CXX_COMPILER_LAUNCHER", "ccache")
        ortam.setdefault("CMAKE_C_COMPILER_LAUNCHER", "ccache")
    if not os.path.isfile(os.path.join(derleme, "build.ninja")):
        subprocess.run(["cmake", "-S", kaynak, "-B", derleme, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release"],
                       check=True, env=ortam, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", derleme, "--target", hedef, "--parallel", "5"], check=True,
                   env=ortam, stdout=subprocess.DEVNULL)
    arac = os.path.join(derleme, "bench", hedef)
    if not os.path.isfile(arac):
        sys.exit(f"{hedef} not built in {derleme}")
    return arac


# ------------------------------------------------------------------ corpus

def ascii_mi(veri):
    return not veri.startswith(b"AutoCAD Binary DXF")


def satirlar(veri):
    """The lines: a run of CRs before an LF is one line end, as is a CR alone."""
    s = re.split(rb"\r*\n|\r", veri)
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


# The point groups of each kind, in world coordinates (WCS) or in the entity's own plane (OCS, of its extrusion
# 210/220/230); a VERTEX takes its polyline's (world for a 3D polyline or mesh).
DUNYA = {
    b"LINE": {10, 11}, b"POINT": {10}, b"3DFACE": {10, 11, 12, 13}, b"SPLINE": {10, 11}, b"ELLIPSE": {10},
    b"MTEXT": {10}, b"DIMENSION": {10, 11, 12, 13, 14, 15, 16}, b"LEADER": {10},
}
DUZLEM = {
    b"CIRCLE": {10}, b"ARC": {10}, b"LWPOLYLINE": {10}, b"TEXT": {10, 11}, b"INSERT": {10},
    b"SOLID": {10, 11, 12, 13}, b"TRACE": {10, 11, 12, 13}, b"ATTRIB": {10, 11}, b"ATTDEF": {10, 11},
    b"VERTEX": {10},
}


def eksenler(n):
    """The plane's x and y axes of extrusion n (the format's arbitrary axis rule)."""
    boy = math.sqrt(sum(c * c for c in n))
    n = tuple(c / boy for c in n)

    def carp(a, b):
        return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
    ax = carp((0, 1, 0), n) if abs(n[0]) < 1 / 64 and abs(n[1]) < 1 / 64 else carp((0, 0, 1), n)
    b = math.sqrt(sum(c * c for c in ax))
    ax = tuple(c / b for c in ax)
    return ax, carp(n, ax), n


def kayitlar(g, bas, son):
    """The (first, end) indices of each record (a group 0 and the groups up to the next one) in [bas, son)."""
    r = []
    i = bas
    while i < son:
        j = i + 1
        while j < son and g[j][0] != 0:
            j += 1
        r.append((i, j))
        i = j
    return r


def kaydir(g, d):
    """Every entity of model space moved by d drawing units in x and y (in its own plane where its points lie
    in one), and the entities of the blocks its dimensions draw (those lie where they are drawn); None when
    not possible."""
    b = bolumler(g)
    ent = [x for x in b if x[0] == b"ENTITIES"]
    if not ent:
        return None
    g = list(g)
    araliklar = [(bas, son) for _, bas, son in ent]
    olculer = set()
    for bas, son in araliklar:
        for i, j in kayitlar(g, bas, son):
            if g[i][1].strip().upper() == b"DIMENSION":
                olculer.update(v.strip() for k, v in g[i + 1:j] if k == 2)
    for _, bas, son in (x for x in b if x[0] == b"BLOCKS"):
        ad = None
        for i, j in kayitlar(g, bas, son):
            tur = g[i][1].strip().upper()
            if tur == b"BLOCK":
                ad = next((v.strip() for k, v in g[i + 1:j] if k == 2), None)
                blok_bas = j
            elif tur == b"ENDBLK" and ad in olculer:
                araliklar.append((blok_bas, i))
    try:
        for bas, son in araliklar:
            cizgi = ((0.0, 0.0, 1.0), False)  # the last POLYLINE's extrusion and whether it is 3D
            for i, j in kayitlar(g, bas, son):
                tur = g[i][1].strip().upper()
                n = [0.0, 0.0, 1.0]
                for k, v in g[i + 1:j]:
                    if k in (210, 220, 230):
                        n[k // 10 - 21] = sayi(v)
                if tur == b"POLYLINE":
                    bayrak = next((int(sayi(v)) for k, v in g[i + 1:j] if k == 70), 0)
                    cizgi = (tuple(n), bool(bayrak & (8 | 16 | 64)))
                    continue
                if tur == b"VERTEX":
                    n = list(cizgi[0])
                dunya = tur in DUNYA or (tur == b"VERTEX" and cizgi[1])
                kodlar = DUNYA.get(tur) or DUZLEM.get(tur)
                if not kodlar:
                    continue
                if dunya:
                    kx, ky, kz = d, d, 0.0
                else:
                    ax, ay, nz = eksenler(n)
                    kx, ky, kz = d * (ax[0] + ax[1]), d * (ay[0] + ay[1]), d * (nz[0] + nz[1])
                for k in range(i + 1, j):
                    kod = g[k][0]
                    ek = kx if kod in kodlar else ky if kod - 10 in kodlar else \
                        kz if (kod - 20 in kodlar or (kod == 38 and tur == b"LWPOLYLINE")) else None
                    if ek:
                        g[k] = (kod, repr(sayi(g[k][1]) + ek).encode())
    except (ValueError, ZeroDivisionError):
        return None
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


SAYAN = {b"LWPOLYLINE": (90,), b"SPLINE": (72, 73, 74), b"POLYLINE": (), b"HATCH": (91, 93)}


def mutantlar(g, en_cok):
    """Damaged copies of one drawing, as (label, lines): for the first entity of each kind in model space and
    in the blocks, its type line lost, its "0" and type lines lost, each of its group codes doubled and
    missing, each count group off by one. At most en_cok, spread evenly over all that were made."""
    satir = [(b"%3d" % k, v) for k, v in g]
    r = []
    for bolum, bas, son in bolumler(g):
        if bolum not in (b"ENTITIES", b"BLOCKS"):
            continue
        gorulen = set()
        for i, j in kayitlar(g, bas, son):
            tur = g[i][1].strip().upper()
            if tur in gorulen or tur in (b"BLOCK", b"ENDBLK", b"SEQEND"):
                continue
            gorulen.add(tur)
            yer = f"{bolum.decode().lower()}.{tur.decode(errors='replace').lower()}"

            def duz(liste):
                return [x for k, v in liste for x in (k, v)]
            once, kayit, sonra = satir[:i], satir[i:j], satir[j:]
            r.append((f"{yer}.tur_yok", duz(once) + [kayit[0][0]] + duz(kayit[1:] + sonra)))
            r.append((f"{yer}.sifir_yok", duz(once + kayit[1:] + sonra)))
            kodlar = []
            for n, (k, _) in enumerate(g[i + 1:j], start=1):
                if k not in kodlar:
                    kodlar.append(k)
                    r.append((f"{yer}.g{k}_iki", duz(once + kayit[:n + 1] + [kayit[n]] + kayit[n + 1:] + sonra)))
                    r.append((f"{yer}.g{k}_yok", duz(once + kayit[:n] + kayit[n + 1:] + sonra)))
            for n, (k, v) in enumerate(g[i + 1:j], start=1):
                if k in SAYAN.get(tur, ()):
                    try:
                        yeni = b"%d" % (int(v.strip()) + 1)
                    except ValueError:
                        continue
                    r.append((f"{yer}.g{k}_sayi", duz(once + kayit[:n] + [(kayit[n][0], yeni)] + kayit[n + 1:] + sonra)))
    if len(r) > en_cok:
        adim = len(r) / en_cok
        r = [r[int(k * adim)] for k in range(en_cok)]
    return [(etiket, b"\n".join(l) + b"\n") for etiket, l in r]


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


def derlem(ornekler, hedef, mutant):
    """The corpus's files, and the variants: {variant: (its sample, how it was made)}, where how is
    ("ayni",), ("uzak", d) or ("olcek", sx, sy)."""
    os.makedirs(hedef, exist_ok=True)
    dosyalar = []
    turevler = {}

    def koy(ad, veri, ornek=None, nasil=None):
        yol = os.path.join(hedef, ad)
        with open(yol, "wb") as f:
            f.write(veri)
        dosyalar.append(yol)
        if ornek:
            turevler[yol] = (ornek, nasil)
        return yol

    adlar = []
    for klasor in ornekler:
        adlar += [(klasor, ad) for ad in sorted(os.listdir(klasor)) if ad.lower().endswith(".dxf")]
    for klasor, ad in adlar:
        with open(os.path.join(klasor, ad), "rb") as f:
            veri = f.read()
        kok = ad[:-4]
        ornek = koy(ad, veri)
        if not ascii_mi(veri):
            continue
        s = satirlar(veri)
        for son, etiket in ((b"\n", "lf"), (b"\r\n", "crlf"), (b"\r\r\n", "crcrlf"), (b"\r", "cr")):
            koy(f"{kok}.{etiket}.dxf", satir_sonlu(s, son, False), ornek, ("ayni",))
            koy(f"{kok}.{etiket}_tek_cr.dxf", satir_sonlu(s, son, True), ornek, ("ayni",))
        g = gruplar(s)
        if g is None:
            continue
        for d in (1e5, 1e7, 1e9):
            k = kaydir(g, d)
            if k is not None:
                koy(f"{kok}.uzak{d:.0e}.dxf", yaz(k), ornek, ("uzak", d))
        for sx, sy, etiket in ((2, 2, "olcek2"), (-1, 1, "ayna"), (2, 1, "olcek2x1")):
            k = blok_olarak(g, sx, sy)
            if k is not None:
                koy(f"{kok}.blok_{etiket}.dxf", yaz(k), ornek, ("olcek", sx, sy))
        if mutant and len(veri) <= 200_000:
            for etiket, m in mutantlar(g, mutant):
                koy(f"{kok}.m.{etiket}.dxf", m)
    for n in (1000, 7198, 22448, 50000):
        koy(f"delikli_kare_{n}.dxf", delikli_levha(n, False))
    for n in (1000, 3000, 20000):
        koy(f"delikli_yuvarlak_{n}.dxf", delikli_levha(n, True))
    for n in (5, 50, 500):
        koy(f"halka_daire_{n}.dxf", halkalar(n, False))
        koy(f"halka_kare_{n}.dxf", halkalar(n, True))
    return dosyalar, turevler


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
    """What is compared: the level (or the refusal), each part's area, holes, size, box and hole boxes (in the
    reader's order), the finding kinds."""
    if "error" in j:
        return ("refused", (), (j["error"][:70],))
    parcalar = tuple((p["area"], p["holes"], p.get("width", 0.0), p.get("height", 0.0), tuple(p.get("box", ())),
                      tuple(sorted(tuple(k) for k in p.get("hole_boxes", ()))))
                     for p in j.get("parts", []))
    turler = tuple(sorted({f.split(" | ")[1] for f in j.get("findings", []) if " | " in f}))
    return (j.get("level", "?"), parcalar, turler)


def yakin(a, b, oran=1e-6, mutlak=0.0):
    return abs(a - b) <= max(mutlak, oran * max(1.0, abs(a), abs(b)))


def kutu_yakin(p, q, tol):
    return len(p) == len(q) and all(abs(u - v) <= tol for u, v in zip(p, q))


def ayni(x, y, oran=1e-6, pay=1e-3, yalniz_parcalar=False):
    """The same reading: level, finding kinds, and part by part the same area and size (within `oran`),
    holes, and boxes (within `pay` mm and `oran` of the part's size). With yalniz_parcalar the parts only."""
    if len(x[1]) != len(y[1]) or (not yalniz_parcalar and (x[0] != y[0] or x[2] != y[2])):
        return False
    if x[0] == "refused" or y[0] == "refused":
        return x[0] == y[0]
    for p, q in zip(x[1], y[1]):
        if p[1] != q[1] or not all(yakin(u, v, oran) for u, v in ((p[0], q[0]), (p[2], q[2]), (p[3], q[3]))):
            return False
        tol = pay + oran * max(p[2], p[3], 1.0)
        if not kutu_yakin(p[4], q[4], tol) or len(p[5]) != len(q[5]):
            return False
        if not all(kutu_yakin(a, b, tol) for a, b in zip(p[5], q[5])):
            return False
    return True


def beklenen(x, nasil, y):
    """The sample's reading x as its variant made `nasil` should read, given the variant's reading y (for a
    far copy the shift in mm follows from y: the drawing's unit is not known here); parts and holes in the
    order of their boxes, as a move or a mirror may change the order of equal parts."""
    if x[0] == "refused" or nasil[0] == "ayni":
        return x
    if nasil[0] == "uzak":
        if not x[1] or not y[1] or not all(p[4] for p in x[1] + y[1]):
            return x
        dx = min(p[4][0] for p in y[1]) - min(p[4][0] for p in x[1])
        dy = min(p[4][1] for p in y[1]) - min(p[4][1] for p in x[1])
        if not yakin(dx, dy, 1e-9, 1e-3):
            dy = float("nan")  # moved unevenly: no box can match
        sx, sy, ox, oy = 1.0, 1.0, dx, dy
    else:
        sx, sy, ox, oy = float(nasil[1]), float(nasil[2]), 0.0, 0.0

    def kutu(b):
        if not b:
            return b
        x0, x1 = sorted((b[0] * sx + ox, b[2] * sx + ox))
        y0, y1 = sorted((b[1] * sy + oy, b[3] * sy + oy))
        return (x0, y0, x1, y1)
    parcalar = tuple((a * abs(sx * sy), d, w * abs(sx), h * abs(sy), kutu(b), tuple(sorted(kutu(k) for k in hk)))
                     for a, d, w, h, b, hk in x[1])
    return (x[0], parcalar, x[2])


def kutuya_gore(x):
    return (x[0], tuple(sorted(x[1], key=lambda p: (p[4][:2] if p[4] else (), p[0]))), x[2])


def anlat(x):
    if x[0] == "refused":
        return f"refused ({x[2][0]})"
    p = x[1]
    if len(p) <= 2:
        def bir(a, d, w, h, b):
            yer = f" at ({b[0]:.2f}, {b[1]:.2f})" if b else ""
            return f"{a:.2f} mm², {d} holes, {w:.2f}×{h:.2f}{yer}"
        parca = "; ".join(bir(*q[:5]) for q in p)
    else:
        parca = f"{len(p)} parts, {sum(q[0] for q in p):.2f} mm², {sum(q[1] for q in p)} holes"
    return f"{x[0]} | {parca or 'no parts'} | {', '.join(x[2]) or '-'}"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("commit")
    ap.add_argument("yeni", help="this build's bench/cizim_denetle")
    ap.add_argument("--ornekler", action="append", help="a folder of sample drawings (may be repeated)")
    ap.add_argument("--is", dest="is_klasoru", help="work folder (default: a temporary one, removed at the end)")
    ap.add_argument("--sure", type=float, default=120.0, help="seconds per drawing")
    ap.add_argument("--isler", type=int, default=4, help="drawings read at once")
    ap.add_argument("--mutant", type=int, default=2000,
                    help="damaged copies per sample at most (samples up to 200 KB; the shared ones make up to about 1,750)")
    a = ap.parse_args()
    gecici = a.is_klasoru is None
    is_klasoru = tempfile.mkdtemp(prefix="cizim_karsilastir-") if gecici else os.path.abspath(a.is_klasoru)
    if is_klasoru == KOK or is_klasoru.startswith(KOK + os.sep):
        sys.exit("the work folder must lie outside the checkout")
    os.makedirs(is_klasoru, exist_ok=True)
    try:
        return karsilastir(a, is_klasoru)
    finally:
        if gecici:
            shutil.rmtree(is_klasoru, ignore_errors=True)


def karsilastir(a, is_klasoru):
    commit = subprocess.run(["git", "-C", KOK, "rev-parse", "--short", a.commit], check=True, capture_output=True,
                            text=True).stdout.strip()
    onceki = onceki_derle(commit, is_klasoru)
    dosyalar, turevler = derlem(a.ornekler or [ORNEKLER], os.path.join(is_klasoru, "derlem"), a.mutant)
    eski = oku(onceki, dosyalar, a.sure, a.isler)
    yeni = oku(os.path.abspath(a.yeni), dosyalar, a.sure, a.isler)
    farklar = [(y, ozet(eski[y]), ozet(yeni[y])) for y in dosyalar if not ayni(ozet(eski[y]), ozet(yeni[y]))]
    print(f"{len(dosyalar)} drawings read with {commit} and with {a.yeni}; {len(farklar)} differ")
    if farklar:
        print("| drawing | before | after |")
        print("|---|---|---|")
        for y, x, z in farklar:
            print(f"| {os.path.basename(y)} | {anlat(x)} | {anlat(z)} |")

    # Each variant against its own sample, with each build.
    # A copy inserted as a block: entities a block holds that are no cut kind are not counted ("Yok sayıldı"),
    # and at another size curves are flattened to other chords (the chord tolerance is in mm) and the checks
    # with lengths in mm (short lines, closed gaps) judge other lines: there the parts alone are compared,
    # areas within 0.5 %, boxes within the chord tolerance at that size.
    def sapma(okuma, y):
        ornek, nasil = turevler[y]
        v = ozet(okuma[y])
        b = beklenen(ozet(okuma[ornek]), nasil, v)
        if nasil[0] == "olcek":
            def sade(x):
                return (x[0], x[1], tuple(t for t in x[2] if t != "Yok sayıldı"))
            b, v = sade(b), sade(v)
            buyuk = abs(nasil[1]) != 1 or abs(nasil[2]) != 1
            esit = ayni(kutuya_gore(b), kutuya_gore(v), 5e-3 if buyuk else 1e-6,
                        0.05 * max(abs(nasil[1]), abs(nasil[2])), yalniz_parcalar=buyuk)
        else:
            esit = ayni(kutuya_gore(b), kutuya_gore(v))
        return None if esit else (b, v)
    sapanlar = []
    for y in turevler:
        s_yeni, s_eski = sapma(yeni, y), sapma(eski, y)
        if s_yeni or s_eski:
            sapanlar.append((y, s_eski, s_yeni))
    yeni_sapan = sum(1 for _, _, s in sapanlar if s)
    print(f"\n{len(turevler)} variants read against their samples; {yeni_sapan} do not read as their sample with "
          f"{a.yeni}, {sum(1 for _, s, _ in sapanlar if s)} with {commit}")
    if sapanlar:
        print(f"| variant | as its sample ({commit}) | as its sample (now) | reads now |")
        print("|---|---|---|---|")
        for y, se, sy in sapanlar:
            print(f"| {os.path.basename(y)} | {'no' if se else 'yes'} | {'no' if sy else 'yes'} | "
                  f"{anlat(sy[1]) if sy else '-'} (sample: {anlat(sy[0]) if sy else '-'}) |")
    return 1 if farklar or yeni_sapan else 0


if __name__ == "__main__":
    sys.exit(main())
