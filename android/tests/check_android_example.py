#!/usr/bin/env python3
"""Builds the example app (examples/android/) as far as this machine can,
and runs what runs off a device:

- its minSdk (app/build.gradle) is the AAR's (android/aar/AndroidManifest.xml),
  and the AAR it names has the project's version;
- it uses no SDK member above that minSdk outside a version check: every
  member of the SDK stand-ins (standin/) carries the API level that added
  it, and each line of the app that names a newer one must lie inside an
  `if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.X)` block of at least
  that level; nor does it name a member that is in the stand-ins only;
- it compiles with javac for Java 8 (-Xlint:all -Werror) against the Java
  classes (the installed jar, or the AAR's classes.jar) and the stand-ins;
- with --run, the JUnit checks in example/ drive the app on this JVM with the
  library: its activity's life, its view's drawing and touches, its player.

  check_android_example.py --example DIR --library-manifest XML --version V
      --javac JAVAC --out DIR (--jar JAR | --aar AAR)
      [--run JAVA --library-dir DIR --junit JUNIT_CONSOLE_JAR]
"""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
STANDINS = os.path.join(HERE, "standin")
CHECKS = os.path.join(HERE, "example")
# Fails a JVM run whose output carries a warning of the JNI checks.
RUN_CHECKED = os.path.join(HERE, "..", "..", "tests", "java", "run-checked.sh")
ANDROID_NS = "{http://schemas.android.com/apk/res/android}"
TAG = re.compile(r"//\s*(API (\d+)|checks only)")
DECLARATION = re.compile(r"^\s*(public|protected)\b")
# The name a member line declares: the word before "(" (a method or
# constructor), "=" or ";" (a field), or after class / enum.
DECLARED = re.compile(r"\b(?:class|enum)\s+(\w+)|(\w+)\s*(?:\(|=|;)")
GUARD = re.compile(r"if \(Build\.VERSION\.SDK_INT >= Build\.VERSION_CODES\.(\w+)\)\s*\{")
# Comments and string literals, blanked before the app's names are read.
NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\])*"', re.DOTALL)

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def java_files(folder):
    return sorted(glob.glob(os.path.join(folder, "**", "*.java"), recursive=True))


def standin_members():
    """[(file:line, name, API level or None for the checks' own, whether a constant)] of every tagged line."""
    members = []
    for path in java_files(STANDINS):
        for number, line in enumerate(open(path, encoding="utf-8"), 1):
            if not DECLARATION.match(line):
                continue
            tag = TAG.search(line)
            where = f"{os.path.relpath(path, HERE)}:{number}"
            if not check(tag is not None, f"{where}: no '// API N' or '// checks only' tag"):
                continue
            declared = DECLARED.search(line.split("//")[0])
            name = declared.group(1) or declared.group(2)
            level = int(tag.group(2)) if tag.group(2) else None
            constant = re.search(r"\bstatic final\b[^=(]*=", line) is not None
            check(level is not None or name.lower().startswith("checks"),
                  f"{where}: {name} is for the checks only, so its name must begin with 'checks'")
            members.append((where, name, level, constant))
    return members


def version_codes():
    """{name: level} of the stand-in's Build.VERSION_CODES."""
    text = open(os.path.join(STANDINS, "android", "os", "Build.java"), encoding="utf-8").read()
    return {name: int(value) for name, value in re.findall(r"static final int (\w+) = (\d+);", text)}


def guarded_level(lines, index, codes):
    """The API level of the innermost version check whose block holds line `index`, or 0."""
    for start in range(index - 1, -1, -1):
        guard = GUARD.search(lines[start])
        if guard is None:
            continue
        depth = 0
        for line in lines[start:index + 1]:
            depth += line.count("{") - line.count("}")
            if depth <= 0:
                break
        else:
            return codes.get(guard.group(1), 0)
    return 0


