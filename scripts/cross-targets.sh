# The cross targets, their toolchain files and the architecture of their
# liblog, and the fetch of that liblog; sourced by test-cross.sh, bench.sh
# and fetch-liblog.sh.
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

# Android's liblog for the target's architecture, unpacked (not installed:
# the package would replace the host's). Its own dependencies, libc, libm,
# libstdc++ and libgcc_s, come with the cross toolchain under /usr/<triple>,
# where qemu looks for them.
fetch_liblog() {
  local arch=$1 dest=$2 triple
  triple=$(triple_of "$arch")
  if [ -e "$dest/usr/lib/$triple/android/liblog.so.0" ] && [ -e "$dest/usr/include/android/android/log.h" ]; then
    return 0
  fi
  "$root/scripts/fetch-target-debs.sh" "$arch" "$dest" android-liblog android-liblog-dev
}
