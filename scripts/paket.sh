#!/usr/bin/env bash
# Builds the Debian package the way Debian builds its own: Debian's compiler flags
# (dpkg-buildflags, with every hardening feature), the time of the commit as SOURCE_DATE_EPOCH
# (unless one is given) for every timestamp in the binary and the package, and the source
# folder mapped out of the binary. The same commit gives the same bytes in any folder.
#
#   bash scripts/paket.sh [BUILD_DIR]    # default build-paket/
#
# Prints the package's path and SHA-256 last.
set -euo pipefail
cd "$(dirname "$0")/.."
bau=${1:-build-paket}
bash scripts/deps.sh

umask 022
export LC_ALL=C.UTF-8 TZ=UTC
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  # A tree without git (an unpacked copy) takes the date of the newest changelog entry.
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null ||
    dpkg-parsechangelog -l packaging/changelog -STimestamp)
fi
# rcc takes it for the times of the embedded files, CPack for every member of the package.
export SOURCE_DATE_EPOCH

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake does not read CPPFLAGS; _FORTIFY_SOURCE and friends go with the compiler flags.
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# The paket preset is Release without its -O3: the optimisation and -g are Debian's; CPack
# strips the binary.
cmake --preset paket -B "$bau" "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
  >/dev/null
cmake --build "$bau"
rm -f "$bau"/cylindor_*.deb
(cd "$bau" && cpack -G DEB >/dev/null)
paket=$(ls "$bau"/cylindor_*.deb)
echo "package: $paket (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"
sha256sum "$paket"
