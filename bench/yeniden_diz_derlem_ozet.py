#!/usr/bin/env python3
"""Sums up bench/yeniden_diz_derlem.sh's results in tables.

    bench/yeniden_diz_derlem_ozet.py OUT [--liste]

Per plate kind and edit kind and time: results, copies before, after this
build's re-nest, the engine's run of them on one sheet of that plate and
the other build's re-nest; how many fall below the run (and by how many
copies in all) and below the other build; the longest time past the time
given. A coil sheet: its length after against the coil run's length.
--liste also prints every result below the run or the other build.
"""
import glob
import json
import os
import re
import sys
from collections import defaultdict


def satir(yol):
    try:
        with open(yol) as f:
            for s in f:
                j = json.loads(s)
                if 'once' in j:
                    return j
    except (OSError, ValueError):
        pass
    return None


def main():
    out = sys.argv[1]
    liste = '--liste' in sys.argv
    gruplar = defaultdict(lambda: defaultdict(float))
    altta = []
    for bu in sorted(glob.glob(os.path.join(out, 'sonuc', '*.bu.json'))):
        ad = os.path.basename(bu)[:-len('.bu.json')]
        m = re.match(r'(.+?)_(tek|onbir)_m[\d.]+_g[\d.]+_\d+_(komsu|dondur|aralik|kenar|ustune|sil)_([\d.]+)_([\d.]+)s$', ad)
        if not m:
            continue
        plaka, _, yol, _, s = m.groups()
        a = satir(bu)
        if not a:
            continue
        b = satir(bu[:-len('.bu.json')] + '.oteki.json')
        c = satir(bu[:-len('.bu.json')] + '.oteki2.json')
        g = gruplar[(plaka, yol, s)]
        if c:
            g['iki_n'] += 1
            g['iki'] += c['sonra']
            if c['sonra'] < c.get('kosu', 0):
                g['iki_kosudan_az'] += 1
                g['iki_kosudan_eksik'] += c['kosu'] - c['sonra']
            if 'boy_sonra' in c and 'kosu_boy' in c and c['boy_sonra'] > c['kosu_boy'] + 1e-6:
                g['iki_uzun'] += 1
        g['n'] += 1
        g['once'] += a['once']
        g['bu'] += a['sonra']
        g['kosu'] += a.get('kosu', 0)
        g['asim'] = max(g['asim'], a['sure_sn'] - a['verilen_sn'])
        if b:
            g['oteki_n'] += 1
            g['oteki'] += b['sonra']
            g['oteki_bu'] += a['sonra']
            if b['sonra'] > a['sonra']:
                g['otekiden_az'] += 1
                g['otekiden_eksik'] += b['sonra'] - a['sonra']
            g['oteki_asim'] = max(g['oteki_asim'], b['sure_sn'] - b['verilen_sn'])
        kosudan_az = a['sonra'] < a.get('kosu', 0)
        uzun = 'boy_sonra' in a and 'kosu_boy' in a and a['sonra'] >= a.get('kosu', 0) and \
            a['boy_sonra'] > a['kosu_boy'] + 1e-6
        if kosudan_az:
            g['kosudan_az'] += 1
            g['kosudan_eksik'] += a['kosu'] - a['sonra']
        if 'boy_sonra' in a:
            g['boy'] += a['boy_sonra']
            g['kosu_boy'] += a.get('kosu_boy', 0)
            g['boy_once'] += a['boy_once']
            if b and 'boy_sonra' in b:
                g['oteki_boy'] += b['boy_sonra']
            g['uzun'] += uzun
        if kosudan_az or uzun or (b and b['sonra'] > a['sonra']):
            altta.append((ad, a['once'], a['sonra'], a.get('kosu'), b['sonra'] if b else None,
                          a.get('boy_sonra'), a.get('kosu_boy'), b.get('boy_sonra') if b else None, a['sure_sn']))
    iki = any(g['iki_n'] for g in gruplar.values())
    print('| Plate | Edit | s | Results | Before | Re-nest | Run | Other build | Below run (copies) '
          '| Below other (copies) | Most past time (other) | Coil length after / run / other |'
          + (' Second other: copies, below its run (copies), coils longer than its run |' if iki else ''))
    print('|---|---|---|---|---|---|---|---|---|---|---|---|' + ('---|' if iki else ''))
    top = defaultdict(float)
    for (plaka, yol, s), g in sorted(gruplar.items(), key=lambda k: (k[0][0], k[0][1], float(k[0][2]))):
        boy = f"{g['boy']:.0f} / {g['kosu_boy']:.0f} / {g['oteki_boy']:.0f} ({int(g['uzun'])} longer)" if g['boy'] else ''
        print(f"| {plaka} | {yol} | {s} | {int(g['n'])} | {int(g['once'])} | {int(g['bu'])} | {int(g['kosu'])} | "
              f"{int(g['oteki'])} of {int(g['oteki_n'])} (re-nest {int(g['oteki_bu'])}) | "
              f"{int(g['kosudan_az'])} ({int(g['kosudan_eksik'])}) | {int(g['otekiden_az'])} ({int(g['otekiden_eksik'])}) | "
              f"{g['asim']:.2f} s ({g['oteki_asim']:.2f} s) | {boy} |"
              + (f" {int(g['iki'])} of {int(g['iki_n'])}, {int(g['iki_kosudan_az'])} ({int(g['iki_kosudan_eksik'])}), "
                 f"{int(g['iki_uzun'])} |" if iki else ''))
        for k, v in g.items():
            top[(s, k)] = max(top[(s, k)], v) if 'asim' in k else top[(s, k)] + v
    for s in sorted({k[0] for k in top}, key=float):
        t = {k: v for (ss, k), v in top.items() if ss == s}
        print(f"| all | all | {s} | {int(t.get('n', 0))} | {int(t.get('once', 0))} | {int(t.get('bu', 0))} | "
              f"{int(t.get('kosu', 0))} | {int(t.get('oteki', 0))} of {int(t.get('oteki_n', 0))} "
              f"(re-nest {int(t.get('oteki_bu', 0))}) | {int(t.get('kosudan_az', 0))} ({int(t.get('kosudan_eksik', 0))}) | "
              f"{int(t.get('otekiden_az', 0))} ({int(t.get('otekiden_eksik', 0))}) | {t.get('asim', 0):.2f} s "
              f"({t.get('oteki_asim', 0):.2f} s) | {t.get('boy', 0):.0f} / {t.get('kosu_boy', 0):.0f} / "
              f"{t.get('oteki_boy', 0):.0f} ({int(t.get('uzun', 0))} longer) |"
              + (f" {int(t.get('iki', 0))} of {int(t.get('iki_n', 0))}, {int(t.get('iki_kosudan_az', 0))} "
                 f"({int(t.get('iki_kosudan_eksik', 0))}), {int(t.get('iki_uzun', 0))} |" if iki else ''))
    if liste:
        print()
        print('result | before | re-nest | run | other | coil after | coil run | other coil | s taken')
        for r in altta:
            print(' | '.join('' if v is None else str(v) for v in r))


if __name__ == '__main__':
    main()
