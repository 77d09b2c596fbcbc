#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each on its corpus, one after the other, at the
# lowest priority. Usage: scripts/fuzz-smoke.sh [SECONDS_PER_TARGET] [TARGET...]
# (default 60 seconds, every target). The corpus grows in build-fuzz/corpus/TARGET, seeded from the
# tests; a finding is written to build-fuzz/findings/ and fails the script.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="$here/build-fuzz"

"$here/scripts/install-deps.sh" clang libclang-rt-14-dev
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVEX_BUILD_FUZZ=ON -DTAVEX_BUILD_TESTS=OFF -DTAVEX_BUILD_GUI=OFF >/dev/null
nice -n 19 cmake --build "$build" -j "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for binary in "$build"/fuzz/*_fuzz; do targets+=("$(basename "$binary")"); done
fi

# Seeds: the script tests for the runner, the CSV fixtures for import, fuzz/seeds/TARGET for the rest.
# Seed files are named by their content, as libFuzzer names its own, so that fixtures of the
# same name in different folders all get in.
copy_seeds() {
  local corpus="$1"
  shift
  find "$@" -print0 | while IFS= read -r -d '' file; do
    cp "$file" "$corpus/$(sha1sum <"$file" | cut -c1-40)"
  done
}
seed() {
  local target="$1" corpus="$build/corpus/$1"
  mkdir -p "$corpus"
  case "$target" in
    runner_fuzz) copy_seeds "$corpus" "$here/tests/scripts" "$here/examples" -name '*.tvx' ;;
    csv_import_fuzz) copy_seeds "$corpus" "$here/tests" -name '*.csv' ;;
  esac
  [ -d "$here/fuzz/seeds/${target%_fuzz}" ] && cp -r "$here/fuzz/seeds/${target%_fuzz}/." "$corpus"
  return 0
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$build/findings" "$build/work"
passed=0
failed=0
for target in "${targets[@]}"; do
  seed "$target"
  echo "== $target: $seconds s"
  # Runs in build-fuzz/work, where the targets make their scratch folder.
  if ! (cd "$build/work" && nice -n 19 "$build/fuzz/$target" "$build/corpus/$target" \
      -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -max_len=8192 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$target-" 2>"$build/work/$target.log"); then
    tail -n 60 "$build/work/$target.log"
    echo "== $target: FINDING (see $build/findings)"
    failed=$((failed + 1))
  else
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)|^#[0-9]+ *DONE' "$build/work/$target.log" || true
    echo "== $target: no finding"
    passed=$((passed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
