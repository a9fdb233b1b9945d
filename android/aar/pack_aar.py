#!/usr/bin/env python3
"""Packs the Android archive (AAR) of the library and the archive of its
debug symbols beside it, each byte for byte the same from the same inputs:
entries sorted by name, every time stamp fixed, fixed permissions.

  pack_aar.py --output AAR --symbols-output ZIP --version V --classes DIR
              --include-dirs DIR[:DIR...] --lib ABI=SHIPPED:UNSTRIPPED:API ...

DIR holds the compiled classes (com/...); they become classes.jar. The
public headers are every kurvix_*.h in the library's include folders. The
AAR takes each ABI's stripped library; the symbols archive holds the
unstripped one as <abi>/libKurvixLib.so, the layout app stores take to
symbolise crash reports (matched by build id). The manifest, the keep rules
and R.txt come from this folder.
"""
import argparse
import glob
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
# Schema 1 is read by Prefab 1.x (which refuses any other) and by 2.x; the
# package needs nothing of schema 2 (whose abi.json adds "static").
PREFAB_SCHEMA = 1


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


def public_headers(include_dirs):
    """{file name: path} of every public header (kurvix_*.h) of the library."""
    headers = {}
    for folder in include_dirs.split(":"):
        for path in glob.glob(os.path.join(folder, "kurvix_*.h")):
            headers[os.path.basename(path)] = path
    return headers


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--output", required=True)
    parser.add_argument("--symbols-output", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--classes", required=True)
    parser.add_argument("--include-dirs", required=True)
    parser.add_argument("--lib", action="append", required=True, help="ABI=SHIPPED:UNSTRIPPED:API")
    args = parser.parse_args()

    module = "prefab/modules/KurvixLib"
    entries = {
        "AndroidManifest.xml": read(os.path.join(HERE, "AndroidManifest.xml")),
        "proguard.txt": read(os.path.join(HERE, "proguard.txt")),
        "R.txt": b"",  # no resources
        "classes.jar": classes_jar(args.classes),
        "prefab/prefab.json": json_bytes(
            {"schema_version": PREFAB_SCHEMA, "name": "kurvix", "version": args.version, "dependencies": []}),
        f"{module}/module.json": json_bytes({"export_libraries": [], "android": {}}),
    }
    for name, path in public_headers(args.include_dirs).items():
        entries[f"{module}/include/{name}"] = read(path)
    symbols = {}
    for lib in args.lib:
        abi, rest = lib.split("=", 1)
        shipped, unstripped, api = rest.split(":")
        entries[f"jni/{abi}/libKurvixLib.so"] = read(shipped)
        symbols[f"{abi}/libKurvixLib.so"] = read(unstripped)
        if abi in PREFAB_ABIS:
            folder = f"{module}/libs/android.{abi}"
            entries[f"{folder}/abi.json"] = json_bytes(
                {"abi": abi, "api": int(api), "ndk": PREFAB_NDK, "stl": "none"})
            entries[f"{folder}/libKurvixLib.so"] = read(shipped)

    for path, archive in ((args.output, entries), (args.symbols_output, symbols)):
        data = zip_bytes(archive)
        with open(path, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
