#!/usr/bin/env bash
# messe13.sh [auf | lauf COMPOSITOR SCALE... | viele DESKTOP STARTS [SCALE...] | ab | alles]
#   Measures the game under Debian 13's mutter 48 and KWin 6 (Qt 6.8) from a Debian 12 machine:
#   auf    makes a Debian 13 root (debootstrap minbase trixie from the archive the machine's apt
#          sources name), mounts what the compositors need, installs the build and measuring
#          packages and builds the game there (into the root's /var/tmp/bau, the tree stays clean)
#   lauf   runs messe.sh in the root, once per scale; output lands in $MESSE13_AUS/COMP-SCALE.txt
#   viele  runs viele_starts.sh in the root (DESKTOP as it takes them), STARTS starts in one
#          session, once per scale (default 1); output in $MESSE13_AUS/DESKTOP-viele-SCALE.txt
#   ab     unmounts everything below the root and removes it
#   alles  auf, lauf mutter and kwin at 1 1.25 1.5 2, ab
# Environment: MESSE13_WURZEL (root, default /var/tmp/cylindor-messe13), MESSE13_DEBS (apt
#   cache, default /var/cache/cylindor-ci/debs), MESSE13_CCACHE (default /var/cache/cylindor-ci/ccache),
#   MESSE13_AUS (results, default /var/tmp/messe13-aus). Needs root (debootstrap, chroot, mount).
set -euo pipefail
baum=$(cd "$(dirname "$0")/../.." && pwd)
wurzel=${MESSE13_WURZEL:-/var/tmp/cylindor-messe13}
debs=${MESSE13_DEBS:-/var/cache/cylindor-ci/debs}
ccache=${MESSE13_CCACHE:-/var/cache/cylindor-ci/ccache}
aus=${MESSE13_AUS:-/var/tmp/messe13-aus}
release=trixie
# what messe.sh and viele_starts.sh need beyond the build (tools/desktops/README.md)
messpakete="sway mutter kwin-wayland kwin-style-breeze libkscreen-bin plasma-wayland-protocols
  libwayland-bin wayland-utils libwayland-dev gcc pkgconf xwayland xdotool x11-utils x11-xserver-utils dbus dbus-daemon
  python3 python3-dbus python3-gi gir1.2-glib-2.0 python3-numpy python3-pil gstreamer1.0-tools
  gstreamer1.0-pipewire gstreamer1.0-plugins-base gstreamer1.0-plugins-good pipewire wireplumber procps"

[ "$(id -u)" -eq 0 ] || { echo "messe13: needs root (debootstrap, chroot, mount)" >&2; exit 1; }

drinnen() {
  chroot "$wurzel" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    CCACHE_DIR=/ccache CCACHE_BASEDIR=/cylindor TMPDIR=/tmp bash -c "$1"
}

eingehaengt() { # mount points below the root, deepest first
  awk -v w="$wurzel" '$2 == w || index($2, w "/") == 1 { print $2 }' /proc/mounts | sort -r
}

haenge() { # ZIEL MOUNT-ARGS...: once only, so auf can be run again
  local ziel=$wurzel$1
  shift
  mkdir -p "$ziel"
  mountpoint -q "$ziel" || mount "$@" "$ziel"
}

