#!/usr/bin/env python3
"""The documentation check from both sides: what it must accept and each
way a block can fall out of step with its example, which it must refuse."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_doc_blocks.py")
EXAMPLE = "#include <stdio.h>\n\nint main(void) {\n    puts(\"hi\");\n    return 0;\n}\n"

# (what the case is, the README, whether the check accepts it)
CASES = [
    ("a whole file", "<!-- file: examples/c/hi.c -->\n```c\n" + EXAMPLE + "```\n", True),
    ("an excerpt", "<!-- excerpt: examples/c/hi.c -->\n```c\nint main(void) {\n    puts(\"hi\");\n```\n", True),
    ("an excerpt of one line", "<!-- excerpt: examples/c/hi.c -->\n```c\n    return 0;\n```\n", True),
    ("an indented block in a list", "- item\n\n  <!-- excerpt: examples/c/hi.c -->\n  ```c\n  int main(void) {\n  ```\n",
     True),
    ("a shell block", "```sh\ncmake --build build\n```\n", True),
    ("prose only", "# Title\n\nNo code here.\n", True),
    ("a block without a marker", "```c\nint main(void) { return 0; }\n```\n", False),
    ("a block with no language", "```\nanything\n```\n", False),
    ("a console block", "```console\n$ ls\n```\n", False),
    ("a marker a line too early", "<!-- file: examples/c/hi.c -->\n\n```c\n" + EXAMPLE + "```\n", False),
    ("a whole file with a line changed", "<!-- file: examples/c/hi.c -->\n```c\n" + EXAMPLE.replace("hi", "ho") + "```\n",
     False),
    ("a whole file without its last line", "<!-- file: examples/c/hi.c -->\n```c\n" + EXAMPLE[:-2] + "```\n", False),
    ("an excerpt as a file", "<!-- file: examples/c/hi.c -->\n```c\nint main(void) {\n```\n", False),
    ("an excerpt with a line left out", "<!-- excerpt: examples/c/hi.c -->\n```c\nint main(void) {\n    return 0;\n```\n",
     False),
    ("an excerpt with other indentation", "<!-- excerpt: examples/c/hi.c -->\n```c\nputs(\"hi\");\n```\n", False),
    ("an empty excerpt", "<!-- excerpt: examples/c/hi.c -->\n```c\n```\n", False),
    ("a file that does not exist", "<!-- file: examples/c/missing.c -->\n```c\n" + EXAMPLE + "```\n", False),
    ("a file outside examples/", "<!-- file: tests/hi.c -->\n```c\n" + EXAMPLE + "```\n", False),
    ("a path climbing out of examples/", "<!-- file: examples/../hi.c -->\n```c\n" + EXAMPLE + "```\n", False),
    ("a marker with no block", "<!-- file: examples/c/hi.c -->\nSome prose.\n", False),
    ("a block never closed", "```sh\nls\n", False),
]


class CheckDocBlocks(unittest.TestCase):
    def run_check(self, readme, guide=None):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "examples", "c"))
            os.makedirs(os.path.join(root, "docs"))
            with open(os.path.join(root, "examples", "c", "hi.c"), "w") as f:
                f.write(EXAMPLE)
            with open(os.path.join(root, "hi.c"), "w") as f:
                f.write(EXAMPLE)
            os.makedirs(os.path.join(root, "tests"))
            with open(os.path.join(root, "tests", "hi.c"), "w") as f:
                f.write(EXAMPLE)
            with open(os.path.join(root, "README.md"), "w") as f:
                f.write(readme)
            if guide is not None:
                with open(os.path.join(root, "docs", "guide.md"), "w") as f:
                    f.write(guide)
            result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            return result.returncode, result.stdout

    def test_cases(self):
        for what, readme, accepted in CASES:
            with self.subTest(what):
                code, out = self.run_check(readme)
                self.assertEqual(code, 0 if accepted else 1, out)

    def test_update_rewrites_whole_files_only(self):
        stale_file = "<!-- file: examples/c/hi.c -->\n```c\nold text\n```\n"
        stale_excerpt = "<!-- excerpt: examples/c/hi.c -->\n```c\nold text\n```\n"
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "examples", "c"))
            with open(os.path.join(root, "examples", "c", "hi.c"), "w") as f:
                f.write(EXAMPLE)
            readme = os.path.join(root, "README.md")
            with open(readme, "w") as f:
                f.write("# Title\n\n" + stale_file + "\n" + stale_excerpt)
            result = subprocess.run([sys.executable, CHECK, "--update", root], capture_output=True, text=True)
            self.assertEqual(result.returncode, 1, result.stdout)  # the excerpt still needs an eye
            self.assertEqual(result.stdout.count("FAIL"), 1, result.stdout)
            self.assertIn("do not appear", result.stdout)
            text = open(readme).read()
            self.assertIn("```c\n" + EXAMPLE + "```\n", text)
            self.assertIn(stale_excerpt, text)

    def test_the_guides_are_read_too(self):
        code, out = self.run_check("# Short\n", guide="```c\nint x;\n```\n")
        self.assertEqual(code, 1, out)
        self.assertIn("docs/guide.md:1", out)

    def test_every_bad_block_is_named(self):
        code, out = self.run_check("```c\nint x;\n```\n\n```java\nclass X {}\n```\n")
        self.assertEqual(code, 1)
        self.assertIn("README.md:1", out)
        self.assertIn("README.md:5", out)


if __name__ == "__main__":
    unittest.main()
