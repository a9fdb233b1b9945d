#!/usr/bin/env python3
"""Checks the sizes the documentation gives for the Android libraries
against the archives just built, so that they cannot go stale: in a table
of the libraries for each ABI, the last two cells of each ABI's row are the
size of its stripped library in the AAR and of its unstripped one in the
symbols archive, in KB (1024 bytes, to the nearest); a sentence "The AAR
itself is N KB" gives the AAR's own size the same way. The table and the
sentence may stand in any of the documents given (the README and the
guides, docs/performance.md among them); each ABI's row and the sentence
must stand in one at least, and every one there must be right. On a
difference it prints the rows as they should read.

  check_doc_sizes.py AAR SYMBOLS_ZIP DOCUMENT_OR_FOLDER_OF_THEM...
"""
import glob
import os
import re
import sys
import zipfile

ABIS = ("armeabi", "armeabi-v7a", "arm64-v8a")


def kb(size):
    return (size + 512) // 1024


def main():
    aar_path, symbols_path = sys.argv[1:3]
    paths = [p for arg in sys.argv[3:] for p in (sorted(glob.glob(os.path.join(arg, "*.md")))
                                                  if os.path.isdir(arg) else [arg])]
    documents = {path: open(path, encoding="utf-8").read() for path in paths}
    aar = zipfile.ZipFile(aar_path)
    symbols = zipfile.ZipFile(symbols_path)
    failures = []
    for abi in ABIS:
        shipped = kb(aar.getinfo(f"jni/{abi}/libKurvixLib.so").file_size)
        unstripped = kb(symbols.getinfo(f"{abi}/libKurvixLib.so").file_size)
        rows = [(path, row) for path, text in documents.items()
                for row in re.finditer(rf"^\| `{re.escape(abi)}` \|(?:.*\|)? (\d+) KB \| (\d+) KB \|$", text,
                                       re.MULTILINE)]
        if not rows:
            failures.append(f"no table row for `{abi}` ending in '| <stripped> KB | <unstripped> KB |'")
        for path, row in rows:
            if (int(row.group(1)), int(row.group(2))) != (shipped, unstripped):
                failures.append(f"`{abi}`: {path} says {row.group(1)} KB and {row.group(2)} KB, the build gives "
                                f"{shipped} KB (stripped, in the AAR) and {unstripped} KB (unstripped); the row "
                                f"should end '| {shipped} KB | {unstripped} KB |'")
    archive = kb(os.path.getsize(aar_path))
    stated = [(path, int(m.group(1))) for path, text in documents.items()
              for m in re.finditer(r"The AAR itself is (\d+) KB", text)]
    if not stated:
        failures.append(f"no document says 'The AAR itself is {archive} KB'")
    for path, size in stated:
        if size != archive:
            failures.append(f"{path} should say 'The AAR itself is {archive} KB' (it says {size} KB)")
    for f in failures:
        print("FAIL", f)
    if failures:
        return 1
    print(f"{', '.join(sorted({p for p, _ in stated}))}: the sizes of the three libraries and of the AAR "
          f"({archive} KB) are the build's")
    return 0


if __name__ == "__main__":
    sys.exit(main())
