#!/usr/bin/python3
"""Runs the recipes of the README and the man page exactly as they are printed, with the program under test
first on the PATH, and compares what they print with the text printed beside them.

- README, every ```python block: run by this interpreter (Debian's /usr/bin/python3, whose modules are the
  system's). A `print(...)  # text` line gives the expected output: its first line, or, when the text ends
  with " ...", the start of the whole output (lines joined by blanks). A block that imports a module that is
  missing (pandas) is skipped; without numpy the whole test is skipped (exit 77).
- README, every "$ command" line of a ``` block: run by bash; the lines below it, up to the next "$" line or
  the end of the block, are its expected output ("..." for the rest).
- Man page, the commands of its EXAMPLE section: run by bash in a scratch directory; each must end with exit
  code 0, or 1 for the RA/Dec line of option C, and write nothing to standard error.
Commands that need a tool that is missing (jq) are skipped.
    recipes_test.py SOURCE_DIR PROGRAM
"""
import importlib.util
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77


def missing_modules(code):
    names = re.findall(r"^\s*import\s+([\w, ]+)", code, re.M)
    modules = [m.strip() for line in names for m in line.split(",")]
    return [m for m in modules if m and importlib.util.find_spec(m) is None]


def missing_tools(command):
    return [t for t in ("jq", "gnuplot") if re.search(r"\b%s\b" % t, command) and shutil.which(t) is None]


def expected_print(code):
    texts = re.findall(r"^\s*print\(.*\)\s+#\s*(.*)$", code, re.M)
    return texts[0].rstrip() if texts else None


def matches(output, expected):
    if expected.endswith("..."):
        return " ".join(output.split()).startswith(" ".join(expected[:-3].split()))
    lines = output.splitlines()
    return bool(lines) and lines[0].rstrip() == expected


def blocks(text, language):
    """The fenced blocks of the Markdown text whose fence names `language` ("" for none)."""
    found, current, name = [], None, None
    for line in text.splitlines(keepends=True):
        if line.startswith("```"):
            if current is None:
                current, name = [], line[3:].strip()
            else:
                if name == language:
                    found.append("".join(current))
                current = None
        elif current is not None:
            current.append(line)
    return found


def main():
    source_dir, program = sys.argv[1], os.path.abspath(sys.argv[2])
    if importlib.util.find_spec("numpy") is None:
        print("numpy is not installed (python3-numpy): the recipes are not run")
        return SKIP
    env = dict(os.environ, PATH=os.path.dirname(program) + os.pathsep + os.environ.get("PATH", ""),
               LC_ALL="C", TZ="UTC")
    readme = open(os.path.join(source_dir, "README.md"), encoding="utf-8").read()
    failures = 0

    def fail(what, detail):
        nonlocal failures
        failures += 1
        print("FAILED: %s\n%s" % (what, detail))

    for code in blocks(readme, "python"):
        first = code.strip().splitlines()[0]
        absent = missing_modules(code)
        if absent:
            print("skipped (no %s): %s" % (", ".join(absent), first))
            continue
        run = subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True)
        expected = expected_print(code)
        if run.returncode != 0 or run.stderr:
            fail(first, "exit code %d\n%s" % (run.returncode, run.stderr))
        elif expected is not None and not matches(run.stdout, expected):
            fail(first, "printed %r, expected %r" % (run.stdout[:200], expected))

    for block in blocks(readme, ""):
        lines = block.splitlines()
        for i, line in enumerate(lines):
            if not line.startswith("$ "):
                continue
            command = line[2:]
            expected = []
            for following in lines[i + 1:]:
                if following.startswith("$ "):
                    break
                expected.append(following)
            if missing_tools(command):
                print("skipped (no %s): %s" % (", ".join(missing_tools(command)), command))
                continue
            run = subprocess.run(["bash", "-c", command], env=env, capture_output=True, text=True)
            printed = run.stdout.replace("\r\n", "\n").splitlines()
            if expected and expected[-1] == "...":
                expected.pop()
                printed = printed[:len(expected)]
            if printed != expected or run.stderr:
                fail(command, "printed %r%s, expected %r" % (printed, " " + run.stderr if run.stderr else "",
                                                             expected))

    man = open(os.path.join(source_dir, "docs", "zorev.1"), encoding="utf-8").read()
    example = re.search(r"^\.SH EXAMPLES?\n\.nf\n(.*?)^\.fi", man, re.M | re.S)
    if example is None:
        fail("docs/zorev.1", "no EXAMPLE section")
    else:
        with tempfile.TemporaryDirectory() as scratch:
            for command in example.group(1).splitlines():
                command = command.replace("\\-", "-")
                if missing_tools(command):
                    print("skipped (no %s): %s" % (", ".join(missing_tools(command)), command))
                    continue
                run = subprocess.run(["bash", "-o", "pipefail", "-c", command], env=env, cwd=scratch,
                                     capture_output=True, text=True)
                allowed = (0, 1) if re.search(r"\bC\b", command) else (0,)
                if run.returncode not in allowed or run.stderr:
                    fail(command, "exit code %d\n%s" % (run.returncode, run.stderr))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
