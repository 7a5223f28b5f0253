#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under the prefix /usr, runs the installed program, checks
# the library's files (header, static library, pkg-config file, CMake package) and renders the installed
# man page; then make install's and make uninstall's script, which must leave a directory with a file of
# its own as it found it. Exit code 77 (skipped) when only man is missing to
# render the page.
#   install_test.sh BUILD_DIR CMAKE VERSION SOURCE_DIR
set -u
build=$1 cmake=$2 version=$3 source_dir=$4
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
fail() { echo "$*"; exit 1; }

DESTDIR=$dest "$cmake" --install "$build" --prefix /usr > "$dest.log" 2>&1 || { cat "$dest.log"; rm -f "$dest.log"; fail "install failed"; }
rm -f "$dest.log"
for file in usr/bin/zorev usr/share/man/man1/zorev.1.gz usr/share/doc/zorev/README.md \
            usr/share/doc/zorev/accuracy.md usr/share/doc/zorev/copyright; do
  [ -f "$dest/$file" ] || fail "not installed: /$file"
done
[ -x "$dest/usr/bin/zorev" ] || fail "/usr/bin/zorev is not executable"
# The DE405 converter: its command, its man page and its modules (without "#!" lines), which the command finds
# from its own place.
for file in usr/bin/zorev-de405 usr/share/man/man1/zorev-de405.1.gz usr/share/zorev/make_de405_spk.py \
            usr/share/zorev/de405.py usr/share/zorev/spk_write.py; do
  [ -f "$dest/$file" ] || fail "not installed: /$file"
