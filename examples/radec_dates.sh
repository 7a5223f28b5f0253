#!/usr/bin/env bash
# A shell loop over dates with the single RA/Dec line of option C: Mars at 0:00 UTC on the first day of
# each month of 2027. Writes OUTDIR/radec_dates.txt: the date, then zorev's "RA... De..." line (degrees,
# equator and equinox of date).
#   radec_dates.sh [OUTDIR]        (ZOREV: the program, default zorev on the PATH)
set -euo pipefail
export LC_ALL=C  # numbers with a decimal point in awk and gnuplot, whatever the locale
zorev=${ZOREV:-zorev}
out=${1:-$(dirname "$0")/output}
mkdir -p "$out"

for month in 1 2 3 4 5 6 7 8 9 10 11 12; do
  # The RA/Dec line ends the program with exit code 1: any other code is a failure.
  code=0
  line=$("$zorev" C C4 "d1.$month.2027" t0 UT0) || code=$?
  [ "$code" -eq 1 ] || { echo "radec_dates.sh: zorev ended with $code for month $month" >&2; exit 1; }
  printf '2027-%02d-01 %s\n' "$month" "${line%$'\r'}"
done > "$out/radec_dates.txt"
