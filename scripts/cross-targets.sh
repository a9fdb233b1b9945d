# The cross targets, their toolchain files and the architecture of their
# liblog; sourced by test-cross.sh and bench.sh.
all_targets=(arm-soft arm-vfpv4 arm-clang aarch64)

# Each target: its toolchain file, the Debian architecture of its liblog,
# and the GNU triple that package installs under.
toolchain_of() {
  case $1 in
    arm-soft) echo arm-linux-gnueabi.cmake ;;
    arm-vfpv4) echo arm-linux-gnueabi-vfpv4.cmake ;;
    arm-clang) echo armv7a-linux-gnueabi-clang.cmake ;;
    aarch64) echo aarch64-linux-gnu.cmake ;;
    *) echo "unknown target $1 (known: ${all_targets[*]})" >&2; return 1 ;;
  esac
}
debian_arch_of() {
  case $1 in
    arm-*) echo armel ;;
    aarch64) echo arm64 ;;
  esac
}
triple_of() {
  case $1 in
    armel) echo arm-linux-gnueabi ;;
    arm64) echo aarch64-linux-gnu ;;
  esac
}
