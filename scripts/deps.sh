#!/usr/bin/env bash
# Installs with apt-get whatever of the build and test tools is missing (Debian 12 and 13).
# Every name below is a real package on both releases (no transitional ones such as
# pkg-config or libgl1-mesa-dev); a name that differs between them would be chosen by
# VERSION_CODENAME from /etc/os-release.
# As root it runs apt-get directly; a normal user is asked for sudo, once, and told what for.
set -euo pipefail
pakete=(g++ cmake ninja-build pkgconf qt6-base-dev libpulse-dev libxcb1-dev qt6-translations-l10n
        libgl-dev libxkbcommon-dev libwayland-dev qt6-base-private-dev qt6-wayland
        appstream desktop-file-utils dpkg-dev file fonts-dejavu-core "$@")
fehlt=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlt+=("$p")
done
[ ${#fehlt[@]} -eq 0 ] && exit 0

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
"${als_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${fehlt[@]}"
