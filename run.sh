#!/usr/bin/env bash
# Installs what is missing, builds Tavex (Release) and starts it; arguments pass through,
# for example ./run.sh --batch examples/demo.tvx
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVEX_BUILD_TESTS=OFF >/dev/null
cmake --build "$here/build" --target tavex >/dev/null
exec "$here/build/tavex" "$@"
