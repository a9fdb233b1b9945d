#!/usr/bin/env bash
# Checks the pair of libraries a build gives: the stripped one that ships in
# the AAR and the unstripped one of the symbols archive. The shipped one has
# neither symbol table nor debug information; the unstripped one has both;
# they share their build id (by which a crash report's frames are matched
# to the unstripped file), their segments and their dynamic symbols. Prints
# one "FAIL <property>" line for each that does not hold.
#
#   check-stripped.sh READELF SHIPPED UNSTRIPPED
set -uo pipefail
[ $# -eq 3 ] || { echo "usage: $0 READELF SHIPPED UNSTRIPPED" >&2; exit 2; }
readelf=$1 shipped=$2 unstripped=$3

failures=0
fail() {
  echo "FAIL $1: $2"
  failures=$((failures + 1))
}
build_id() { "$readelf" -nW "$1" | sed -n 's/.*Build ID: *//p'; }
section_names() { "$readelf" -SW "$1" | sed -n 's/^ *\[ *[0-9]*\] \([^ ]*\) .*/\1/p'; }

shipped_sections=$(section_names "$shipped") || exit 2
unstripped_sections=$(section_names "$unstripped") || exit 2
grep -qxE '\.symtab|\.debug_.*' <<<"$shipped_sections" &&
  fail stripped "the shipped library keeps $(grep -xE '\.symtab|\.debug_.*' <<<"$shipped_sections" | tr '\n' ' ')"
grep -qx '\.symtab' <<<"$unstripped_sections" || fail "symbol table" "the unstripped library has no .symtab"
grep -qx '\.debug_info' <<<"$unstripped_sections" || fail "debug information" "the unstripped library has no .debug_info"

id=$(build_id "$shipped")
[ -n "$id" ] || fail "build id" "the shipped library has none"
[ "$id" = "$(build_id "$unstripped")" ] || fail "build id" "shipped $id, unstripped $(build_id "$unstripped")"
cmp -s <("$readelf" -lW "$shipped" | sed -n '/Program Headers/,$p') \
  <("$readelf" -lW "$unstripped" | sed -n '/Program Headers/,$p') || fail segments "differ"
cmp -s <("$readelf" --dyn-syms -W "$shipped") <("$readelf" --dyn-syms -W "$unstripped") || fail "dynamic symbols" "differ"

if [ $failures -ne 0 ]; then
  exit 1
fi
echo "$shipped: stripped, build id $id as $unstripped, same segments and dynamic symbols"
