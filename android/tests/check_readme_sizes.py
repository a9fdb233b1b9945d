#!/usr/bin/env python3
"""Checks the sizes the README gives for the Android libraries against the
archives just built, so that they cannot go stale: in the table of the
libraries for each ABI, the last two cells of each ABI's row are the size
of its stripped library in the AAR and of its unstripped one in the symbols
archive, in KB (1024 bytes, to the nearest); the sentence after the table
gives the AAR's own size the same way. On a difference it prints the rows
as they should read.

  check_readme_sizes.py README AAR SYMBOLS_ZIP
"""
import os
import re
import sys
import zipfile

ABIS = ("armeabi", "armeabi-v7a", "arm64-v8a")


def kb(size):
    return (size + 512) // 1024


def main():
    readme_path, aar_path, symbols_path = sys.argv[1:4]
    readme = open(readme_path, encoding="utf-8").read()
    aar = zipfile.ZipFile(aar_path)
    symbols = zipfile.ZipFile(symbols_path)
    failures = []
    # A document without the table states no sizes, so there is nothing to hold against the build.
    if not any(re.search(rf"^\| `{re.escape(abi)}` \|", readme, re.MULTILINE) for abi in ABIS) and \
            "The AAR itself is" not in readme:
        print(f"SKIP {readme_path} gives no sizes of the Android libraries")
        return 0
    for abi in ABIS:
        shipped = kb(aar.getinfo(f"jni/{abi}/libKurvixLib.so").file_size)
        unstripped = kb(symbols.getinfo(f"{abi}/libKurvixLib.so").file_size)
        row = re.search(rf"^\| `{re.escape(abi)}` \|(.*)\| (\d+) KB \| (\d+) KB \|$", readme, re.MULTILINE)
        if row is None:
            failures.append(f"no table row for `{abi}` ending in '| <stripped> KB | <unstripped> KB |'")
        elif (int(row.group(2)), int(row.group(3))) != (shipped, unstripped):
            failures.append(f"`{abi}`: the README says {row.group(2)} KB and {row.group(3)} KB, the build gives "
                            f"{shipped} KB (stripped, in the AAR) and {unstripped} KB (unstripped); the row should "
                            f"end '| {shipped} KB | {unstripped} KB |'")
    archive = kb(os.path.getsize(aar_path))
    stated = re.search(r"The AAR itself is (\d+) KB", readme)
    if stated is None or int(stated.group(1)) != archive:
        failures.append(f"the README should say 'The AAR itself is {archive} KB' "
                        f"(it says {stated.group(0) if stated else 'nothing'})")
    for f in failures:
        print("FAIL", f)
    if failures:
        return 1
    print(f"{readme_path}: the sizes of the three libraries and of the AAR ({archive} KB) are the build's")
    return 0


if __name__ == "__main__":
    sys.exit(main())
