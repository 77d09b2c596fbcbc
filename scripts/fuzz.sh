#!/usr/bin/env bash
# Long random fuzzing, by hand (docs/fuzzing.md): builds the libFuzzer targets with clang and runs
# each, one after the other at the lowest priority, starting from its corpus in the repository
# (fuzz/corpus/NAME) and its past findings (fuzz/findings/NAME).
#
#   scripts/fuzz.sh [--update-corpus] [SECONDS_PER_TARGET] [TARGET...]
#
# Default 60 seconds, every target. The corpus grows in build-fuzz/corpus/TARGET; a finding is
# written to build-fuzz/findings/ and fails the script. After a run without findings the grown
# corpus is minimised (libFuzzer's merge keeps the fewest inputs that reach the same coverage)
# into build-fuzz/minimised/NAME; with --update-corpus that replaces fuzz/corpus/NAME.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
update_corpus=0
if [ "${1:-}" = "--update-corpus" ]; then
  update_corpus=1
  shift
fi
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

# Inputs of at most 8 KiB, 20 s each, 3 GiB of memory.
options=(-timeout=20 -rss_limit_mb=3072 -max_len=8192)

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$build/findings" "$build/work"
passed=0
failed=0
for target in "${targets[@]}"; do
  name="${target%_fuzz}"
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  cp -r "$here/fuzz/corpus/$name/." "$corpus"
  [ -d "$here/fuzz/findings/$name" ] && cp -r "$here/fuzz/findings/$name/." "$corpus"
  echo "== $target: $seconds s"
  # Runs in build-fuzz/work, where the targets make their scratch folder.
  if ! (cd "$build/work" && nice -n 19 "$build/fuzz/$target" "$corpus" "${options[@]}" -max_total_time="$seconds" \
      -print_final_stats=1 -artifact_prefix="$build/findings/$target-" 2>"$build/work/$target.log"); then
    tail -n 60 "$build/work/$target.log"
    echo "== $target: FINDING (see $build/findings)"
    failed=$((failed + 1))
    continue
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)|^#[0-9]+ *DONE' "$build/work/$target.log" || true
  minimised="$build/minimised/$name"
  rm -rf "$minimised"
  mkdir -p "$minimised"
  (cd "$build/work" && nice -n 19 "$build/fuzz/$target" -merge=1 "${options[@]}" "$minimised" "$corpus" \
    2>"$build/work/$target.merge.log")
  echo "== $target: no finding; minimised corpus: $(ls "$minimised" | wc -l) files, $(du -sh "$minimised" | cut -f1)"
  if [ "$update_corpus" -eq 1 ]; then
    rm -rf "$here/fuzz/corpus/$name"
    cp -r "$minimised" "$here/fuzz/corpus/$name"
  fi
  passed=$((passed + 1))
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
