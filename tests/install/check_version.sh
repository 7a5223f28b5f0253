#!/usr/bin/env bash
# The version given in CMake is the one in the man pages' headers and, when the checked-out commit carries
# a release tag, the one that tag names (v<version>).
#   check_version.sh VERSION SOURCE_DIR
set -u
version=$1 source_dir=$2
status=0
for page in zorev zorev-de405; do
  header=$(head -n 1 "$source_dir/docs/$page.1")
  title=$(tr '[:lower:]' '[:upper:]' <<< "$page")
  case "$header" in
    ".TH $title 1 "*" \"Zorev $version\" "*) ;;
    *) echo "docs/$page.1 header '$header' does not name version $version"; status=1 ;;
  esac
done
if command -v git > /dev/null && git -C "$source_dir" rev-parse --git-dir > /dev/null 2>&1; then
  for tag in $(git -C "$source_dir" tag --points-at HEAD 'v[0-9]*'); do
    [ "$tag" = "v$version" ] || { echo "release tag $tag on HEAD, but the version is $version"; status=1; }
  done
fi
exit $status
