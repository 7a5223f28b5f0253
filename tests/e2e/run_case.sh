#!/usr/bin/env bash
# Runs the program once for an end-to-end case and compares its whole output, byte for byte, and its
# exit code with the case's expected ones.
#   run_case.sh PROGRAM CASE_PATH_WITHOUT_SUFFIX FAKETIME_PROGRAM
set -u
program=$1 case=$2 faketime=$3
args=()
while IFS= read -r line || [ -n "$line" ]; do args+=("$line"); done < "$case.args"
expected_code=0
[ -f "$case.code" ] && expected_code=$(tr -d '[:space:]' < "$case.code")
stdin=/dev/null
[ -f "$case.stdin" ] && stdin="$case.stdin"
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
export TZ=UTC LC_ALL=C
if [ -f "$case.faketime" ]; then
  # NAME.faketime holds a Unix timestamp; the clock is frozen at that moment (an absolute date in UTC).
  frozen=$(date -u -d "@$(head -n 1 "$case.faketime")" "+%Y-%m-%d %H:%M:%S")
  # In the sanitizer build the fake clock's preloaded library comes before the sanitizer runtime.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "$faketime" -f "$frozen" "$program" "${args[@]}" < "$stdin" > "$actual"
else
  "$program" "${args[@]}" < "$stdin" > "$actual"
fi
code=$?
status=0
if ! cmp -s "$case.out" "$actual"; then
  echo "output differs from $case.out (expected, then actual; ^M marks CR):"
  diff <(cat -A "$case.out") <(cat -A "$actual") | head -n 60
  status=1
fi
if [ "$code" != "$expected_code" ]; then
  echo "exit code $code, expected $expected_code"
  status=1
fi
exit $status
