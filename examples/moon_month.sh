#!/usr/bin/env bash
# The Moon's phase angle and age over January 2027, every 6 hours from 0:00 UTC on the 1st (geocentric).
# Writes OUTDIR/moon_month.txt (days after 0:00 UTC on 1 January, phase angle in degrees, age in days)
# and OUTDIR/moon_month.svg (gnuplot).
#   moon_month.sh [OUTDIR]        (ZOREV: the program, default zorev on the PATH)
set -euo pipefail
export LC_ALL=C  # numbers with a decimal point in awk and gnuplot, whatever the locale
zorev=${ZOREV:-zorev}
out=${1:-$(dirname "$0")/output}
mkdir -p "$out"

# K2: ecliptic longitude and latitude; NT: the geocentric Moon; A: the age ("old", in days with a "d")
# instead of the brightness; C0:10: the Sun and the Moon; CC#: non-data lines start with "#"; the filter
# keeps only the Sun's and the Moon's rows. The Moon's row has no phase-angle column: the angle
# Sun-Moon-Earth is 180 degrees less the elongation, cos(elongation) = cos(latitude) cos(longitude less
# the Sun's), from the longitudes to 0.01 degree (the Sun's latitude is zero; its parallax, 0.15 degree
# at most, is neglected). A blank line where the age starts again breaks the plotted line.
"$zorev" d1.1.2027 t0 UT0 K2 NT A C0:10 N124 S6h NB NE CC# |
  tr -d '\r' |
  awk -v step_h=6 '
    BEGIN {
      rad = atan2(0, -1) / 180
      print "# days   phase   age   (days after 2027-01-01 0:00 UTC; phase angle, degrees; age, days)"
    }
    $1 == "SUN" && $2 ~ /^[0-9]+\.[0-9]+$/ { sun_lon = $2 }
    # The Moon row: longitude, latitude, distance, L-LS, age, then the aspect columns.
    $1 == "Moon" && $2 ~ /^[0-9]+\.[0-9]+$/ && $3 ~ /^-?[0-9]+\.[0-9]+$/ && $6 ~ /^[0-9.]+d$/ {
      c = cos($3 * rad) * cos(($2 - sun_lon) * rad)
      phase = 180 - atan2(sqrt(1 - c * c), c) / rad
      age = substr($6, 1, length($6) - 1) + 0
      if (n > 0 && age < last_age) print ""
      printf "%6.2f %7.2f %5.1f\n", n++ * step_h / 24, phase, age
      last_age = age
    }
  ' > "$out/moon_month.txt"

gnuplot <<GNUPLOT
set terminal svg size 800,450 fixed font "DejaVu Sans,12" background "white"
set output "$out/moon_month.svg"
set title "The Moon in January 2027 (geocentric)"
set xlabel "day of January 2027 (0:00 UTC)"
set ylabel "phase angle (degrees)"
set y2label "age (days)"
set xrange [1:32]
set yrange [0:180]
set y2range [0:30]
set xtics 2
set ytics 30 nomirror
set y2tics 5
set grid
set key outside center bottom horizontal
plot "$out/moon_month.txt" using (\$1 + 1):2 with lines lw 2 title "phase angle (0: full, 180: new)", \
     "" using (\$1 + 1):3 axes x1y2 with lines lw 2 title "age (days since new Moon)"
GNUPLOT
