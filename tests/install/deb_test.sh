#!/usr/bin/env bash
# Builds the Debian packages with CPack into a temporary directory, zorev (the program) and libzorev-dev
# (the library), and checks their control fields and their contents; runs lintian on both where lintian is
# installed. Exit code 77 (skipped) without dpkg-deb.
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
arch=$(dpkg --print-architecture)
files=$(cd "$work/out" && find . -maxdepth 1 -name '*.deb' -printf '%f\n' | LC_ALL=C sort | tr '\n' ' ')
[ "$files" = "libzorev-dev_${version}_$arch.deb zorev_${version}_$arch.deb " ] || fail "package files: $files"
deb=$work/out/zorev_${version}_$arch.deb dev=$work/out/libzorev-dev_${version}_$arch.deb

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zorev ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Section)" = science ] || fail "Section: $(field Section)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 2 ] || fail "no long description"
# The dependencies are those of the binary: the C library when it is linked dynamically, none when static.
if file -L "$build/zorev" | grep -q 'dynamically linked'; then
  grep -q 'libc6' <<< "$(field Depends)" || fail "Depends: '$(field Depends)' lacks the C library"
  # ERFA's library, which the program opens when a run first needs it (not among its linked libraries).
  grep -q 'liberfa1' <<< "$(field Depends)" || fail "Depends: '$(field Depends)' lacks liberfa1"
else
  [ -z "$(field Depends)" ] || fail "a static binary, yet Depends: $(field Depends)"
fi

listing=$(dpkg-deb -c "$deb" | awk '{print $NF}')
grep -q 'casacore-data-jpl-de405' <<< "$(field Suggests)" || fail "Suggests: '$(field Suggests)' lacks the DE405 tables"
for file in ./usr/bin/zorev ./usr/bin/zorev-de405 ./usr/share/man/man1/zorev-de405.1.gz \
            ./usr/share/zorev/make_de405_spk.py ./usr/share/man/man1/zorev.1.gz ./usr/share/doc/zorev/copyright \
            ./usr/share/doc/zorev/changelog.gz ./usr/share/doc/zorev/README.md; do
  grep -qxF -- "$file" <<< "$listing" || fail "the package lacks $file"
done
# The program's package holds nothing of the library's.
grep -E '^\./usr/(include|lib)/' <<< "$listing" && fail "the program's package holds the library's files"
# The man page is the source page compressed with gzip -9n (reproducible bytes).
dpkg-deb -x "$deb" "$work/tree"
cmp -s "$work/tree/usr/share/man/man1/zorev.1.gz" <(gzip -9n -c "$source_dir/docs/zorev.1") ||
  fail "the packaged man page is not docs/zorev.1 compressed with gzip -9n"

# libzorev-dev: the header, the static library, its pkg-config file and CMake package, its documents.
dev_field() { dpkg-deb -f "$dev" "$1"; }
[ "$(dev_field Package)" = libzorev-dev ] || fail "libzorev-dev: Package: $(dev_field Package)"
[ "$(dev_field Version)" = "$version" ] || fail "libzorev-dev: Version: $(dev_field Version), not $version"
[ "$(dev_field Section)" = libdevel ] || fail "libzorev-dev: Section: $(dev_field Section)"
[ "$(dev_field Architecture)" = "$arch" ] || fail "libzorev-dev: Architecture: $(dev_field Architecture)"
[ "$(dev_field Source)" = zorev ] || fail "libzorev-dev: Source: $(dev_field Source)"
[ -n "$(dev_field Maintainer)" ] || fail "libzorev-dev: no Maintainer"
[ "$(dev_field Description | wc -l)" -gt 2 ] || fail "libzorev-dev: no long description"
[ "$(dev_field Description | head -n 1)" != "$(field Description | head -n 1)" ] ||
  fail "libzorev-dev has the program's summary line"
dev_listing=$(dpkg-deb -c "$dev" | awk '{print $NF}')
for file in ./usr/include/zorev/zorev.h ./usr/share/doc/libzorev-dev/copyright \
            ./usr/share/doc/libzorev-dev/changelog.gz ./usr/share/doc/libzorev-dev/library.md; do
  grep -qxF -- "$file" <<< "$dev_listing" || fail "libzorev-dev lacks $file"
done
for name in libzorev.a pkgconfig/zorev.pc cmake/zorev/zorevConfig.cmake cmake/zorev/zorevConfigVersion.cmake \
            cmake/zorev/zorevTargets.cmake; do
  grep -qE -- "^\./usr/lib/([a-z0-9_]+-linux-[a-z0-9_]+/)?$name\$" <<< "$dev_listing" || fail "libzorev-dev lacks $name"
done
grep -E '^\./usr/(bin|share/man)/' <<< "$dev_listing" && fail "libzorev-dev holds the program's files"
dpkg-deb -x "$dev" "$work/dev"
cmp -s "$work/dev/usr/share/doc/libzorev-dev/copyright" "$source_dir/packaging/copyright" ||
  fail "libzorev-dev's copyright file is not packaging/copyright"
cmp -s "$work/dev/usr/share/doc/libzorev-dev/library.md" "$source_dir/docs/library.md" ||
  fail "libzorev-dev's library.md is not docs/library.md"
# The library holds the API, and the pkg-config file and CMake package find the tree they lie in.
library=$(find "$work/dev/usr/lib" -name libzorev.a)
if command -v nm > /dev/null; then
  nm -C --defined-only "$library" | grep -q ' T zorev::Compute(' || fail "libzorev.a does not define zorev::Compute"
fi
pc=$(find "$work/dev/usr/lib" -name zorev.pc)
if command -v pkg-config > /dev/null; then
  pc_prefix=$(PKG_CONFIG_LIBDIR=$(dirname "$pc") PKG_CONFIG_PATH='' pkg-config --variable=prefix zorev)
  [ "$(realpath -m "$pc_prefix")" = "$work/dev/usr" ] || fail "the packaged zorev.pc's prefix $pc_prefix is not the tree's /usr"
fi
grep -qx 'set(zorev_LICENSE "MIT")' "$(dirname "$library")/cmake/zorev/zorevConfig.cmake" ||
  fail "the packaged zorevConfig.cmake does not set zorev_LICENSE"
for tree in "$(realpath "$build")" "$(realpath "$source_dir")"; do
  grep -lF "$tree" "$(dirname "$library")"/cmake/zorev/*.cmake "$pc" && fail "packaged files name $tree"
done

if command -v lintian > /dev/null; then
  for package in "$deb" "$dev"; do
    lintian --fail-on error,warning "$package" > "$work/lintian.log" 2>&1 ||
      { cat "$work/lintian.log"; fail "lintian reports errors or warnings in $(basename "$package")"; }
  done
else
  echo "lintian not found: the packages are not checked against Debian policy"
fi
exit 0
