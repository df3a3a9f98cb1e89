#!/usr/bin/env bash
# Builds Cylindor and runs its tests inside a fresh Debian 13 ("trixie", Qt 6.8, g++ 14) root,
# made with debootstrap from the Debian archive that the machine's own apt sources name.
# Runs every test that needs no sound server, window manager, compositor or accessibility
# bus (test preset ohne-desktop), then the compositor tests (label kompositor) on Debian
# 13's weston, sway, mutter and KWin; the machine's own release runs all.
#
# The root is new on every run, so `scripts/deps.sh` is tried as on a fresh machine. What is
# kept between runs lies outside the clone, under CYLINDOR_CI_CACHE (default
# /var/cache/cylindor-ci): the downloaded .deb files and a ccache. Needs root (debootstrap,
# chroot, mount).
set -euo pipefail
cd "$(dirname "$0")/.."
quelle=$PWD
cache=${CYLINDOR_CI_CACHE:-/var/cache/cylindor-ci}
release=trixie

uhr() { date +%s; }
schritt() { echo "== debian13: $* ($(($(uhr) - beginn)) s)"; }
beginn=$(uhr)

if [ "$(id -u)" -ne 0 ]; then
  echo "debian13: needs root for debootstrap and chroot" >&2
  exit 1
fi
command -v debootstrap >/dev/null || bash scripts/deps.sh debootstrap

# The archive: the first URI the machine's sources use for its own release's main suite.
eigene=$(. /etc/os-release && echo "$VERSION_CODENAME")
archiv=$(
  {
    # deb822 .sources files: URIs and Suites in one stanza
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -e "$f" ] || continue
      awk -v rel="$eigene" '
        /^URIs:/   { uri = $2 }
        /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == rel) print uri }
        /^$/       { uri = "" }' "$f"
    done
    # one-line sources: deb URI SUITE COMPONENTS...
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | awk -v rel="$eigene" '$1 == "deb" { u = ($2 ~ /^\[/) ? $3 : $2; s = ($2 ~ /^\[/) ? $4 : $3; if (s == rel) print u }'
  } | head -n1 || true
)
if [ -z "$archiv" ]; then
  echo "debian13: no apt source for '$eigene' found to take the archive from" >&2
  exit 1
fi

