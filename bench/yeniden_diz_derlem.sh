#!/usr/bin/env bash
# A corpus of edited engine layouts, nested again by this build and by the
# build of another commit on the very same files, each pair in the same
# minute.
#
#   bench/yeniden_diz_derlem.sh OUT BENCH [OTHER_BENCH[:SECOND_OTHER]] [--seconds 1,2,6] [--lanes N] [--only PATTERN]
#
#   --only PATTERN      only the edited jobs whose name matches (a glob)
#   --only-at S=PATTERN the same, at the time S alone
#   OUT          a folder outside the checkout (made if missing)
#   BENCH        this build's bench/yeniden_diz
#   OTHER_BENCH  another build's bench/yeniden_diz (optional; a second one
#                after a colon is run too, into .oteki2.json)
#
# Jobs are made from the eleven part types of the shared coil job
# (coil_renest_91_w1500_gap7_raised_to9) on plain, round, L, U and holed
# plates and on a coil, at margins 0-10 and part gaps 0.3-10, with one
# type or eleven. Each is nested by the engine for 2 s, and its first sheet
# edited (a copy moved 0.3, 1 and 3 mm onto its neighbour, turned 1, 15 and
# 180 degrees, the gap raised and, off the coil, the margin raised by
# 1-5 mm) into OUT/duzenli, one job per edit (BENCH --elle --duzenli). Each
# edited job is then nested again at every time of --seconds by BENCH with
# --kosu (the engine's run of the same copies on one sheet of that plate,
# or the coil run of them, on an engine of its own) and right after it by
# OTHER_BENCH. Results: OUT/sonuc/<edit>_<s>s.{bu,oteki}.json, a JSON line
# a sheet. bench/yeniden_diz_derlem_ozet.py OUT sums them in tables.
# Set VELMORAK_DERLEM_SAYI to make fewer layouts (the first N).
set -euo pipefail
OUT=${1:?OUT}; BENCH=${2:?BENCH}; shift 2
OTHER=""
if [[ $# -gt 0 && $1 != --* ]]; then OTHER=$1; shift; fi
SECONDS_LIST=1,2,6; LANES=3; ONLY=""
declare -A ONLY_AT
while [[ $# -gt 0 ]]; do
  case $1 in
    --seconds) SECONDS_LIST=$2; shift 2;;
    --lanes) LANES=$2; shift 2;;
    --only) ONLY=$2; shift 2;;
    --only-at) ONLY_AT[${2%%=*}]=${2#*=}; shift 2;;
    *) echo "unknown option $1" >&2; exit 2;;
  esac
done
HERE=$(cd "$(dirname "$0")" && pwd)
TEMPLATE=${VELMORAK_DERLEM_SABLON:-/work/shared/repro/projects/coil_renest_91_w1500_gap7_raised_to9.nest}
mkdir -p "$OUT/isler" "$OUT/duzenli" "$OUT/sonuc"

if [[ ! -f $OUT/isler/.made ]]; then
python3 - "$TEMPLATE" "$OUT/isler" "${VELMORAK_DERLEM_SAYI:-44}" <<'EOF'
import json, math, sys, copy
tpl, out, limit = sys.argv[1], sys.argv[2], int(sys.argv[3])
t = json.load(open(tpl))
def circle(cx, cy, r, n):
    return [[round(cx + r*math.cos(2*math.pi*k/n), 4), round(cy + r*math.sin(2*math.pi*k/n), 4)] for k in range(n)]
plates = {
  'duz':     dict(g=1250.0, y=1000.0, sekil=None),
  'yuvarlak': dict(g=1200.0, y=1200.0, sekil={'dis': circle(600, 600, 600, 3770), 'delikler': []}),
  'L':       dict(g=1200.0, y=1000.0, sekil={'dis': [[0,0],[1200,0],[1200,450],[600,450],[600,1000],[0,1000]], 'delikler': []}),
  'U':       dict(g=1200.0, y=1000.0, sekil={'dis': [[0,0],[1200,0],[1200,1000],[850,1000],[850,400],[350,400],[350,1000],[0,1000]], 'delikler': []}),
  'delikli': dict(g=1250.0, y=1000.0, sekil={'dis': [[0,0],[1250,0],[1250,1000],[0,1000]],
                                            'delikler': [circle(625, 500, 180, 1130), [[150,150],[350,150],[350,250],[150,250]]]}),
  'buyuk':   dict(g=2000.0, y=2000.0, sekil={'dis': circle(1000, 1000, 1000, 6283), 'delikler': []}),
}
margins = [0, 1, 3, 5, 10, 2, 0.5, 7]
gaps = [0.3, 1, 3, 7, 10, 5, 0.5, 2]
singles = ['gusset_120x80', 'L_plain', 'disc_50', 'plain', 'dart_60', 'bar_400x40']
names = [p['ad'] for p in t['parcalar']]
base_counts = {p['ad']: p['adet'] for p in t['parcalar']}
jobs = []
order = ['duz', 'yuvarlak', 'L', 'U', 'delikli', 'rulo']
k = 0
for i in range(8):
    for plate in order:
        jobs.append((plate, margins[(i + k) % 8], gaps[(i * 3 + k) % 8], 'tek' if (i + k) % 2 else 'onbir', k))
        k += 1
