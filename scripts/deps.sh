#!/usr/bin/env bash
# Installs with apt-get whatever of the build and test tools is missing (Debian 12, as root).
set -euo pipefail
pakete=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-multimedia-dev libgl1-mesa-dev libxkbcommon-dev
        appstream desktop-file-utils dpkg-dev file "$@")
fehlt=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlt+=("$p")
done
if [ ${#fehlt[@]} -gt 0 ]; then
  echo "Installing: ${fehlt[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${fehlt[@]}"
fi
