#!/usr/bin/env bash
# Builds the Debian package with CPack into a temporary directory and checks its control fields and its
# contents; runs lintian on it where lintian is installed. Exit code 77 (skipped) without dpkg-deb.
#   deb_test.sh BUILD_DIR CPACK VERSION SOURCE_DIR
set -u
build=$1 cpack=$2 version=$3 source_dir=$4
for tool in dpkg-deb dpkg-shlibdeps file; do
  command -v $tool > /dev/null || { echo "$tool not found: the Debian package is not built"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

(cd "$build" && "$cpack" -G DEB -B "$work/out") > "$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/*.deb)
[ "$(basename "$deb")" = "zorev_${version}_$(dpkg --print-architecture).deb" ] || fail "package file $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zorev ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Section)" = science ] || fail "Section: $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 2 ] || fail "no long description"
# The dependencies are those of the binary: the C library when it is linked dynamically, none when static.
if file -L "$build/zorev" | grep -q 'dynamically linked'; then
  grep -q 'libc6' <<< "$(field Depends)" || fail "Depends: '$(field Depends)' lacks the C library"
else
  [ -z "$(field Depends)" ] || fail "a static binary, yet Depends: $(field Depends)"
fi

listing=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for file in ./usr/bin/zorev ./usr/share/man/man1/zorev.1.gz ./usr/share/doc/zorev/copyright \
            ./usr/share/doc/zorev/changelog.gz ./usr/share/doc/zorev/README.md; do
  grep -qxF -- "$file" <<< "$listing" || fail "the package lacks $file"
done
# The man page is the source page compressed with gzip -9n (reproducible bytes).
dpkg-deb -x "$deb" "$work/tree"
cmp -s "$work/tree/usr/share/man/man1/zorev.1.gz" <(gzip -9n -c "$source_dir/docs/zorev.1") ||
  fail "the packaged man page is not docs/zorev.1 compressed with gzip -9n"

if command -v lintian > /dev/null; then
  lintian --fail-on error "$deb" > "$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian reports errors"; }
else
  echo "lintian not found: the package is not checked against Debian policy"
fi
exit 0
