#!/usr/bin/env python3
"""Opens the Android archive and the symbols archive beside it and checks
what an app's build and an app store take from them: the layout, the
manifest (parsed), the class files (Java 8, every class of the Java
package), the keep rules, the prefab package against the format's rules as
both Prefab 1.x and 2.x read them, that each library in the AAR is byte for
byte the stripped one its ABI's build checked, and that the symbols archive
holds each ABI's unstripped library with the same build id.

  check_aar.py AAR --symbols ZIP --java-sources DIR --include-dirs DIR[:DIR...]
               ABI=SHIPPED:UNSTRIPPED...
"""
import argparse
import glob
import io
import json
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET
import zipfile

ANDROID_NS = "{http://schemas.android.com/apk/res/android}"
JAVA_PACKAGE = "com/quorin/zelvaro2"
MIN_SDK = {"armeabi": 16, "armeabi-v7a": 16, "arm64-v8a": 21}
PREFAB_ABIS = ("armeabi-v7a", "arm64-v8a")
JAVA_8_MAJOR = 52
MODULE = "KurvixLib"

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def elf_sections(data):
    """{section name: bytes} of a little-endian ELF file."""
    is64 = data[4] == 2
    if is64:
        shoff, = struct.unpack_from("<Q", data, 0x28)
        shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
    else:
        shoff, = struct.unpack_from("<I", data, 0x20)
        shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x2E)

    def header(i):
        at = shoff + i * shentsize
        if is64:
            name, kind, _, _, offset, size = struct.unpack_from("<IIQQQQ", data, at)
        else:
            name, kind, _, _, offset, size = struct.unpack_from("<IIIIII", data, at)
        return name, kind, offset, size

    _, _, names_at, names_size = header(shstrndx)
    names = data[names_at:names_at + names_size]
    sections = {}
    for i in range(1, shnum):
        name, kind, offset, size = header(i)
        label = names[name:names.index(b"\0", name)].decode()
        sections[label] = b"" if kind == 8 else data[offset:offset + size]  # SHT_NOBITS holds nothing
    return sections


def build_id(sections):
    note = sections.get(".note.gnu.build-id", b"")
    if len(note) < 16:
        return None
    namesz, descsz, kind = struct.unpack_from("<III", note, 0)
    start = 12 + (namesz + 3) // 4 * 4
    return note[start:start + descsz].hex() if kind == 3 else None  # NT_GNU_BUILD_ID


# The prefab format, as its metadata classes (com.google.prefab.api) read
# it. Prefab 1.x parses prefab.json, module.json and abi.json with a strict
# JSON reader, so a key its classes do not declare is an error, and it
# accepts only schema_version 1. Prefab 2.x accepts 1 and 2, and for a
# schema 1 package reads abi.json with its V1 class, strict as well; only
# schema 2's abi.json has "static". So what both read is schema 1 with only
# the keys below.
PREFAB_PACKAGE_KEYS = {"schema_version": int, "name": str, "version": str, "dependencies": list}
PREFAB_PACKAGE_OPTIONAL = {"version"}
PREFAB_MODULE_KEYS = {"export_libraries": list, "library_name": str, "android": dict}
PREFAB_PLATFORM_KEYS = {"export_libraries": list, "library_name": str}
PREFAB_ABI_KEYS = {"abi": str, "api": int, "ndk": int, "stl": str}
# The ABIs and STLs the Android platform of Prefab knows (no armeabi).
PREFAB_ABI_NAMES = {"armeabi-v7a", "arm64-v8a", "x86", "x86_64"}
PREFAB_STLS = {"c++_shared", "c++_static", "gnustl_shared", "gnustl_static", "none", "stlport_shared",
               "stlport_static", "system"}
# CMake's version format, which Prefab requires of "version".
PREFAB_VERSION = re.compile(r"^\d+(\.\d+(\.\d+(\.\d+)?)?)?$")


def check_keys(where, value, keys, optional=()):
    """Exactly the declared keys (all but the optional ones present), each of its type."""
    if not check(isinstance(value, dict), f"{where}: not a JSON object"):
        return False
    unknown = set(value) - set(keys)
    missing = set(keys) - set(optional) - set(value)
    check(not unknown, f"{where}: keys no Prefab 1.x class declares: {sorted(unknown)}")
    check(not missing, f"{where}: missing {sorted(missing)}")
    for key, kind in keys.items():
        if key in value:
            # bool is an int to Python, not to Prefab
            check(isinstance(value[key], kind) and not isinstance(value[key], bool),
                  f"{where}: {key} is not a JSON {kind.__name__}")
    return not unknown and not missing