def check_api_levels(example, app_sources, min_sdk):
    codes = version_codes()
    members = standin_members()
    newer = {name: level for _, name, level, constant in members
             if level is not None and level > min_sdk and not constant}
    checks_only = {name: where for where, name, level, _ in members if level is None}
    guarded = 0
    for path in app_sources:
        text = open(path, encoding="utf-8").read()
        lines = NOT_CODE.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text).split("\n")
        for index, code in enumerate(lines):
            for name in re.findall(r"\b\w+\b", code):
                where = f"{os.path.relpath(path, example)}:{index + 1}"
                if name in checks_only:
                    check(False, f"{where}: names {name}, which only the stand-ins have ({checks_only[name]})")
                if name in newer:
                    level = newer[name]
                    if check(guarded_level(lines, index, codes) >= level,
                             f"{where}: {name} needs API {level}, above minSdk {min_sdk}, outside a version "
                             f"check of at least that level"):
                        guarded += 1
    return len(members), guarded


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--example", required=True)
    parser.add_argument("--library-manifest", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--javac", required=True)
    parser.add_argument("--out", required=True)
    classes = parser.add_mutually_exclusive_group(required=True)
    classes.add_argument("--jar")
    classes.add_argument("--aar")
    parser.add_argument("--run", metavar="JAVA")
    parser.add_argument("--library-dir")
    parser.add_argument("--junit")
    args = parser.parse_args()

    gradle = open(os.path.join(args.example, "app", "build.gradle"), encoding="utf-8").read()
    min_sdk = re.search(r"^\s*minSdk (\d+)", gradle, re.MULTILINE)
    library_sdk = ET.parse(args.library_manifest).getroot().find("uses-sdk").get(ANDROID_NS + "minSdkVersion")
    if not check(min_sdk is not None, "app/build.gradle: no 'minSdk N'"):
        return report()
    min_sdk = int(min_sdk.group(1))
    check(min_sdk == int(library_sdk), f"app/build.gradle: minSdk {min_sdk}, the AAR's is {library_sdk}")
    aar_name = re.search(r"files\('libs/([^']+)'\)", gradle)
    check(aar_name is not None and aar_name.group(1) == f"kurvix-{args.version}.aar",
          f"app/build.gradle: names {aar_name.group(1) if aar_name else 'no AAR'}, "
          f"the build makes kurvix-{args.version}.aar")

    app_sources = java_files(os.path.join(args.example, "app", "src", "main", "java"))
    check(app_sources, "no Java sources in app/src/main/java")
    members, guarded = check_api_levels(args.example, app_sources, min_sdk)

    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    jar = args.jar
    if args.aar:
        jar = os.path.join(args.out, "classes.jar")
        with open(jar, "wb") as f:
            f.write(zipfile.ZipFile(args.aar).read("classes.jar"))
    app_classes = os.path.join(args.out, "app")
    javac = [args.javac, "--release", "8", "-Xlint:all,-options", "-Werror", "-encoding", "UTF-8"]
    built = subprocess.run(javac + ["-cp", jar, "-d", app_classes] + app_sources + java_files(STANDINS))
    check(built.returncode == 0, f"the app does not compile against {os.path.basename(jar)} and the stand-ins")
    compiled = (f"the example app (minSdk {min_sdk}) compiles against {os.path.basename(jar)} and {members} "
                f"stand-in members; {guarded} use(s) of newer ones, each inside its version check")
    if failures or not args.run:
        return report(compiled)

    check_classes = os.path.join(args.out, "checks")
    path = os.pathsep.join([jar, app_classes, args.junit])
    built = subprocess.run([args.javac, "-Xlint:all", "-Werror", "-encoding", "UTF-8", "-cp", path,
                            "-d", check_classes] + java_files(CHECKS))
    if not check(built.returncode == 0, "the checks of the app do not compile"):
        return report()
    ran = subprocess.run([RUN_CHECKED, args.run, "-Xcheck:jni", f"-Djava.library.path={args.library_dir}",
                          "-cp", os.pathsep.join([path, check_classes]),
                          "org.junit.platform.console.ConsoleLauncher", "--disable-banner",
                          "--disable-ansi-colors", "--details=tree", "--fail-if-no-tests",
                          "--select-package=com.example.kurvixcurve"])
    check(ran.returncode == 0, "the checks of the app failed")
    return report(f"{compiled}; its checks pass with the library in {args.library_dir}")


def report(success=""):
    for f in failures:
        print("FAIL", f)
    if failures:
        return 1
    print(success)
    return 0


if __name__ == "__main__":
    sys.exit(main())
