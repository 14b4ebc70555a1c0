#!/usr/bin/env bash
# Runs a command as on a kernel that cannot run 32-bit code itself:
#   scripts/under_qemu.sh COMMAND [ARGS...]
# e.g. scripts/under_qemu.sh ./test.sh, or
#      scripts/under_qemu.sh ctest --preset win32 -R wine_tests
# The command runs in a user and mount namespace of its own with a private
# binfmt_misc in which every 32-bit x86 program is handed to qemu-i386, so
# the native 32-bit tests and Wine take the qemu path of such a machine.
# Nothing outside the namespace changes: the machine's own binfmt_misc stays
# as it is. Needs a kernel that gives each user namespace its own binfmt_misc
# (Linux 6.7 and later), qemu-user-static and, for Wine, wine64.
set -euo pipefail

if [ "$#" -lt 1 ]; then
    echo "usage: under_qemu.sh COMMAND [ARGS...]" >&2
    exit 2
fi

if [ "${GAUGE_UNDER_QEMU_INSIDE:-}" != 1 ]; then
    missing=()
    command -v qemu-i386-static >/dev/null || missing+=(qemu-user-static)
    [ -x /usr/lib/wine/wineserver64 ] || missing+=(wine64)
    if [ "${#missing[@]}" -gt 0 ]; then
        if [ "$(id -u)" -ne 0 ]; then
            echo "under_qemu: install ${missing[*]} first" >&2
            exit 1
        fi
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2
    fi
    exec env GAUGE_UNDER_QEMU_INSIDE=1 unshare --user --map-root-user --mount "$0" "$@"
fi

# Inside the namespace.
if ! mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null; then
    echo "under_qemu: this kernel ($(uname -r)) gives user namespaces no binfmt_misc of their own" >&2
    exit 1
fi
if [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
    echo "under_qemu: the binfmt_misc here is not a private one" >&2
    exit 1
fi
# 32-bit little-endian ELF executables and shared objects for i386; F: the
# interpreter is opened now.
printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' \
    >/proc/sys/fs/binfmt_misc/register

# Proof that 32-bit programs now go through qemu: qemu-i386 reports an i686
# machine where a 64-bit kernel running the program itself reports x86_64.
probe_dir=$(mktemp -d)
printf '#include <stdio.h>\n#include <sys/utsname.h>\nint main(void){struct utsname u; uname(&u); puts(u.machine); return 0;}\n' >"$probe_dir/probe.c"
gcc -m32 "$probe_dir/probe.c" -o "$probe_dir/probe"
machine=$("$probe_dir/probe")
rm -rf "$probe_dir"
if [ "$machine" != i686 ]; then
    echo "under_qemu: 32-bit programs do not run through qemu here (machine $machine)" >&2
    exit 1
fi
echo "under_qemu: 32-bit programs run through qemu-i386 in this namespace" >&2
unset GAUGE_UNDER_QEMU_INSIDE
exec "$@"
