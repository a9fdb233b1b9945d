#!/usr/bin/env bash
# Installs what the build and the tests need, on Debian, when run as root.
# Elsewhere it only reports what is missing. With package names as
# arguments, only those (the demo's shorter list); with --android, only what
# the Android libraries, the AAR and their build-time checks use
# (scripts/android.sh); with --android-tests, that and what
# scripts/test-android.sh adds (qemu, JUnit, GoogleTest for the host's
# reference build).
set -euo pipefail

# The host compiler configures the AAR's build; javac compiles its classes
# and the JDK's jni.h serves every ABI; Android's log.h comes from
# android-liblog-dev; python3 packs and checks the archives; the cross
# binutils' readelf, objdump, nm and strip check and strip the libraries.
android=(
  build-essential cmake
  openjdk-17-jdk-headless android-liblog-dev python3
  g++-arm-linux-gnueabi binutils-arm-linux-gnueabi
  g++-aarch64-linux-gnu binutils-aarch64-linux-gnu
)
android_tests=("${android[@]}" qemu-user junit5 googletest libgtest-dev)

packages=(
  build-essential cmake libtsan2
  googletest libgtest-dev libbenchmark-dev
  openjdk-17-jdk-headless junit5
  android-liblog-dev pkgconf
  g++-arm-linux-gnueabi binutils-arm-linux-gnueabi
  g++-aarch64-linux-gnu binutils-aarch64-linux-gnu
  qemu-user
  clang clang-14 libclang-rt-14-dev llvm-14
  emscripten chromium
  python3 python3-scipy python3-numpy python3-setuptools python3-wheel python3-pip python3-venv
  libmpfr-dev
)
# The browser tests' npm packages come from their lock file; npm itself
# ships with some Node.js builds and is Debian's package with others.
command -v npm >/dev/null || packages+=(npm)
case ${1:-} in
  --android) packages=("${android[@]}") ;;
  --android-tests) packages=("${android_tests[@]}") ;;
  *) [ $# -gt 0 ] && packages=("$@") ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "missing packages (install them, or run as root): ${missing[*]}" >&2
  exit 1
fi
