"""The python blocks of docs/python.md and of the README's Python section run as printed, each in a fresh
interpreter in a scratch directory where de405.bsp is the DE405 file; a print(...) line with a comment
"# text" must print that text. Blocks that open de405.bsp are skipped without it."""
import os
import re
import subprocess
import sys

import pytest

from conftest import DE405, SOURCE_DIR


def python_blocks(path, section=None):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if section:
        start = text.index("\n## %s\n" % section)
        end = text.find("\n## ", start + 1)
        text = text[start:end if end > 0 else None]
    return re.findall(r"^```python\n(.*?)^```$", text, re.M | re.S)


BLOCKS = ([("docs/python.md", k, b) for k, b in enumerate(python_blocks(os.path.join(SOURCE_DIR, "docs",
                                                                                     "python.md")))] +
          [("README.md", k, b) for k, b in enumerate(python_blocks(os.path.join(SOURCE_DIR, "README.md"),
                                                                   "Python"))])


def test_the_pages_have_examples():
    assert len([b for b in BLOCKS if b[0] == "docs/python.md"]) >= 5
    assert [b for b in BLOCKS if b[0] == "README.md"]


@pytest.mark.parametrize("page,index,code", BLOCKS, ids=["%s:%d" % (b[0], b[1]) for b in BLOCKS])
def test_block_runs(page, index, code, tmp_path):
    if "de405.bsp" in code:
        if not DE405 or not os.path.exists(DE405):
            pytest.skip("the DE405 file (make de405) is missing")
        os.symlink(os.path.abspath(DE405), tmp_path / "de405.bsp")
    out = subprocess.run([sys.executable, "-c", code], cwd=tmp_path, capture_output=True, text=True,
                         env=dict(os.environ, MPLBACKEND="Agg"))
    assert out.returncode == 0, "%s block %d:\n%s" % (page, index, out.stderr)
    assert not out.stderr, out.stderr
    for expected in re.findall(r"^\s*print\(.*\)\s+#\s*(.*)$", code, re.M):
        assert expected.strip() in out.stdout, (expected, out.stdout)
    if "night.png" in code:
        assert (tmp_path / "night.png").stat().st_size > 1000
