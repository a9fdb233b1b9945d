#!/usr/bin/env bash
# Fetches Debian packages of another architecture and unpacks them into a
# folder (apt-get download, dpkg -x): nothing is installed, so they cannot
# replace the host's own. As root, enables the architecture first if needed.
# Does nothing when the folder already holds the same packages.
#
#   scripts/fetch-target-debs.sh ARCH DEST PACKAGE...
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 ARCH DEST PACKAGE..." >&2; exit 2; }
arch=$1 dest=$2
shift 2
wanted="$*"
if [ -e "$dest/.packages" ] && [ "$(cat "$dest/.packages")" = "$wanted" ]; then
  exit 0
fi

echo "== fetching for $arch: $wanted"
if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "the $arch architecture is not enabled; as root: dpkg --add-architecture $arch && apt-get update" >&2
    exit 1
  fi
  dpkg --add-architecture "$arch"
  apt-get update -qq
fi
rm -rf "$dest" "$dest.debs"
mkdir -p "$dest.debs"
(cd "$dest.debs" && apt-get download -q "${@/%/:$arch}")
for deb in "$dest.debs"/*.deb; do
  dpkg -x "$deb" "$dest"
done
rm -rf "$dest.debs"
echo "$wanted" >"$dest/.packages"