auf() {
  if [ ! -e "$wurzel/etc/debian_version" ]; then
    command -v debootstrap >/dev/null || bash "$baum/scripts/deps.sh" debootstrap
    # the archive: the first URI the machine's apt sources use (deb822 or one-line form)
    local archiv
    archiv=$(
      {
        awk '/^URIs:/ { print $2 }' /etc/apt/sources.list.d/*.sources 2>/dev/null
        awk '$1 == "deb" { print ($2 ~ /^\[/) ? $3 : $2 }' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null
      } | grep -v security | head -n1 || true
    )
    [ -n "$archiv" ] || { echo "messe13: no apt source to take the archive from" >&2; exit 1; }
    mkdir -p "$wurzel" "$debs"
    # the compositors run as root here but read the root as others do; mktemp's 700 would not do
    chmod 755 "$wurzel"
    echo "== debootstrap $release from $archiv"
    debootstrap --variant=minbase --cache-dir="$debs" "$release" "$wurzel" "$archiv" >"$wurzel.log" 2>&1 \
      || { tail -n 30 "$wurzel.log" >&2; exit 1; }
    echo "deb $archiv $release main" >"$wurzel/etc/apt/sources.list"
  fi
  cp /etc/resolv.conf "$wurzel/etc/resolv.conf" 2>/dev/null || true
  mkdir -p "$debs" "$ccache"
  haenge /proc -t proc proc
  haenge /dev --bind /dev
  haenge /dev/pts --bind /dev/pts
  haenge /dev/shm -t tmpfs tmpfs
  haenge /tmp -t tmpfs -o mode=1777 tmpfs
  haenge /tmp/.X11-unix -t tmpfs -o mode=1777 tmpfs
  haenge /var/cache/apt/archives --bind "$debs"
  haenge /ccache --bind "$ccache"
  haenge /cylindor --bind "$baum"
  echo "== packages"
  drinnen "cd /cylindor && apt-get update -qq && bash scripts/deps.sh ccache \
           && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $(echo $messpakete)" \
    >"$wurzel/var/tmp/pakete.log" 2>&1 || { tail -n 30 "$wurzel/var/tmp/pakete.log" >&2; exit 1; }
  drinnen "dbus-uuidgen --ensure"
  drinnen "dpkg-query -W -f='\${Package} \${Version}\n' mutter kwin-wayland xwayland qt6-base-dev qt6-wayland"
  echo "== build"
  drinnen "cd /cylindor && cmake --preset normal -B /var/tmp/bau -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null \
           && nice cmake --build /var/tmp/bau -j2 --target cylindor"
}

lauf() { # COMPOSITOR SCALE...
  local comp=$1 s
  shift
  mkdir -p "$aus"
  for s in "$@"; do
    local beginn=$SECONDS
    echo "== $comp at scale $s"
    drinnen "mkdir -p /var/tmp/aus/$comp-$s && SCALE=$s OUT=/var/tmp/aus/$comp-$s \
             bash /cylindor/tools/desktops/messe.sh $comp /var/tmp/bau/app/cylindor" \
      >"$aus/$comp-$s.txt" 2>"$aus/$comp-$s.log" || true
    rm -rf "${aus:?}/$comp-$s"
    cp -a "$wurzel/var/tmp/aus/$comp-$s" "$aus/" 2>/dev/null || true
    echo "$comp scale $s: $((SECONDS - beginn)) s" | tee -a "$aus/zeiten.txt"
    cat "$aus/$comp-$s.txt"
  done
}

viele() { # DESKTOP STARTS [SCALE...]
  local desktop=$1 starts=$2 s
  shift 2
  mkdir -p "$aus"
  # the program as the tree has it now
  drinnen "nice cmake --build /var/tmp/bau -j2 --target cylindor >/dev/null"
  for s in "${@:-1}"; do
    local beginn=$SECONDS
    echo "== $desktop, $starts starts, scale $s"
    drinnen "bash /cylindor/tools/desktops/viele_starts.sh $desktop /var/tmp/bau/app/cylindor $starts $s" \
      >"$aus/$desktop-viele-$s.txt" 2>"$aus/$desktop-viele-$s.log" || true
    echo "$desktop viele scale $s: $((SECONDS - beginn)) s" | tee -a "$aus/zeiten.txt"
    tail -n 7 "$aus/$desktop-viele-$s.txt"
  done
}

ab() {
  local m
  for m in $(eingehaengt); do umount "$m" 2>/dev/null || umount -l "$m"; done
  if [ -n "$(eingehaengt)" ]; then
    echo "messe13: still mounted below $wurzel, not removed" >&2
    exit 1
  fi
  # --one-file-system: should a mount have stayed, what lies behind it is not touched
  rm -rf --one-file-system "$wurzel" "$wurzel.log"
}

case ${1:-alles} in
  auf) auf ;;
  lauf) shift; lauf "$@" ;;
  viele) shift; viele "$@" ;;
  ab) ab ;;
  alles)
    trap ab EXIT
    auf
    lauf mutter 1 2 1.5 1.25
    lauf kwin 1 2 1.5 1.25
    ;;
  *) sed -n '2,15p' "$0" >&2; exit 2 ;;
esac
