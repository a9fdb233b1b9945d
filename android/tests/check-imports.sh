#!/usr/bin/env bash
# Fails when the library imports a function that no import list names. The
# lists (android/imports/<soname>.txt) give what the library may take from
# each of Android's system libraries, each looked up in Android's published
# symbol lists; a new call must be checked there and listed first.
#
#   check-imports.sh READELF LIBRARY IMPORT_LIST...
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 READELF LIBRARY IMPORT_LIST..." >&2; exit 2; }
readelf=$1 lib=$2
shift 2

listed=$(for list in "$@"; do sed 's/#.*//' "$list" | awk 'NF { print $1 }'; done | LC_ALL=C sort -u)
imported=$("$readelf" --dyn-syms -W "$lib" | awk '$7 == "UND" && $8 != "" { sub(/@.*/, "", $8); print $8 }' |
  LC_ALL=C sort -u)

unlisted=$(LC_ALL=C comm -13 <(printf '%s\n' "$listed") <(printf '%s\n' "$imported"))
if [ -n "$unlisted" ]; then
  echo "imports on no list (look each up in Android's libc.map.txt / libm.map.txt, then list it):"
  printf '  %s\n' $unlisted
  exit 1
fi
unused=$(LC_ALL=C comm -23 <(printf '%s\n' "$listed") <(printf '%s\n' "$imported") | tr '\n' ' ')
echo "$(wc -l <<<"$imported") imports, every one listed${unused:+; listed, not imported on this ABI: $unused}"