# Large sheets: the round Ø2000 plate with 5-8 times the copies.
jobs.insert(5, ('buyuk', 1, 5, 'onbir', 99))
jobs.insert(17, ('buyuk', 3, 1, 'onbir', 98))
jobs = jobs[:limit]
for plate, m, g, kind, k in jobs:
    j = copy.deepcopy(t)
    j['levhalar'] = []
    j['ayarlar']['parca_araligi'] = float(g)
    j['ayarlar']['kenar_payi'] = float(m)
    j['ayarlar']['sure'] = 2.0
    y = j['ayarlar']['yuva']
    keep = set(names) if kind == 'onbir' else {singles[k % len(singles)]}
    parts = [p for p in j['parcalar'] if p['ad'] in keep]
    area_scale = 1.0
    if plate == 'buyuk':
        area_scale = 5.0 if k == 99 else 8.0
    for p in parts:
        if kind == 'onbir':
            p['adet'] = int(round(base_counts[p['ad']] * 1.6 * area_scale))
        else:
            big = p['ad'] in ('bar_400x40', 'plain')
            p['adet'] = 40 if big else 150
    j['parcalar'] = parts
    if plate == 'rulo':
        y['plaka_modu'] = 'Gelişmiş'; y['gelismis_mod'] = 'Rulo'
        y['rulo_genislik'] = 1000.0 if k % 2 else 1500.0
        y['rulo_marj'] = float(m)
        j['stoklar'] = [dict(ad='Plate 1', g=3000.0, y=1500.0, adet=1, artik=False, aktif=True, marj=float(m), sinir=None)]
    else:
        y['plaka_modu'] = 'Liste'
        pl = plates[plate]
        s = dict(ad=plate, g=pl['g'], y=pl['y'], adet=1, artik=pl['sekil'] is not None, aktif=True, marj=float(m), sinir=None)
        if pl['sekil'] is not None: s['sekil'] = pl['sekil']
        j['stoklar'] = [s]
    name = f"{plate}_{kind}_m{m:g}_g{g:g}_{k}.nest"
    json.dump(j, open(f"{out}/{name}", 'w'))
EOF
touch "$OUT/isler/.made"
fi

# Runs "$@" in the background, at most LANES at once.
lane() {
  while (( $(jobs -rp | wc -l) >= LANES )); do wait -n || true; done
  "$@" &
}

# The edits (the raise 1-5 mm by the layout's place in the list).
if [[ ! -f $OUT/duzenli/.made ]]; then
  n=0
  for f in "$OUT"/isler/*.nest; do
    raise=$(( n % 5 + 1 )); n=$((n+1))
    ways=komsu,dondur,aralik,kenar
    [[ $(basename "$f") == rulo_* ]] && ways=komsu,dondur,aralik
    lane sh -c '"$0" --elle --nest 2 --moves 0.3,1,3 --turns 1,15,180 --raise "$1" --ways "$2" --duzenli "$3" "$4" > /dev/null 2>&1' \
      "$BENCH" "$raise" "$ways" "$OUT/duzenli" "$f"
  done
  wait
  touch "$OUT/duzenli/.made"
fi

# Each edited job nested again at each time: this build (with the run
# beside it), then the other build, one after the other in the same lane.
renest() {
  local f=$1 s=$2 b
  b=$OUT/sonuc/$(basename "$f" .nest)_${s}s
  [[ -s $b.bu.json ]] || "$BENCH" --seconds "$s" --kosu "$f" > "$b.bu.json" 2>/dev/null || true
  local o1=${OTHER%%:*} o2=""
  [[ $OTHER == *:* ]] && o2=${OTHER#*:}
  if [[ -n $o1 && ! -s $b.oteki.json ]]; then "$o1" --seconds "$s" "$f" > "$b.oteki.json" 2>/dev/null || true; fi
  if [[ -n $o2 && ! -s $b.oteki2.json ]]; then "$o2" --seconds "$s" --kosu "$f" > "$b.oteki2.json" 2>/dev/null || true; fi
}
IFS=, read -ra TIMES <<< "$SECONDS_LIST"
for s in "${TIMES[@]}"; do
  for f in "$OUT"/duzenli/*.nest; do
    [[ -n $ONLY && $(basename "$f") != $ONLY ]] && continue
    [[ -n ${ONLY_AT[$s]:-} && $(basename "$f") != ${ONLY_AT[$s]} ]] && continue
    lane renest "$f" "$s"
  done
done
wait
