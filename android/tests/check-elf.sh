#!/usr/bin/env bash
# Checks that a libKurvixLib.so built for Android has every property a
# phone's loader and an app store ask of it, and prints one "FAIL <property>"
# line for each that it lacks.
#
#   check-elf.sh ABI LIBRARY READELF OBJDUMP NM SYMBOL_LIST [UNSTRIPPED]
#
# ABI is armeabi, armeabi-v7a or arm64-v8a. The exported symbols must be
# exactly those of SYMBOL_LIST (tests/abi/check-symbols.sh). UNSTRIPPED, the
# same library before stripping, is the one whose instructions are read: its
# mapping symbols tell the literal pools (constants) from the code, where a
# stripped library's constants would read as any instruction.
set -uo pipefail
[ $# -eq 6 ] || [ $# -eq 7 ] || { echo "usage: $0 ABI LIBRARY READELF OBJDUMP NM SYMBOL_LIST [UNSTRIPPED]" >&2; exit 2; }
abi=$1 lib=$2 readelf=$3 objdump=$4 nm=$5 symbols=$6 code=${7:-$2}
here=$(cd "$(dirname "$0")" && pwd)

failures=0
fail() {
  echo "FAIL $1: $2"
  failures=$((failures + 1))
}

header=$("$readelf" -hW "$lib") || exit 2
dynamic=$("$readelf" -dW "$lib")
segments=$("$readelf" -lW "$lib")
sections=$("$readelf" -SW "$lib")
dynsyms=$("$readelf" --dyn-syms -W "$lib")
tag() { grep -E "\(($1)\)" <<<"$dynamic"; }

# Android's system libraries by their sonames; nothing else is on a phone.
needed=$(tag NEEDED | sed 's/.*\[\(.*\)\]/\1/')
extra=$(grep -vxE 'lib(c|m|dl|log)\.so' <<<"$needed" | tr '\n' ' ')
[ -z "${extra// /}" ] || fail NEEDED "needs $extra(only libc.so, libm.so, libdl.so, liblog.so exist on a phone)"

# Android's loader resolves no glibc-style version requirements.
tag 'VERNEED|VERNEEDNUM' >/dev/null && fail "symbol versions" "version requirements: $(grep -o 'Name: [^ ]*' <<<"$("$readelf" -VW "$lib")" | tr '\n' ' ')"
tag 'RPATH|RUNPATH' >/dev/null && fail RPATH/RUNPATH "$(tag 'RPATH|RUNPATH')"
grep -q '(SONAME).*\[libKurvixLib\.so\]' <<<"$dynamic" || fail SONAME "not libKurvixLib.so: $(tag SONAME)"
# Loaders before API 23 read only DT_HASH.
tag HASH >/dev/null || fail DT_HASH "missing (loaders before API 23 need it)"
tag GNU_HASH >/dev/null || fail DT_GNU_HASH "missing"
if tag TEXTREL >/dev/null || grep -q '(FLAGS).*TEXTREL' <<<"$dynamic"; then
  fail "text relocations" "present (refused from API 23)"
fi
stack=$(grep -E '^\s*GNU_STACK' <<<"$segments")
if [ -z "$stack" ] || grep -qE 'RWE' <<<"$stack"; then
  fail "non-executable stack" "${stack:-no GNU_STACK segment}"
fi
grep -qE '^\s*GNU_RELRO' <<<"$segments" || fail RELRO "no GNU_RELRO segment"
grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" || fail BIND_NOW "neither DT_FLAGS BIND_NOW nor DT_FLAGS_1 NOW"
"$readelf" -nW "$lib" | grep -q 'Build ID' || fail "build id" "no .note.gnu.build-id"

# No C++ or compiler runtime at run time: nothing imported from one.
undefined=$(awk '$7 == "UND" && $8 != "" { sub(/@.*/, "", $8); print $8 }' <<<"$dynsyms")
runtime=$(grep -E '^(__cxa_|__gxx_|_Unwind_|__aeabi_|__gnu_|__gcc_|_ZS|_Zn|_Zd|__emutls)' <<<"$undefined" | tr '\n' ' ')
[ -z "${runtime// /}" ] || fail "runtime library" "imports $runtime(libgcc must be linked in, no C++ runtime used)"
# Without the toolchain's crtbegin/crtend, constructors would run from
# .init_array but __dso_handle and the atexit wiring of destructors would
# be missing: the library must have no static constructor or destructor.
ctors=$(grep -oE '\.(init_array|fini_array|ctors|dtors|preinit_array)' <<<"$sections" | sort -u | tr '\n' ' ')
[ -z "${ctors// /}" ] || fail "static constructors" "sections $ctors(they need crtbegin/crtend wiring)"
dso=$(grep -xE '__dso_handle|__cxa_atexit|atexit|__cxa_finalize' <<<"$undefined" | tr '\n' ' ')
[ -z "${dso// /}" ] || fail "static constructors" "imports $dso"

# The NDK's hardening: the stack protector's canary and failure call come
# from Android's libc.so (the compiler reads the canary through
# __stack_chk_guard on every ABI here; both are in libc.map.txt's base
# version).
for canary in __stack_chk_fail __stack_chk_guard; do
  grep -qx "$canary" <<<"$undefined" || fail "stack protector" "$canary not imported (-fstack-protector-strong missing?)"
done

exports=$("$here/../../tests/abi/check-symbols.sh" "$nm" "$lib" "$symbols" 2>&1) || fail exports "$exports"

case $abi in
  armeabi | armeabi-v7a)
    # Unwind tables for a crash reporter: ARM's index table, which
    # -fno-exceptions drops unless -funwind-tables asks for it.
    grep -qE '\] \.ARM\.exidx ' <<<"$sections" || fail "unwind tables" "no .ARM.exidx section"
    grep -qE '^\s*EXIDX' <<<"$segments" || fail "unwind tables" "no PT_ARM_EXIDX segment"
    grep -q 'Class:.*ELF32' <<<"$header" && grep -q 'Machine:.*ARM$' <<<"$header" || fail machine "not 32-bit ARM"
    # softfp and soft-float share the soft-float calling convention.
    grep -q 'Flags:.*Version5 EABI, soft-float ABI' <<<"$header" ||
      fail "soft-float ELF flags" "$(grep Flags: <<<"$header")"
    attributes=$("$readelf" -A "$lib")
    grep -q 'Tag_ABI_VFP_args' <<<"$attributes" && fail "soft-float calling convention" "$(grep Tag_ABI_VFP_args <<<"$attributes")"
    ;;
  arm64-v8a)
    # Unwind tables for a crash reporter: .eh_frame and its index.
    grep -qE '\] \.eh_frame ' <<<"$sections" || fail "unwind tables" "no .eh_frame section"
    grep -qE '^\s*GNU_EH_FRAME' <<<"$segments" || fail "unwind tables" "no GNU_EH_FRAME segment (.eh_frame_hdr)"
    grep -q 'Class:.*ELF64' <<<"$header" && grep -q 'Machine:.*AArch64' <<<"$header" || fail machine "not AArch64"
    # Every LOAD segment aligned to at least 16 KB (0x4000).
    while read -r align; do
      [ $((align)) -ge 16384 ] || fail "16 KB LOAD alignment" "a LOAD segment is aligned to $align"
    done < <(awk '$1 == "LOAD" { print $NF }' <<<"$segments")
    ;;
  *) echo "unknown ABI $abi" >&2; exit 2 ;;
