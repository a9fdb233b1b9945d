#!/usr/bin/env python3
"""Compares the lists of what the packages hold, in a guide, with the
packages just built, so that the lists cannot go stale. A list in the guide
is the Markdown between

  <!-- list: NAME -->
  - `entry`: what it is
  <!-- end list -->

whose entries are the first code span of each item; `<version>` in an entry
stands for the project's version and `<config>` for the build type, in
lower case, as CMake names its per-configuration files ("noconfig" for
none). A package is a zip
file (a jar, an AAR; `outer.aar!classes.jar` for one inside another) whose
file entries are compared, or a folder (an installed prefix) whose files
are. NAME+NAME compares a package with the union of several lists.

  check_package_lists.py GUIDE --version V [--config C] NAME[+NAME...]=PACKAGE...

On a difference it prints what is missing from the list, what the list
names that the package lacks, and the list as it should read.
"""
import argparse
import io
import os
import re
import sys
import zipfile


def lists_of(guide):
    """{name: [(entry, line)]} of every list in the guide."""
    text = open(guide, encoding="utf-8").read()
    found = {}
    for name, body in re.findall(r"<!-- list: ([\w-]+) -->\n(.*?)<!-- end list -->", text, re.DOTALL):
        items = [line for line in body.split("\n") if line.startswith("- ")]
        found[name] = [(re.search(r"`([^`]+)`", line).group(1), line) for line in items]
    return found


def package_entries(path):
    """The sorted file names a zip (path or path!inner) or a folder holds."""
    if os.path.isdir(path):
        return sorted(os.path.relpath(os.path.join(root, f), path).replace(os.sep, "/")
                      for root, _, files in os.walk(path) for f in files)
    outer, _, inner = path.partition("!")
    archive = zipfile.ZipFile(outer)
    if inner:
        archive = zipfile.ZipFile(io.BytesIO(archive.read(inner)))
    return sorted(n for n in archive.namelist() if not n.endswith("/"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("guide")
    parser.add_argument("--version", required=True)
    parser.add_argument("--config", default="")
    parser.add_argument("packages", nargs="+", metavar="NAME[+NAME...]=PACKAGE")
    args = parser.parse_args()
    # CMake names the files of a build without a type "noconfig".
    placeholders = {"<version>": args.version, "<config>": args.config.lower() or "noconfig"}

    def expand(entry):
        for placeholder, value in placeholders.items():
            entry = entry.replace(placeholder, value)
        return entry

    lists = lists_of(args.guide)
    failed = False
    for pair in args.packages:
        names, path = pair.split("=", 1)
        listed = {}
        for name in names.split("+"):
            if name not in lists:
                print(f"FAIL {args.guide} has no list '{name}' (<!-- list: {name} --> ... <!-- end list -->)")
                failed = True
                continue
            listed.update((expand(entry), line) for entry, line in lists[name])
        held = package_entries(path)
        missing = [e for e in held if e not in listed]
        extra = sorted(e for e in listed if e not in held)
        if not missing and not extra:
            print(f"{args.guide}: the list '{names}' names the {len(held)} files of {path}")
            continue
        failed = True
        print(f"FAIL {args.guide}: the list '{names}' is not what {path} holds")
        for entry in missing:
            print(f"  not in the list: {entry}")
        for entry in extra:
            print(f"  not in the package: {entry}")
        print("  it should read (new entries to be described):")
        for entry in [e for e in listed if e in held] + missing:
            print("  " + listed.get(entry, f"- `{entry}`: ..."))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
