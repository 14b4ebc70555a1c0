#!/usr/bin/env bash
# Installs what building and testing the gauge modules needs on Debian
# bookworm (run as root). Anything already present is left alone; when
# nothing is missing, apt is not touched at all.
set -euo pipefail

packages=(
    cmake
    make
    g++
    g++-multilib
    googletest
    g++-mingw-w64-i686
    binutils-mingw-w64-i686
    file
    wine
    wine32:i386
    pkg-config
    libcairo2-dev
    fonts-dejavu-core
    fonts-dejavu-extra
    espeak-ng
    # the bench's drawing: PNG through zlib, for the 32-bit native build
    zlib1g-dev:i386
    python3
    # the benchmark's counter (scripts/bench.sh): qemu-i386 single-stepping,
    # which counts the same on every machine, whether or not its kernel runs
    # 32-bit code itself
    qemu-user
    # the client-request header gauge_perf's counting switch includes, and
    # callgrind for a report where it runs (scripts/bench.sh --tool callgrind)
    valgrind
    gcovr
    # the live panel in a web page: the WebAssembly build (brings binaryen and
    # node) and its tests in headless Chromium, driven over its DevTools pipe
    # by node alone (web/test/browser.js)
    emscripten
    chromium
)

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'ok installed'
}

if [ "$(id -u)" -ne 0 ]; then
    echo "install_prereqs: must run as root" >&2
    exit 1
fi

missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done
# Node.js is wanted as a command: a machine may already have it from another
# build of Node.js, which Debian's package would conflict with.
command -v node >/dev/null || missing+=(nodejs)

if [ "${#missing[@]}" -eq 0 ]; then
    echo "install_prereqs: all packages present"
    exit 0
fi

# wine32 is an i386 package: the architecture has to be known to dpkg (and
# apt's lists fetched for it) before it can be installed.
if ! dpkg --print-foreign-architectures | grep -qx i386 && [ "$(dpkg --print-architecture)" != i386 ]; then
    echo "install_prereqs: adding the i386 architecture"
    dpkg --add-architecture i386
fi

echo "install_prereqs: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"

for p in "${packages[@]}"; do
    if ! installed "$p"; then
        echo "install_prereqs: $p is still not installed" >&2
        exit 1
    fi
done
command -v node >/dev/null || { echo "install_prereqs: node is still missing" >&2; exit 1; }
echo "install_prereqs: done"
