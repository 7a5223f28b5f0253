#!/usr/bin/env bash
# The version given in CMake is the one in the man page header and, when the checked-out commit carries
# a release tag, the one that tag names (v<version>).
#   check_version.sh VERSION SOURCE_DIR
set -u
version=$1 source_dir=$2
status=0
header=$(head -n 1 "$source_dir/docs/zorev.1")
case "$header" in
  ".TH ZOREV 1 "*" \"Zorev $version\" "*) ;;
  *) echo "docs/zorev.1 header '$header' does not name version $version"; status=1 ;;
esac
if command -v git > /dev/null && git -C "$source_dir" rev-parse --git-dir > /dev/null 2>&1; then
  for tag in $(git -C "$source_dir" tag --points-at HEAD 'v[0-9]*'); do
    [ "$tag" = "v$version" ] || { echo "release tag $tag on HEAD, but the version is $version"; status=1; }
  done
fi
exit $status
