#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under the prefix /usr, runs the installed program and
# renders the installed man page; then make install's and make uninstall's script, which must leave a
# directory with a file of its own as it found it. Exit code 77 (skipped) when only man is missing to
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
outside=$(cd "$dest" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "installed outside the prefix: $outside"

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