def check_prefab(aar, names):
    package = json.loads(aar.read("prefab/prefab.json"))
    if check_keys("prefab.json", package, PREFAB_PACKAGE_KEYS, PREFAB_PACKAGE_OPTIONAL):
        check(package["schema_version"] == 1, f"prefab.json: schema_version {package['schema_version']}, "
                                              "which Prefab 1.x refuses (it reads 1 only)")
        check(package["name"] == "kurvix", f"prefab.json: name {package['name']!r}")
        check(PREFAB_VERSION.match(package.get("version", "0")) is not None,
              f"prefab.json: version {package.get('version')!r} is not major[.minor[.patch[.tweak]]]")
        check(package["dependencies"] == [], f"prefab.json: dependencies {package['dependencies']}")
    modules = {n.split("/")[2] for n in names if n.startswith("prefab/modules/")}
    check(modules == {MODULE}, f"prefab modules: {sorted(modules)}")
    module = json.loads(aar.read(f"prefab/modules/{MODULE}/module.json"))
    if check_keys("module.json", module, PREFAB_MODULE_KEYS, PREFAB_MODULE_KEYS):
        check_keys("module.json android", module.get("android", {}), PREFAB_PLATFORM_KEYS, PREFAB_PLATFORM_KEYS)
        check(module.get("export_libraries", []) == [], "module.json: exports libraries")
        check("library_name" not in module and "library_name" not in module.get("android", {}),
              f"module.json: a library_name other than lib{MODULE}")
    # libs/<platform>.<id>/: the platform is the part before the first dot;
    # each folder holds abi.json and lib<module>.so.
    folders = sorted({n.split("/")[4] for n in names if n.startswith(f"prefab/modules/{MODULE}/libs/")})
    for folder in folders:
        where = f"libs/{folder}"
        platform, _, ident = folder.partition(".")
        check(platform == "android" and ident, f"{where}: not android.<id>")
        files = {n.split("/", 5)[5] for n in names if n.startswith(f"prefab/modules/{MODULE}/libs/{folder}/")}
        check(files == {"abi.json", f"lib{MODULE}.so"}, f"{where}: holds {sorted(files)}")
        meta = json.loads(aar.read(f"prefab/modules/{MODULE}/libs/{folder}/abi.json"))
        if check_keys(f"{where}/abi.json", meta, PREFAB_ABI_KEYS):
            check(meta["abi"] in PREFAB_ABI_NAMES, f"{where}/abi.json: ABI {meta['abi']} unknown to Prefab")
            check(folder == f"android.{meta['abi']}", f"{where}: holds ABI {meta['abi']}")
            check(meta["stl"] in PREFAB_STLS, f"{where}/abi.json: STL {meta['stl']} unknown to Prefab")
            check(meta["stl"] == "none", f"{where}/abi.json: STL {meta['stl']}, the library uses none")
            check(meta["api"] == MIN_SDK.get(meta["abi"]), f"{where}/abi.json: api {meta['api']}")
            check(meta["ndk"] >= 1, f"{where}/abi.json: ndk {meta['ndk']}")
    check(folders == [f"android.{abi}" for abi in sorted(PREFAB_ABIS)], f"prefab ABI folders: {folders}")
    return package


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("aar")
    parser.add_argument("--symbols", required=True)
    parser.add_argument("--java-sources", required=True)
    parser.add_argument("--include-dirs", required=True)
    parser.add_argument("libs", nargs="+", help="ABI=SHIPPED:UNSTRIPPED")
    args = parser.parse_args()
    libs = {abi: paths.split(":") for abi, paths in (pair.split("=", 1) for pair in args.libs)}

    aar = zipfile.ZipFile(args.aar)
    names = aar.namelist()
    module = f"prefab/modules/{MODULE}"
    headers = {os.path.basename(p): p for d in args.include_dirs.split(":") for p in glob.glob(f"{d}/kurvix_*.h")}
    check("kurvix_dsp.h" in headers, f"public headers: {sorted(headers)}")
    expected = {"AndroidManifest.xml", "classes.jar", "R.txt", "proguard.txt", "prefab/prefab.json",
                f"{module}/module.json"} | {f"{module}/include/{h}" for h in headers}
    for abi in libs:
        expected.add(f"jni/{abi}/libKurvixLib.so")
        if abi in PREFAB_ABIS:
            expected |= {f"{module}/libs/android.{abi}/abi.json", f"{module}/libs/android.{abi}/libKurvixLib.so"}
    check(set(names) == expected, f"layout: missing {sorted(expected - set(names))}, "
                                  f"unexpected {sorted(set(names) - expected)}")
    check(set(libs) == set(MIN_SDK), f"ABIs: {sorted(libs)}, not {sorted(MIN_SDK)}")
    check(names == sorted(names), "entries not sorted by name")
    check(all(i.date_time == (1980, 1, 1, 0, 0, 0) for i in aar.infolist()), "entries not time-stamped fixed")

    manifest = ET.fromstring(aar.read("AndroidManifest.xml"))
    package = manifest.get("package", "")
    check(manifest.tag == "manifest", f"manifest root is <{manifest.tag}>")
    check(re.fullmatch(r"[a-z][a-z0-9_]*(\.[a-z][a-z0-9_]*)+", package) is not None,
          f"manifest package {package!r} is not a package name")
    check(package != JAVA_PACKAGE.replace("/", "."), "manifest package is the Java class's package, not one of its own")
    uses_sdk = manifest.findall("uses-sdk")
    check(len(uses_sdk) == 1 and uses_sdk[0].get(ANDROID_NS + "minSdkVersion") == "16",
          "manifest: not exactly one <uses-sdk android:minSdkVersion=\"16\">")

    jar = zipfile.ZipFile(io.BytesIO(aar.read("classes.jar")))
    classes = [n for n in jar.namelist() if n.endswith(".class")]
    for name in classes:
        data = jar.read(name)
        major = int.from_bytes(data[6:8], "big")
        check(data[:4] == b"\xca\xfe\xba\xbe" and major == JAVA_8_MAJOR,
              f"{name}: class file version {major}, not Java 8 ({JAVA_8_MAJOR})")
        check(name.startswith(JAVA_PACKAGE + "/"), f"{name}: outside the Java package")
    top_level = {n[len(JAVA_PACKAGE) + 1:-len(".class")] for n in classes if "$" not in n}
    sources = {f[:-len(".java")] for f in os.listdir(args.java_sources) if f.endswith(".java")}
    check(sources and top_level == sources, f"classes.jar holds {sorted(top_level)}, the package has {sorted(sources)}")

    rules = re.sub(r"#[^\n]*", "", aar.read("proguard.txt").decode())
    for native_class in ("ZelvaroKurvix", "KurvixNative", "KurvixEqualizerNative", "KurvixSpectrumNative"):
        keep = re.search(r"-keep(?:classeswithmembers|classeswithmembernames)?\s+class\s+"
                         r"com\.quorin\.zelvaro2\." + native_class + r"\s*\{([^}]*)\}", rules)
        check(keep is not None and re.search(r"\bnative\s+<methods>\s*;", keep.group(1)) is not None,
              f"proguard.txt: no rule keeping {native_class} and its native methods by name")

    check_prefab(aar, names)
    for name, path in headers.items():
        check(aar.read(f"{module}/include/{name}") == open(path, "rb").read(),
              f"prefab header {name} is not the public header")

    symbols = zipfile.ZipFile(args.symbols)
    symbol_names = symbols.namelist()
    check(set(symbol_names) == {f"{abi}/libKurvixLib.so" for abi in libs},
          f"symbols archive: holds {sorted(symbol_names)}")
    check(symbol_names == sorted(symbol_names), "symbols archive: entries not sorted by name")
    check(all(i.date_time == (1980, 1, 1, 0, 0, 0) for i in symbols.infolist()),
          "symbols archive: entries not time-stamped fixed")
    for abi, (shipped, unstripped) in libs.items():
        built = open(shipped, "rb").read()
        packed = aar.read(f"jni/{abi}/libKurvixLib.so")
        check(packed == built, f"jni/{abi}: not the library its build checked")
        if abi in PREFAB_ABIS:
            check(aar.read(f"{module}/libs/android.{abi}/libKurvixLib.so") == built,
                  f"prefab {abi}: not the library its build checked")
        shipped_sections = elf_sections(packed)
        kept = sorted(n for n in shipped_sections if n == ".symtab" or n.startswith(".debug_"))
        check(not kept, f"jni/{abi}: not stripped, keeps {kept}")
        full = symbols.read(f"{abi}/libKurvixLib.so") if f"{abi}/libKurvixLib.so" in symbol_names else b""
        check(full == open(unstripped, "rb").read(), f"symbols {abi}: not the unstripped library of its build")
        full_sections = elf_sections(full) if full else {}
        check(".symtab" in full_sections and ".debug_info" in full_sections,
              f"symbols {abi}: no symbol table or debug information")
        packed_id = build_id(shipped_sections)
        check(packed_id is not None and packed_id == build_id(full_sections),
              f"symbols {abi}: build id {build_id(full_sections)}, the AAR's library has {packed_id}")

    if failures:
        for f in failures:
            print("FAIL", f)
        return 1
    print(f"{args.aar}: {len(names)} entries, package {package}, {len(classes)} Java 8 classes, "
          f"headers {', '.join(sorted(headers))}, stripped libraries {', '.join(sorted(libs))} as checked, "
          f"prefab schema 1; {args.symbols}: the unstripped libraries, build ids matching")
    return 0


if __name__ == "__main__":
    sys.exit(main())
