#!/bin/sh
# Installs the Debian packages the build needs, or says which are missing.
set -e
pkgs="cmake g++ make pkg-config python3 googletest libgtest-dev libbenchmark-dev qt6-base-dev libsdl2-mixer-dev timgm6mb-soundfont fonts-ipafont-gothic chromium"
missing=""
for p in $pkgs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
else
  echo "Please install these Debian packages first (as root):"
  echo "  apt-get install$missing"
  exit 1
fi
