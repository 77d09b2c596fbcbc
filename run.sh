#!/usr/bin/env bash
# Installs what is missing, builds Tavex (Release) and starts it; arguments pass through,
# for example ./run.sh --batch examples/demo.tvx
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
# Build messages go to stderr, so that the output document of --batch alone reaches stdout. The
# first build shows its progress; later rebuilds speak only when they fail.
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVEX_BUILD_TESTS=OFF >/dev/null
if [ -x "$here/build/tavex" ]; then
  if ! cmake --build "$here/build" --target tavex >"$here/build/last-build.log" 2>&1; then
    cat "$here/build/last-build.log" >&2
    exit 1
  fi
else
  echo "Building Tavex (the first build takes several minutes) ..." >&2
  cmake --build "$here/build" --target tavex >&2
fi
exec "$here/build/tavex" "$@"