mkdir -p "$cache/debs" "$cache/ccache"
wurzel=$(mktemp -d /var/tmp/cylindor-debian13.XXXXXX)
# mktemp's 700 would be the root's own /: a test that runs a compositor as nobody could read nothing.
chmod 755 "$wurzel"
eingehaengt=()
aufraeumen() {
  local i
  for ((i = ${#eingehaengt[@]} - 1; i >= 0; i--)); do
    umount "${eingehaengt[i]}" 2>/dev/null || umount -l "${eingehaengt[i]}" || true
  done
  # --one-file-system: should a mount have stayed, what lies behind it is not touched.
  rm -rf --one-file-system "$wurzel" "${nackt:-}"
}
trap aufraeumen EXIT
haenge() { # haenge [-in ROOT] ZIEL MOUNT-ARGS...: mounts into a root, remembered for the end
  local basis=$wurzel
  if [ "$1" = -in ]; then basis=$2; shift 2; fi
  local ziel=$basis$1
  shift
  mkdir -p "$ziel"
  mount "$@" "$ziel"
  eingehaengt+=("$ziel")
}

schritt "debootstrap $release from $archiv"
debootstrap --variant=minbase --cache-dir="$cache/debs" "$release" "$wurzel" "$archiv" \
  >"$wurzel.debootstrap.log" 2>&1 || { tail -n 30 "$wurzel.debootstrap.log" >&2; exit 1; }
rm -f "$wurzel.debootstrap.log"
echo "deb $archiv $release main" >"$wurzel/etc/apt/sources.list"
cp /etc/resolv.conf "$wurzel/etc/resolv.conf" 2>/dev/null || true
# A copy of the bare root, where the package is later installed as a player would.
nackt=$wurzel.nackt
cp -a "$wurzel" "$nackt"

haenge /proc -t proc proc
haenge /dev --bind /dev
haenge /dev/pts --bind /dev/pts
haenge /tmp -t tmpfs tmpfs
haenge /var/cache/apt/archives --bind "$cache/debs"
haenge /ccache --bind "$cache/ccache"
mkdir -p "$wurzel/cylindor"
git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$wurzel/cylindor"

drinnen() {
  chroot "$wurzel" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    CCACHE_DIR=/ccache CCACHE_BASEDIR=/cylindor CMAKE_CXX_COMPILER_LAUNCHER=ccache bash -c "cd /cylindor && $1"
}

schritt "scripts/deps.sh in the new root"
drinnen "apt-get update -qq && bash scripts/deps.sh ccache" >"$wurzel/deps.log" 2>&1 \
  || { tail -n 40 "$wurzel/deps.log" >&2; exit 1; }
drinnen "g++ --version | head -n1; cmake --version | head -n1; dpkg-query -W -f='Qt \${Version}\n' qt6-base-dev"

schritt "build"
drinnen "cmake --preset normal >/dev/null && cmake --build --preset normal"

schritt "tests (all but desktop and realtime)"
rc=0
drinnen "ctest --preset ohne-desktop" || rc=$?

# The compositor tests on Debian 13's own weston, sway, mutter and KWin with their XWayland
# (label kompositor), with what they start and measure; wlroots and weston keep their buffers in
# /dev/shm.
schritt "compositor tests (weston, sway, mutter, KWin)"
haenge /dev/shm -t tmpfs tmpfs
haenge /tmp/.X11-unix -t tmpfs -o mode=1777 tmpfs
if drinnen "DEBIAN_FRONTEND=noninteractive apt-get install -y -qq weston sway xwayland wtype xvfb xdotool x11-utils \
              x11-xserver-utils python3 python3-numpy python3-pil >/tmp/kompositor-apt.log 2>&1 \
              && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mutter dbus-daemon \
                   python3-dbus python3-pyatspi at-spi2-core kwin-wayland kwin-style-breeze >>/tmp/kompositor-apt.log 2>&1 \
              || { tail -n 20 /tmp/kompositor-apt.log; exit 1; }"; then
  # Everything they need was just installed: a compositor test that skips fails here.
  drinnen "weston --version; sway --version; mutter --version | head -n1; ctest --test-dir build --output-on-failure -L kompositor 2>&1 | tee /tmp/kompositor.log
           r=\${PIPESTATUS[0]}
           if grep -q '(Skipped)\$' /tmp/kompositor.log; then echo 'debian13: compositor tests skipped:'; grep '(Skipped)\$' /tmp/kompositor.log; exit 1; fi
           exit \$r" || rc=$?
else
  rc=1
fi

# The package as scripts/paket.sh makes it, built twice from two copies of the tree in two
# folders (same bytes), and lintian (no error, no warning), as on Debian 12. The time of the
# commit comes from the clone outside, as the copy in the root has no git.
schritt "package (built twice, lintian)"
zeit=$(git log -1 --format=%ct 2>/dev/null || true)
drinnen "bash scripts/deps.sh lintian >/dev/null && TMPDIR=/var/tmp ${zeit:+SOURCE_DATE_EPOCH=$zeit} bash scripts/paket_pruefen.sh \
           && dpkg-deb -f build-paket/cylindor_*.deb Depends Recommends" || rc=1

# The package with its dependencies only (no recommends) on the bare root, the game started by
# its menu entry on an X server there (it must still run after some seconds, not end for a
# missing part), then apt remove --purge, which must leave none of its files behind.
schritt "package on a minimal system"
if cp "$wurzel"/cylindor/build-paket/cylindor_*.deb scripts/paket_einbau.sh "$nackt/root/"; then
  haenge -in "$nackt" /proc -t proc proc
  haenge -in "$nackt" /dev --bind /dev
  haenge -in "$nackt" /tmp -t tmpfs tmpfs
  haenge -in "$nackt" /var/cache/apt/archives --bind "$cache/debs"
  chroot "$nackt" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 bash -c '
    set -e
    apt-get update -qq
    bash /root/paket_einbau.sh --starten /root/cylindor_*.deb' || rc=1
else
  rc=1
fi

schritt "done, rc=$rc"
exit $rc
