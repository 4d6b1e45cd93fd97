#!/usr/bin/env bash
# Sets up and starts Quorbel/2 on the bundled sample BBS. The sample is
# copied to a scratch directory first, so running it never changes the
# repository. Extra arguments are passed to the program.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"

bash scripts/install-deps.sh
cmake -S . -B build-demo -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
      -DQUORBEL_BENCH=OFF -DQUORBEL_SANITIZE=OFF -DQUORBEL_FUZZ=OFF >/dev/null
cmake --build build-demo --target quorbel

scratch="${QUORBEL_SCRATCH:-$(mktemp -d /tmp/quorbel-demo.XXXXXX)}"
bash scripts/make-demo-bbs.sh "$scratch"
echo "Sample BBS in $scratch"
cd "$scratch"
exec "$repo/build-demo/quorbel" "$@"
