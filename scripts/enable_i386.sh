#!/usr/bin/env bash
# Make sure this machine can execute 32-bit x86 programs: the native test
# build is -m32 and Wine runs the 32-bit Windows programs as 32-bit Linux
# processes. Kernels without 32-bit support (some virtual machines) get
# qemu-user registered through binfmt_misc instead, and Wine's native
# 64-bit server for them. Needs root; changes nothing when 32-bit programs
# already run.
set -euo pipefail

probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT
printf 'int main(void){return 0;}\n' > "$probe_dir/probe.c"
if ! gcc -m32 "$probe_dir/probe.c" -o "$probe_dir/probe" 2>/dev/null; then
    echo "enable_i386: cannot build a 32-bit probe (is g++-multilib installed?)" >&2
    exit 1
fi
# Wine's 32-bit processes under qemu talk to the native 64-bit server
# (scripts/wine_env.sh); a machine that runs 32-bit code itself needs neither.
wine_under_qemu_needs() {
    if [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ] && [ ! -x /usr/lib/wine/wineserver64 ]; then
        echo "enable_i386: 32-bit programs run through qemu; installing wine64 for its native server"
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends wine64
    fi
}

if "$probe_dir/probe" 2>/dev/null; then
    wine_under_qemu_needs
    exit 0
fi

echo "enable_i386: this kernel does not run 32-bit programs; registering qemu-i386 with binfmt_misc"
if ! command -v qemu-i386-static >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends qemu-user-static
fi
if [ ! -e /proc/sys/fs/binfmt_misc/register ]; then
    mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
fi
if [ ! -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
    # 32-bit little-endian ELF executables and shared objects for i386; F: the
    # interpreter is opened now, so it also serves later mount namespaces.
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' \
        > /proc/sys/fs/binfmt_misc/register
fi
if ! "$probe_dir/probe"; then
    echo "enable_i386: 32-bit programs still do not run" >&2
    exit 1
fi
wine_under_qemu_needs
