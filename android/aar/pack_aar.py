#!/usr/bin/env python3
"""Packs the Android archive (AAR) of the library, byte for byte the same
from the same inputs: entries sorted by name, every time stamp fixed, fixed
permissions.

  pack_aar.py --output AAR --version V --classes DIR --header HEADER
              --lib ABI=LIBRARY:API ...

DIR holds the compiled classes (com/...); they become classes.jar. The
manifest, the keep rules and R.txt come from this folder.
"""
import argparse
import io
import json
import os
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
STAMP = (1980, 1, 1, 0, 0, 0)  # the earliest time a zip entry can hold
# ABIs of the prefab package: prefab knows no armeabi (the NDK dropped it),
# so that one is shipped in jni/ only.
PREFAB_ABIS = ("armeabi-v7a", "arm64-v8a")
# The oldest NDK whose prefab consumers the package is written for.
PREFAB_NDK = 21


def zip_bytes(entries):
    """A zip of {name: bytes}, deterministic."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name in sorted(entries):
            info = zipfile.ZipInfo(name, STAMP)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            info.create_system = 3  # the permissions are Unix ones
            archive.writestr(info, entries[name])
    return buffer.getvalue()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def classes_jar(classes_dir):
    entries = {"META-INF/MANIFEST.MF": b"Manifest-Version: 1.0\r\n\r\n"}
    for root, _, files in os.walk(classes_dir):
        for name in files:
            path = os.path.join(root, name)
            entries[os.path.relpath(path, classes_dir).replace(os.sep, "/")] = read(path)
    return zip_bytes(entries)


def json_bytes(value):
    return (json.dumps(value, indent=2, sort_keys=True) + "\n").encode()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--output", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--classes", required=True)
    parser.add_argument("--header", required=True)
    parser.add_argument("--lib", action="append", required=True, help="ABI=LIBRARY:API")
    args = parser.parse_args()

    entries = {
        "AndroidManifest.xml": read(os.path.join(HERE, "AndroidManifest.xml")),
        "proguard.txt": read(os.path.join(HERE, "proguard.txt")),
        "R.txt": b"",  # no resources
        "classes.jar": classes_jar(args.classes),
        "prefab/prefab.json": json_bytes(
            {"schema_version": 2, "name": "kurvix", "version": args.version, "dependencies": []}),
        "prefab/modules/KurvixLib/module.json": json_bytes({"export_libraries": [], "android": {}}),
        "prefab/modules/KurvixLib/include/kurvix_dsp.h": read(args.header),
    }
    for lib in args.lib:
        abi, rest = lib.split("=", 1)
        library, api = rest.rsplit(":", 1)
        entries[f"jni/{abi}/libKurvixLib.so"] = read(library)
        if abi in PREFAB_ABIS:
            folder = f"prefab/modules/KurvixLib/libs/android.{abi}"
            entries[f"{folder}/abi.json"] = json_bytes(
                {"abi": abi, "api": int(api), "ndk": PREFAB_NDK, "stl": "none", "static": False})
            entries[f"{folder}/libKurvixLib.so"] = read(library)

    data = zip_bytes(entries)
    with open(args.output, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
