#!/usr/bin/env bash
# Sorts the findings of a campaign by kind: every input in DIR is run once through TARGET and the first
# fault it reports (the target's own message or a sanitizer's) is reduced to its kind. Prints, per kind,
# the number of inputs, the seconds from the campaign's start (DIR/../started) to the first of them, and
# that first input with its fault.
#   triage.sh TARGET_BINARY FINDINGS_DIR
set -u
target=$1 dir=$2
started=$(cat "$dir/../started" 2>/dev/null || echo 0)
export LC_ALL=C
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}
for f in "$dir"/*; do
  [ -f "$f" ] || continue
  fault=$("$target" "$f" 2>&1 | grep -a -m1 -E 'zorev fuzz:|runtime error:|ERROR: (Address|Leak)Sanitizer|ERROR: libFuzzer')
  # The kind: the sanitizer's words, or the target's message without the line and field it quotes.
  kind=$(printf '%s\n' "$fault" | sed -E 's/^.*runtime error: /runtime error: /; s/^.*zorev fuzz: //;
    s/^line [0-9]+ ".*": //; s/^field at [0-9.]+ ".*" //; s/ on ".*": /: /; s/[0-9]+ characters, its grid [0-9]+/N characters, its grid M/;
    s/^last line ".*" /last line /; s/^exit code [0-9]+/exit code N/')
  echo "$(( $(stat -c %Y "$f") - started ))	$kind	$(basename "$f")	$fault"
done | sort -t "	" -k2,2 -k1,1n | awk -F '\t' '
  { n[$2]++; if (!($2 in first)) { first[$2] = $1; input[$2] = $3; text[$2] = $4 } }
  END { for (k in n) printf "%5d inputs, first after %5d s: %s\n        %s: %s\n", n[k], first[k], k, input[k], substr(text[k], 1, 300) }'
