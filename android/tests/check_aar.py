#!/usr/bin/env python3
"""Opens the Android archive and checks what an app's build takes from it:
the layout, the manifest (parsed), the class files (Java 8, every class of
the Java package), the keep rules, the prefab package, and that each
library in it is byte for byte the one its ABI's build checked.

  check_aar.py AAR --java-sources DIR --header HEADER ABI=LIBRARY...
"""
import argparse
import io
import json
import os
import re
import sys
import xml.etree.ElementTree as ET
import zipfile

ANDROID_NS = "{http://schemas.android.com/apk/res/android}"
JAVA_PACKAGE = "com/quorin/zelvaro2"
MIN_SDK = {"armeabi": 16, "armeabi-v7a": 16, "arm64-v8a": 21}
PREFAB_ABIS = ("armeabi-v7a", "arm64-v8a")
JAVA_8_MAJOR = 52

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("aar")
    parser.add_argument("--java-sources", required=True)
    parser.add_argument("--header", required=True)
    parser.add_argument("libs", nargs="+", help="ABI=LIBRARY")
    args = parser.parse_args()
    libs = dict(pair.split("=", 1) for pair in args.libs)

    aar = zipfile.ZipFile(args.aar)
    names = aar.namelist()
    module = "prefab/modules/KurvixLib"
    expected = {"AndroidManifest.xml", "classes.jar", "R.txt", "proguard.txt", "prefab/prefab.json",
                f"{module}/module.json", f"{module}/include/kurvix_dsp.h"}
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
    for native_class in ("ZelvaroKurvix", "KurvixNative", "KurvixEqualizerNative"):
        keep = re.search(r"-keep(?:classeswithmembers|classeswithmembernames)?\s+class\s+"
                         r"com\.quorin\.zelvaro2\." + native_class + r"\s*\{([^}]*)\}", rules)
        check(keep is not None and re.search(r"\bnative\s+<methods>\s*;", keep.group(1)) is not None,
              f"proguard.txt: no rule keeping {native_class} and its native methods by name")

    prefab = json.loads(aar.read("prefab/prefab.json"))
    check(prefab.get("schema_version") == 2 and prefab.get("name") == "kurvix", f"prefab.json: {prefab}")
    check(aar.read(f"{module}/include/kurvix_dsp.h") == open(args.header, "rb").read(),
          "prefab header is not the public header")
    for abi, library in libs.items():
        built = open(library, "rb").read()
        check(aar.read(f"jni/{abi}/libKurvixLib.so") == built, f"jni/{abi}: not the library its build checked")
        if abi in PREFAB_ABIS:
            folder = f"{module}/libs/android.{abi}"
            meta = json.loads(aar.read(f"{folder}/abi.json"))
            check(meta.get("abi") == abi and meta.get("api") == MIN_SDK[abi] and meta.get("stl") == "none"
                  and meta.get("static") is False, f"{folder}/abi.json: {meta}")
            check(aar.read(f"{folder}/libKurvixLib.so") == built, f"{folder}: not the library its build checked")

    if failures:
        for f in failures:
            print("FAIL", f)
        return 1
    print(f"{args.aar}: {len(names)} entries, package {package}, {len(classes)} Java 8 classes, "
          f"libraries {', '.join(sorted(libs))} as checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