esac

case $abi in
  armeabi)
    grep -q 'Tag_CPU_arch: v5TE' <<<"$attributes" || fail "ARMv5TE" "$(grep Tag_CPU_arch: <<<"$attributes")"
    grep -q 'Tag_FP_arch' <<<"$attributes" && fail "no FPU" "$(grep Tag_FP_arch <<<"$attributes")"
    # Any VFP or NEON instruction (v-prefixed in unified syntax, or a
    # coprocessor 10/11 access) would fault on a phone without an FPU.
    vfp=$("$objdump" -d --no-show-raw-insn "$code" | awk -F'\t' 'NF >= 2 && ($2 ~ /^v[a-z]/ || $3 ~ /(^|[ ,])p1[01],/) { print }' | head -5)
    [ -z "$vfp" ] || fail "VFP instructions" "found, first: $vfp"
    ;;
  armeabi-v7a)
    grep -q 'Tag_CPU_arch: v7$' <<<"$attributes" || fail ARMv7-A "$(grep Tag_CPU_arch: <<<"$attributes")"
    grep -q 'Tag_FP_arch: VFPv3-D16' <<<"$attributes" || fail VFPv3-D16 "$(grep Tag_FP_arch <<<"$attributes")"
    grep -q 'Tag_THUMB_ISA_use: Thumb-2' <<<"$attributes" || fail Thumb-2 "$(grep Tag_THUMB_ISA_use <<<"$attributes")"
    ;;
esac

if [ $failures -ne 0 ]; then
  echo "$lib: $failures properties broken"
  exit 1
fi
echo "$lib ($abi): NEEDED $(tr '\n' ' ' <<<"$needed"); every property holds"
