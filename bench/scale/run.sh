#!/usr/bin/env bash
# Scale benchmark, run by hand: every command in batch mode over generated tables of 10^4, 10^5
# and 10^6 cases, each run in a fresh process under GNU time (wall, CPU = user + system, peak
# resident memory of the whole process). See bench/README.md for the figures.
#
#   bench/scale/run.sh [BUILD_DIR] [SIZES...]      defaults: build-rel 10000 100000 1000000
#
# BUILD_DIR is a Release build with the program:
#   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVEX_BUILD_TESTS=OFF -DTAVEX_BUILD_BENCH=ON
#   cmake --build build-rel --target tavex
# Every run but the first two imports the table first; subtract the import row for the
# command's own share. A run whose output holds an error line counts as failed.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build-rel}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000 1000000)
program=$(cd "$build" && pwd)/tavex
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }


# Largest n for xlc, whose time grows with n^2.
xlc_max=100000

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name|statements (";;" separates lines)
commands=(
  "start (no statement)|"
  "import|import data.csv"
  "export|import data.csv;;export out.csv"
  "compute|import data.csv;;compute score = (q1+q2+q3)/3"
  "freq|import data.csv;;freq education"
  "weightby|import data.csv;;weightby w"
  "ocats|import data.csv;;ocats income"
  "aggr|import data.csv;;aggr hh /MEAN: income /SUM: q1"
  "model + estimate|import data.csv;;model satisfaction age income education trust health;;estimate"
  "model + estimate (exact)|import data.csv;;\$cdfprec true;;model satisfaction age income education trust health;;estimate"
  "coma (6 variables)|import data.csv;;coma q1 q2 q3 trust health satisfaction"
  "xlc (3 inputs)|import data.csv;;xlc k age income education"
)

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "| command | n | wall s | CPU s | peak MiB |"
echo "|---|---|---|---|---|"
for n in "${sizes[@]}"; do
  python3 "$here/make_table.py" "$n" "$work/data.csv"
  for entry in "${commands[@]}"; do
    name=${entry%%|*}
    statements=${entry#*|}
    if [[ $name == xlc* ]] && [ "$n" -gt "$xlc_max" ]; then continue; fi
    printf '%s\n' "${statements//;;/$'\n'}" > "$work/script.tvx"
    (cd "$work" && /usr/bin/time -o time.txt -f '%e %U %S %M' "$program" --batch script.tvx --seed 1 --out out.html)
    read -r wall user system peak_kib < "$work/time.txt"
    status=""
    if grep -q '<font color="red">\[' "$work/out.html"; then status=" (failed)"; fi
    cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')
    printf '| %s%s | %s | %s | %s | %s |\n' "$name" "$status" "$n" "$wall" "$cpu" $((peak_kib / 1024))
  done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
