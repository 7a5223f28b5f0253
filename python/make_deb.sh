#!/usr/bin/env bash
# Writes OUT_DIR/python3-zorev_VERSION_ARCH.deb: the Python module of BUILD_DIR under Debian's
# /usr/lib/python3/dist-packages, with the copyright file and the change log of the other packages, its
# dependencies those of the module's binary (dpkg-shlibdeps) and the interpreter and NumPy it was built for.
#   make_deb.sh BUILD_DIR VERSION SOURCE_DIR OUT_DIR MAINTAINER
set -eu
build=$1 version=$2 source=$3 out=$4 maintainer=$5
shopt -s nullglob
modules=("$build"/python/zorev.cpython-*.so)
[ ${#modules[@]} = 1 ] || { echo "make_deb.sh: no Python module in $build/python (make python)" >&2; exit 1; }
[ -f "$build/doc/changelog.gz" ] || { echo "make_deb.sh: $build/doc/changelog.gz is missing" >&2; exit 1; }
module=${modules[0]}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
root=$stage/python3-zorev
doc=$root/usr/share/doc/python3-zorev
umask 022
mkdir -p "$root/DEBIAN" "$root/usr/lib/python3/dist-packages" "$doc"
installed=$root/usr/lib/python3/dist-packages/$(basename "$module")
install -m 644 "$module" "$installed"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$installed"
install -m 644 "$source/packaging/copyright" "$doc/copyright"
install -m 644 "$build/doc/changelog.gz" "$doc/changelog.gz"

# The libraries the module links (libc, libstdc++, libgcc, liberfa), as Debian's tool names their packages.
mkdir -p "$stage/debian"
printf 'Source: zorev\n\nPackage: python3-zorev\nArchitecture: any\n' > "$stage/debian/control"
shlibs=$(cd "$stage" && dpkg-shlibdeps -O "python3-zorev/usr/lib/python3/dist-packages/$(basename "$module")" 2> /dev/null)
shlibs=${shlibs#shlibs:Depends=}
rm -rf "$stage/debian"
# The interpreter of the module's ABI tag (cpython-3X): that minor version only.
minor=$(basename "$module" | sed -n 's/^zorev\.cpython-3\([0-9]*\)-.*/\1/p')
[ -n "$minor" ] || { echo "make_deb.sh: no Python version in $(basename "$module")" >&2; exit 1; }
arch=$(dpkg --print-architecture)
cat > "$root/DEBIAN/control" <<CONTROL
Package: python3-zorev
Source: zorev
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk "$root/usr" | cut -f1)
Depends: $shlibs, python3 (>= 3.$minor~), python3 (<< 3.$((minor + 1))), python3-numpy
Section: python
Priority: optional
Description: Python module of the Zorev ephemeris
 The places of the Sun, the eight planets, Pluto and the Moon for NumPy
 arrays of moments, computed by the library behind Zorev: zorev.compute
 gives the records of the zorev program's CSV and JSON Lines forms as
 NumPy arrays (one per field and body), from the program's analytic series
 or from a JPL SPK ephemeris file; zorev.events gives the rising, transit,
 setting and twilight of civil days.
CONTROL
(cd "$root" && find usr -type f -printf '%P\n' | LC_ALL=C sort | sed 's|^|usr/|' | xargs md5sum) > "$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
mkdir -p "$out"
deb=$out/python3-zorev_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" > /dev/null
echo "$deb"
