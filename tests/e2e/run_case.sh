#!/usr/bin/env bash
# Runs the program for an end-to-end case and compares its whole output, byte for byte, and its exit code
# with the case's expected ones. The run is made under TZ=UTC, or once under each time zone that NAME.tz
# lists (one a line): the program reads the clock in UTC, so every zone must give the same output (a case
# of option UTZ, whose output follows the machine's zone, lists that one zone).
# NAME.err, when present, is the whole expected standard error (the warnings).
# NAME.files, when present, makes the files that the case's arguments name, one a line, and the program
# runs in the temporary directory that holds them (so its messages name them as the arguments do):
#   FILE SOURCE [BYTES]  FILE a copy of SOURCE (a path under tests/), or of its first BYTES bytes
#   FILE text WORDS...   FILE holding the line WORDS...
#   DIR/                 an empty directory
#   run_case.sh PROGRAM CASE_PATH_WITHOUT_SUFFIX FAKETIME_PROGRAM
set -u
program=$1 case=$2 faketime=$3
args=()
while IFS= read -r line || [ -n "$line" ]; do args+=("$line"); done < "$case.args"
expected_code=0
[ -f "$case.code" ] && expected_code=$(tr -d '[:space:]' < "$case.code")
stdin=/dev/null
[ -f "$case.stdin" ] && stdin="$case.stdin"
actual=$(mktemp) actual_err=$(mktemp)
workdir=$(mktemp -d)
trap 'rm -f "$actual" "$actual_err"; rm -rf "$workdir"' EXIT
tests_dir=$(cd "$(dirname "$0")/.." && pwd)
case_dir=$(cd "$(dirname "$case")" && pwd)
case=$case_dir/$(basename "$case")
if [ -f "$case.files" ]; then
  while read -r name source bytes; do
    [ -n "$name" ] || continue
    if [[ $name == */ ]]; then
      mkdir -p "$workdir/$name"
    elif [ "$source" = text ]; then
      echo "$bytes" > "$workdir/$name"
    elif [ -n "$bytes" ]; then
      head -c "$bytes" "$tests_dir/$source" > "$workdir/$name"
    else
      cp "$tests_dir/$source" "$workdir/$name"
    fi
  done < "$case.files"
  cd "$workdir" || exit 1
fi
export LC_ALL=C
unset ZOREV_EPHEMERIS  # the precise mode only where a case asks for it
zones=(UTC)
if [ -f "$case.tz" ]; then
  zones=()
  while IFS= read -r line || [ -n "$line" ]; do [ -n "$line" ] && zones+=("$line"); done < "$case.tz"
fi
status=0
for zone in "${zones[@]}"; do
  export TZ=$zone
  if [ -f "$case.faketime" ]; then
    # NAME.faketime holds a Unix timestamp; the clock is frozen at that instant, written for the fake
    # clock as the local date and time of the zone.
    frozen=$(date -d "@$(head -n 1 "$case.faketime")" "+%Y-%m-%d %H:%M:%S")
    # In the sanitizer build the fake clock's preloaded library comes before the sanitizer runtime.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
      "$faketime" -f "$frozen" "$program" "${args[@]}" < "$stdin" > "$actual" 2> "$actual_err"
  else
    "$program" "${args[@]}" < "$stdin" > "$actual" 2> "$actual_err"
  fi
  code=$?
  if ! cmp -s "$case.out" "$actual"; then
    echo "TZ=$zone: output differs from $case.out (expected, then actual; ^M marks CR):"
    diff <(cat -A "$case.out") <(cat -A "$actual") | head -n 60
    status=1
  fi
  if [ -f "$case.err" ] && ! cmp -s "$case.err" "$actual_err"; then
    echo "TZ=$zone: standard error differs from $case.err (expected, then actual):"
    diff "$case.err" "$actual_err" | head -n 20
    status=1
  elif [ ! -f "$case.err" ] && [ -s "$actual_err" ]; then
    cat "$actual_err"
  fi
  if [ "$code" != "$expected_code" ]; then
    echo "TZ=$zone: exit code $code, expected $expected_code"
    status=1
  fi
done
exit $status