done
[ -x "$dest/usr/bin/zorev-de405" ] || fail "/usr/bin/zorev-de405 is not executable"
grep -l '^#!' "$dest"/usr/share/zorev/*.py && fail "a module of zorev-de405 has a #! line"
usage=$("$dest/usr/bin/zorev-de405" 2>&1) && fail "zorev-de405 without an output file succeeded"
grep -q 'usage: zorev-de405 OUTPUT.bsp' <<< "$usage" || fail "zorev-de405 without an output file: $usage"
# Where Debian's DE405 tables are installed, the installed converter writes a file the installed program reads.
if [ -f /usr/share/casacore/data/ephemerides/DE405/table.dat ] && /usr/bin/python3 -c 'import casacore.tables' 2> /dev/null; then
  "$dest/usr/bin/zorev-de405" "$dest/de405.bsp" > /dev/null || fail "zorev-de405 failed"
  line=$("$dest/usr/bin/zorev" --ephemeris "$dest/de405.bsp" C C4 d1.1.2000 t12 UT0)
  [[ $line == RA* ]] || fail "zorev on zorev-de405's file: $line"
  rm -f "$dest/de405.bsp"
fi
outside=$(cd "$dest" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "installed outside the prefix: $outside"

# The library: the header as in the source tree, and beside the static library (in lib/ or lib/<triplet>/)
# its pkg-config file and CMake package, both stating the licence; its documents of its own.
cmp -s "$dest/usr/include/zorev/zorev.h" "$source_dir/include/zorev/zorev.h" || fail "not installed: /usr/include/zorev/zorev.h"
libdir=$(cd "$dest/usr" && find lib -name libzorev.a -printf '%h\n')
[ -n "$libdir" ] || fail "not installed: libzorev.a"
case $libdir in lib | lib/*-linux-*) ;; *) fail "libzorev.a installed in /usr/$libdir" ;; esac
for file in "$libdir/pkgconfig/zorev.pc" "$libdir/cmake/zorev/zorevConfig.cmake" \
            "$libdir/cmake/zorev/zorevConfigVersion.cmake" "$libdir/cmake/zorev/zorevTargets.cmake" \
            share/doc/libzorev-dev/library.md share/doc/libzorev-dev/copyright; do
  [ -f "$dest/usr/$file" ] || fail "not installed: /usr/$file"
done
grep -qxF "Version: $version" "$dest/usr/$libdir/pkgconfig/zorev.pc" || fail "zorev.pc lacks 'Version: $version'"
# shellcheck disable=SC2016  # the line as written, ${libdir} unexpanded
grep -qxF 'Libs: -L${libdir} -lzorev -lerfa -lm' "$dest/usr/$libdir/pkgconfig/zorev.pc" || fail "zorev.pc lacks its Libs line"
grep -q 'MIT' "$dest/usr/$libdir/pkgconfig/zorev.pc" || fail "zorev.pc does not state the licence"
grep -qx 'set(zorev_LICENSE "MIT")' "$dest/usr/$libdir/cmake/zorev/zorevConfig.cmake" ||
  fail "zorevConfig.cmake does not set zorev_LICENSE"
grep -q 'add_library(zorev::zorev STATIC IMPORTED)' "$dest/usr/$libdir/cmake/zorev/zorevTargets.cmake" ||
  fail "zorevTargets.cmake does not define zorev::zorev"
# Only the public header is installed.
headers=$(cd "$dest/usr" && find . -name '*.h' | LC_ALL=C sort | tr '\n' ' ')
[ "$headers" = "./include/zorev/zorev.h " ] || fail "installed headers: $headers"

# The RA/Dec line of the README example, and the version.
"$dest/usr/bin/zorev" C C4 d24.12.2026 t20 > "$dest/radec"
code=$?
cmp -s "$dest/radec" <(printf 'RA161.546 De11.087\r\n') ||
  fail "installed zorev C C4 d24.12.2026 t20 wrote: $(od -An -c "$dest/radec")"
[ "$code" = 1 ] || fail "installed zorev C C4 d24.12.2026 t20 ended with $code, not 1"
[ "$("$dest/usr/bin/zorev" --version)" = "zorev $version" ] || fail "installed zorev --version is not zorev $version"

# make install records what it creates; make uninstall removes that and nothing else.
tree=$dest/tree
mkdir -p "$tree/usr/share/doc/zorev" && touch "$tree/usr/share/doc/zorev/notes"
before=$(cd "$tree" && find . | LC_ALL=C sort)
DESTDIR=$tree CMAKE=$cmake bash "$source_dir/packaging/install_tree.sh" install "$build" /usr "$dest/record" > /dev/null ||
  fail "install_tree.sh install failed"
[ -x "$tree/usr/bin/zorev" ] || fail "install_tree.sh install did not install /usr/bin/zorev"
grep -qxF "file $tree/usr/share/man/man1/zorev.1.gz" "$dest/record" || fail "the record lacks the man page"
for file in include/zorev/zorev.h "$libdir/libzorev.a" "$libdir/pkgconfig/zorev.pc" \
            "$libdir/cmake/zorev/zorevConfig.cmake" "$libdir/cmake/zorev/zorevConfigVersion.cmake" \
            "$libdir/cmake/zorev/zorevTargets.cmake" share/doc/libzorev-dev/library.md; do
  grep -qxF "file $tree/usr/$file" "$dest/record" || fail "the record lacks /usr/$file"
done
for dir in include/zorev "$libdir/cmake/zorev" "$libdir/pkgconfig" share/doc/libzorev-dev; do
  grep -qxF "dir $tree/usr/$dir" "$dest/record" || fail "the record lacks the directory /usr/$dir"
done
grep -qxF "dir $tree/usr/share/doc/zorev" "$dest/record" && fail "the record claims a directory that existed"
bash "$source_dir/packaging/install_tree.sh" uninstall "$dest/record" > /dev/null || fail "install_tree.sh uninstall failed"
after=$(cd "$tree" && find . | LC_ALL=C sort)
[ "$before" = "$after" ] || fail "uninstall left the tree changed:$(diff <(echo "$before") <(echo "$after"))"
[ ! -e "$dest/record" ] || fail "uninstall kept its record"

command -v man > /dev/null || { echo "man not found: the installed page is not rendered"; exit 77; }
page=$(MANWIDTH=80 man --warnings -l -P cat "$dest/usr/share/man/man1/zorev.1.gz" 2> "$dest/warnings")
[ ! -s "$dest/warnings" ] || { cat "$dest/warnings"; fail "man reports problems in the installed page"; }
for text in "zorev - ephemeris of the Sun" "EXIT STATUS" "Zorev $version"; do
  grep -qF -- "$text" <<< "$page" || fail "the rendered man page lacks '$text'"
done
exit 0
