#!/usr/bin/env python3
"""Saves a generated set of job states with an earlier commit's project writer, opens each with this build's
project reader, and prints every difference in parts (outline, holes, quantities), copies (place, angle,
mirror), sheets and settings between the job as saved and the job as opened.

    bench/proje_karsilastir.py COMMIT NEW_PROJE_ARACI [--is DIR] [--zaman]

The earlier commit is cloned into the work folder (default: a folder under /tmp, never inside a checkout);
this checkout's bench/proje_araci.cpp is copied into it and only that target is built there (release,
ccache when set up). The states are those `proje_araci yaz` makes: plate edits and deletions after nesting,
nudged and parked copies, the material dialog's values, priority levels, common-edge groups, remnants,
manual techniques, mirrored copies, the properties dialog's quantity of 0, the quantity table's largest
quantity, a stock count below 0, mirror-image and equal-area parts of a drawing, the same drawing moved
by 1e5 and 1e7 mm. With --zaman both builds also time the save and the open of a job of 20,000 copies of a
4,000-point part. Exits 1 when any state differs."""
import argparse, json, os, shutil, subprocess, sys, tempfile

from cizim_karsilastir import onceki_arac



def onceki_derle(commit, is_klasoru):
    # The tool of this checkout, built against the earlier job model.
    return onceki_arac(commit, is_klasoru, "proje_araci", "model")


def satirlar(komut):
    r = subprocess.run(komut, check=True, capture_output=True, text=True)
    return [json.loads(s) for s in r.stdout.splitlines() if s.strip()]


def farklar(a, b, yol=""):
    """Every path where a and b differ (numbers within 1e-6)."""
    if isinstance(a, dict) and isinstance(b, dict):
        for k in list(a) + [k for k in b if k not in a]:
            if k not in a:
                yield f"{yol}/{k}: yok -> {kisa(b[k])}"
            elif k not in b:
                yield f"{yol}/{k}: {kisa(a[k])} -> yok"
            else:
                yield from farklar(a[k], b[k], f"{yol}/{k}")
    elif isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b):
            yield f"{yol}: {len(a)} öğe -> {len(b)} öğe"
        for i, (x, y) in enumerate(zip(a, b)):
            yield from farklar(x, y, f"{yol}/{i}")
    elif isinstance(a, (int, float)) and isinstance(b, (int, float)) and not isinstance(a, bool) \
            and not isinstance(b, bool):
        if abs(a - b) > 1e-6 * max(1.0, abs(a)):
            yield f"{yol}: {a} -> {b}"
    elif a != b:
        yield f"{yol}: {kisa(a)} -> {kisa(b)}"


def kisa(v):
    s = json.dumps(v, ensure_ascii=False)
    return s if len(s) <= 60 else s[:57] + "..."


def ana():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("commit")
    ap.add_argument("yeni_arac")
    ap.add_argument("--is", dest="is_klasoru")
    ap.add_argument("--zaman", action="store_true")
    a = ap.parse_args()
    is_klasoru = a.is_klasoru or tempfile.mkdtemp(prefix="proje_karsilastir-")
    eski_arac = onceki_derle(a.commit, is_klasoru)
    durumlar = os.path.join(is_klasoru, "durumlar-" + a.commit)
    shutil.rmtree(durumlar, ignore_errors=True)
    kaydedilen = satirlar([eski_arac, "yaz", durumlar])
    farkli = 0
    print(f"| durum | {a.commit} kaydı | bu sürümün açışı | farklar |")
    print("|---|---|---|---|")
    for k in kaydedilen:
        dosya = os.path.join(durumlar, k["hal"] + ".nest")
        if "kayit_hatasi" in k:
            print(f"| {k['hal']} | kaydedilemedi: {k['kayit_hatasi']} | - | - |")
            farkli += 1
            continue
        acilan = satirlar([a.yeni_arac, "oku", dosya])[0]
        if "acma_hatasi" in acilan:
            print(f"| {k['hal']} | kaydedildi | açılamadı: {acilan['acma_hatasi']} | - |")
            farkli += 1
            continue
        f = list(farklar(k["is"], acilan["is"]))
        if acilan.get("eksik"):
            f.append("eksik parçalar: " + ", ".join(acilan["eksik"]))
        farkli += bool(f)
        print(f"| {k['hal']} | kaydedildi | açıldı | {'; '.join(f[:6]) + (' …' if len(f) > 6 else '') if f else 'yok'} |")
    print(f"\n{len(kaydedilen)} durum, {farkli} farklı")
    if a.zaman:
        for ad, arac in ((a.commit, eski_arac), ("bu sürüm", a.yeni_arac)):
            print(f"{ad}: {json.dumps(satirlar([arac, 'zaman'])[0], ensure_ascii=False)}")
    return 1 if farkli else 0


if __name__ == "__main__":
    sys.exit(ana())
