"""The package python3-zorev (python/make_deb.sh, make deb): its control fields, exactly its files (the
module under Debian's /usr/lib/python3/dist-packages, the copyright file, the change log), lintian without
errors or warnings where lintian is installed, and the module imported from the unpacked package."""
import os
import shutil
import subprocess
import sys

import pytest

from conftest import SOURCE_DIR

BUILD = os.environ.get("ZOREV_BUILD_DIR")


@pytest.fixture(scope="module")
def package(tmp_path_factory):
    if not BUILD or not shutil.which("dpkg-deb") or not shutil.which("dpkg-shlibdeps"):
        pytest.skip("dpkg-deb, dpkg-shlibdeps or ZOREV_BUILD_DIR (ctest sets it) is missing")
    out = tmp_path_factory.mktemp("package")
    import zorev
    made = subprocess.run(["bash", os.path.join(SOURCE_DIR, "python", "make_deb.sh"), BUILD, zorev.__version__,
                           SOURCE_DIR, str(out), "Zorev developers <zorev@example.org>"],
                          capture_output=True, text=True)
    assert made.returncode == 0, made.stderr
    return made.stdout.strip()


def field(deb, name):
    return subprocess.run(["dpkg-deb", "-f", deb, name], capture_output=True, text=True, check=True).stdout.strip()


def test_control_fields(package):
    assert os.path.basename(package).startswith("python3-zorev_")
    assert field(package, "Package") == "python3-zorev" and field(package, "Section") == "python"
    depends = field(package, "Depends")
    minor = sys.version_info.minor
    for needed in ("liberfa1", "libc6", "python3-numpy", "python3 (>= 3.%d~)" % minor,
                   "python3 (<< 3.%d)" % (minor + 1)):
        assert needed in depends, depends


def test_files(package):
    listing = subprocess.run(["dpkg-deb", "-c", package], capture_output=True, text=True, check=True).stdout
    files = sorted(line.split()[-1] for line in listing.splitlines() if not line.startswith("d"))
    assert len(files) == 3, files
    assert files[0].startswith("./usr/lib/python3/dist-packages/zorev.cpython-3%d-" % sys.version_info.minor)
    assert files[1:] == ["./usr/share/doc/python3-zorev/changelog.gz", "./usr/share/doc/python3-zorev/copyright"]


def test_lintian(package):
    if not shutil.which("lintian"):
        pytest.skip("lintian is not installed")
    out = subprocess.run(["lintian", "--fail-on", "error,warning", package], capture_output=True, text=True)
    assert out.returncode == 0, out.stdout + out.stderr


def test_unpacked_module_computes(package, tmp_path):
    subprocess.run(["dpkg-deb", "-x", package, str(tmp_path)], check=True)
    site = tmp_path / "usr" / "lib" / "python3" / "dist-packages"
    code = "import zorev; print(zorev.__file__, zorev.compute('2027-01-04', bodies=['moon'])['moon']['utc'])"
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, cwd=tmp_path,
                         env=dict(os.environ, PYTHONPATH=str(site)))
    assert out.returncode == 0, out.stderr
    path, utc = out.stdout.split()
    assert path.startswith(str(site)) and utc == "2027-01-04T00:00:00Z"
