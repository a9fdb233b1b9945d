#!/usr/bin/env python3
"""Checks that every code block of the README and the guides runs in the
tests: each fenced block is either a whole file of examples/, preceded by
the line

    <!-- file: examples/PATH -->

and equal to that file exactly, or a part of one, preceded by

    <!-- excerpt: examples/PATH -->

whose lines appear in that file contiguously and verbatim. Shell command
blocks (```sh) need no marker. Any other block, a marker that names no file
of examples/, and a marker with no block right after it are errors. The
examples themselves are built and run by the package tests.

  check_doc_blocks.py [--update] ROOT [MARKDOWN...]   (default: README.md and docs/*.md)

--update first copies each example file into the blocks that show it whole
(an excerpt that no longer matches is still reported: it needs an eye).
"""
import glob
import os
import re
import sys

FENCE = re.compile(r"^( *)(`{3,})(.*)$")
MARKER = re.compile(r"^<!-- (file|excerpt): (\S+) -->$")
UNMARKED_LANGUAGES = {"sh"}


def blocks(lines):
    """Yields (line number of the opening fence, its info string, the block's
    lines with the fence's indentation taken off, the line before the fence)."""
    i = 0
    while i < len(lines):
        opening = FENCE.match(lines[i])
        if not opening:
            i += 1
            continue
        indent, ticks, info = opening.group(1), opening.group(2), opening.group(3).strip()
        start = i
        body = []
        i += 1
        while i < len(lines) and not re.match(rf"^ *{ticks}`*\s*$", lines[i]):
            line = lines[i]
            body.append(line[len(indent):] if line.startswith(indent) else line.lstrip(" "))
            i += 1
        if i == len(lines):
            yield start + 1, info, None, lines[start - 1] if start > 0 else ""
            return
        yield start + 1, info, body, lines[start - 1].strip() if start > 0 else ""
        i += 1


def update_whole_files(root, path):
    """Rewrites every block marked as a whole file with that file's text."""
    lines = open(path, encoding="utf-8").read().split("\n")
    out = []
    i = 0
    while i < len(lines):
        out.append(lines[i])
        marker = MARKER.match(lines[i].strip())
        opening = FENCE.match(lines[i + 1]) if marker and i + 1 < len(lines) else None
        target = os.path.join(root, marker.group(2)) if marker else ""
        if not (opening and marker.group(1) == "file" and os.path.isfile(target)):
            i += 1
            continue
        indent, ticks = opening.group(1), opening.group(2)
        end = i + 2
        while end < len(lines) and not re.match(rf"^ *{ticks}`*\s*$", lines[end]):
            end += 1
        if end == len(lines):
            i += 1
            continue
        content = open(target, encoding="utf-8").read()
        out.append(lines[i + 1])
        out += [indent + line if line else line for line in content.split("\n")[:-1]]
        out.append(lines[end])
        i = end + 1
    text = "\n".join(out)
    if text != open(path, encoding="utf-8").read():
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def contains_run(haystack, needle):
    return any(haystack[k:k + len(needle)] == needle for k in range(len(haystack) - len(needle) + 1))


def check_markdown(root, path):
    text = open(path, encoding="utf-8").read()
    lines = text.split("\n")
    name = os.path.relpath(path, root)
    errors = []
    marked_lines = set()
    for number, info, body, previous in blocks(lines):
        where = f"{name}:{number}"
        if body is None:
            errors.append(f"{where}: the block is never closed")
            continue
        marker = MARKER.match(previous)
        if marker is None:
            language = info.split()[0] if info else ""
            if language not in UNMARKED_LANGUAGES:
                errors.append(f"{where}: a ```{info} block without a <!-- file: --> or <!-- excerpt: --> "
                              f"line right before it (only ```sh blocks need none)")
            continue
        marked_lines.add(number - 1)
        kind, target = marker.groups()
        if not target.startswith("examples/") or ".." in target.split("/"):
            errors.append(f"{where}: {target} is not a file of examples/")
            continue
        full = os.path.join(root, target)
        if not os.path.isfile(full):
            errors.append(f"{where}: {target} does not exist")
            continue
        content = open(full, encoding="utf-8").read()
        if kind == "file":
            shown = "".join(line + "\n" for line in body)
            if shown != content:
                errors.append(f"{where}: the block is not the whole of {target} as it stands"
                              f"{first_difference(shown, content)}")
        elif not body:
            errors.append(f"{where}: an empty excerpt of {target}")
        elif not contains_run(content.split("\n"), body):
            errors.append(f"{where}: the block's {len(body)} lines do not appear, contiguously and verbatim, "
                          f"in {target}")
    for number, line in enumerate(lines, 1):
        if MARKER.match(line.strip()) and number not in marked_lines:
            errors.append(f"{name}:{number}: a marker with no code block right after it")
    return errors


def first_difference(shown, content):
    a, b = shown.split("\n"), content.split("\n")
    for k, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return f" (from its line {k + 1}: {x!r} against the file's {y!r})"
    return f" (the block has {len(a) - 1} lines, the file {len(b) - 1})"


def main(argv):
    update = len(argv) > 1 and argv[1] == "--update"
    argv = [argv[0]] + argv[2:] if update else argv
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = argv[1]
    paths = argv[2:] or [os.path.join(root, "README.md")] + sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    if update:
        for path in paths:
            update_whole_files(root, path)
    errors = []
    for path in paths:
        errors += check_markdown(root, path)
    for error in errors:
        print("FAIL", error)
    if errors:
        return 1
    print(f"every code block of {len(paths)} Markdown files is an example file, an excerpt of one, or ```sh")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
