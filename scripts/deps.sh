#!/usr/bin/env bash
# Installs with apt-get whatever of the build and test tools is missing (Debian 12 and 13).
# Every name below is a real package on both releases (no transitional ones such as
# pkg-config or libgl1-mesa-dev); a name that differs between them would be chosen by
# VERSION_CODENAME from /etc/os-release.
# A name given with a trailing ? is wanted where the release has it (clang-format-14 is
# Debian 12's, not 13's): installed when apt offers it, else named, and what needs it skips.
# As root it runs apt-get directly; a normal user is asked for sudo, once, and told what for.
set -euo pipefail
pakete=(g++ cmake ninja-build pkgconf qt6-base-dev libpulse-dev libxcb1-dev qt6-translations-l10n
        libgl-dev libxkbcommon-dev libwayland-dev qt6-base-private-dev qt6-wayland
        appstream desktop-file-utils dpkg-dev file fonts-dejavu-core)
wahl=()
for a in "$@"; do
  case $a in
  *\?) wahl+=("${a%\?}") ;;
  *) pakete+=("$a") ;;
  esac
done
da() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
angeboten() { apt-cache policy "$1" 2>/dev/null | grep -q '^  Candidate: [^(]'; }
fehlt=()
for p in "${pakete[@]}"; do
  da "$p" || fehlt+=("$p")
done
# The wanted ones apt offers join the missing; the others are asked for again after an update.
unbekannt=()
for p in ${wahl[@]+"${wahl[@]}"}; do
  da "$p" && continue
  if angeboten "$p"; then fehlt+=("$p"); else unbekannt+=("$p"); fi
done
nicht_angeboten() {
  [ $# -eq 0 ] || echo "Not offered by this release's apt, so the checks that need them are skipped: $*"
}
if [ ${#fehlt[@]} -eq 0 ]; then
  # Nothing is missing that could be had: no update, no sudo.
  nicht_angeboten ${unbekannt[@]+"${unbekannt[@]}"}
  exit 0
fi

echo "Installing: ${fehlt[*]}"
als_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "These Debian packages are missing and sudo is not there to install them." >&2
    echo "As root, run: apt-get install ${fehlt[*]}" >&2
    exit 1
  fi
  echo "(through sudo, which may ask for your password)"
  als_root=(sudo)
fi
"${als_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
rest=()
for p in ${unbekannt[@]+"${unbekannt[@]}"}; do
  if angeboten "$p"; then fehlt+=("$p"); else rest+=("$p"); fi
done
nicht_angeboten ${rest[@]+"${rest[@]}"}
"${als_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${fehlt[@]}"
