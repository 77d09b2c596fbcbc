#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test through ctest (arguments pass through to that ctest); then builds the same tree in
# Release and runs the script tests, the examples and the fuzz replays against it, because the
# sanitizers change the code that runs: a fault that only optimised code meets (an alignment the
# optimiser relies on, say) shows only there.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

build="$here/build-test"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVEX_SANITIZE=ON -DTAVEX_BUILD_TESTS=ON
cmake --build "$build" -j "$(nproc)"
status=0
(cd "$build" && ctest --output-on-failure -j "$(nproc)" "$@") || status=1

release="$here/build-release-test"
cmake -S "$here" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVEX_BUILD_TESTS=ON -DTAVEX_BUILD_GUI=OFF
cmake --build "$release" -j "$(nproc)" --target script_tests fuzz_replays
(cd "$release" && ctest --output-on-failure -j "$(nproc)" -R '^(Scripts/ScriptTest\.|FuzzReplay\.)') || status=1
exit "$status"
