#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when
# they are missing. Run as root on Debian 12.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libncurses-dev libarchive-dev zlib1g-dev libutf8proc-dev libgtest-dev libgmock-dev
          tmux zip unzip arj arc lhasa jlha-utils 7zip gcab xorriso zstd xz-utils bzip2 clamav clang llvm python3 clang-format
          man-db groff-base chromium chromium-driver python3-selenium)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
