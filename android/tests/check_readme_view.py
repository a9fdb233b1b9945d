#!/usr/bin/env python3
"""Compiles the README's Java example of an Android View (the java block
under "### Drawing the curve in a View") with the Java package's classes,
against stand-ins of the few Android classes it uses (view-standin/: only
the signatures, as the Android SDK declares them), so that the example
cannot fall out of step with the native methods.

  check_readme_view.py README JAVAC JAVA_SOURCES_DIR OUT_DIR
"""
import glob
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    readme, javac, java_sources, out = sys.argv[1:5]
    text = open(readme, encoding="utf-8").read()
    section = text.split("### Drawing the curve in a View\n", 1)
    if len(section) == 1:
        print(f"SKIP {readme} has no section '### Drawing the curve in a View'")
        return 0
    block = re.search(r"```java\n(.*?)```", section[1], re.DOTALL) if len(section) == 2 else None
    if block is None:
        print("FAIL no java block under '### Drawing the curve in a View'")
        return 1
    name = re.search(r"public final class (\w+)", block.group(1))
    if name is None:
        print("FAIL the example declares no public class")
        return 1
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    example = os.path.join(out, name.group(1) + ".java")
    with open(example, "w", encoding="utf-8") as f:
        f.write(block.group(1))
    sources = [example] + glob.glob(os.path.join(java_sources, "*.java")) + \
        glob.glob(os.path.join(HERE, "view-standin", "**", "*.java"), recursive=True)
    result = subprocess.run([javac, "-Xlint:all", "-Werror", "-encoding", "UTF-8", "-d", os.path.join(out, "classes")]
                            + sources)
    if result.returncode != 0:
        print(f"FAIL the README's {name.group(1)} does not compile")
        return 1
    print(f"the README's {name.group(1)} compiles against the Java package")
    return 0


if __name__ == "__main__":
    sys.exit(main())
