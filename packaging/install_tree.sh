#!/usr/bin/env bash
# make install and make uninstall. install puts the build tree under PREFIX (below $DESTDIR when set) and
# writes RECORD: every file it installs and every directory it creates. uninstall removes exactly those,
# a directory only when it is empty, then RECORD. (CMake's install_manifest.txt cannot serve: CPack and
# the tests rewrite it, and it lists no directories.)
#   install_tree.sh install BUILD_DIR PREFIX RECORD
#   install_tree.sh uninstall RECORD
set -euo pipefail
cmake=${CMAKE:-cmake}
case ${1:-} in
install)
  build=$2 prefix=$3 record=$4 destdir=${DESTDIR:-}
  stage=$(mktemp -d)
  trap 'rm -rf "$stage"' EXIT
  # A trial install into a scratch directory tells what the real one writes and which of its
  # directories do not exist yet.
  DESTDIR=$stage "$cmake" --install "$build" --prefix "$prefix" > /dev/null
  entries=$(cd "$stage" && find . -mindepth 1 | sed 's|^\.||' | LC_ALL=C sort)
  lines=()
  while IFS= read -r path; do
    if [ ! -d "$stage$path" ]; then
      lines+=("file $destdir$path")
    elif [ ! -d "$destdir$path" ]; then
      lines+=("dir $destdir$path")
    fi
  done <<< "$entries"
  DESTDIR=$destdir "$cmake" --install "$build" --prefix "$prefix"
  printf '%s\n' "${lines[@]}" > "$record"
  ;;
uninstall)
  record=$2
  [ -f "$record" ] || { echo "nothing to uninstall: $record (written by make install) is missing" >&2; exit 1; }
  sed -n 's/^file //p' "$record" | while IFS= read -r file; do
    if [ -f "$file" ] || [ -L "$file" ]; then rm -f -- "$file" && echo "removed $file"; fi
  done
  # Deepest first, and only when empty.
  sed -n 's/^dir //p' "$record" | LC_ALL=C sort -r | while IFS= read -r dir; do
    rmdir -- "$dir" 2> /dev/null && echo "removed $dir/" || true
  done
  rm -f -- "$record"
  ;;
*)
  echo "usage: install_tree.sh install BUILD_DIR PREFIX RECORD | uninstall RECORD" >&2
  exit 2
  ;;
esac
