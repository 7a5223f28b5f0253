#!/usr/bin/env bash
# The altitude of the Sun, the Moon and the bright planets over the night of 24 to 25 December 2026, seen
# from La Palma (17.88 W, 28.76 N; the used time is UTC), every 10 minutes from 16:00 to 08:00.
# Writes OUTDIR/night_altitude.txt (one row a moment: hours after midnight of the 24th, then the
# altitudes in degrees) and OUTDIR/night_altitude.svg (gnuplot).
#   night_altitude.sh [OUTDIR]        (ZOREV: the program, default zorev on the PATH)
set -euo pipefail
export LC_ALL=C  # numbers with a decimal point in awk and gnuplot, whatever the locale
zorev=${ZOREV:-zorev}
out=${1:-$(dirname "$0")/output}
mkdir -p "$out"

# K4: azimuth and altitude; CC#: every line that is not a data row starts with "#" (or is not a body's
# row, which the filter below skips as well); NB: no sexagesimal columns; NE: no legend.
"$zorev" d24.12.2026 t16 UT0 L-17.88 F28.76 K4 C0:1:2:4:5:6:10 N96 S10m NB NE CC# |
  tr -d '\r' |
  awk -v start=16 -v step_min=10 '
    BEGIN {
      split("SUN Mercury Venus Mars Jupiter Saturn Moon", names, " ")
      for (i = 1; i <= 7; i++) column[names[i]] = i
      print "# hours  Sun     Mercury Venus   Mars    Jupiter Saturn  Moon   (altitude, degrees)"
    }
    # A body row: its name, then the azimuth and the altitude as plain numbers.
    ($1 in column) && $2 ~ /^-?[0-9]+\.[0-9]+$/ && $3 ~ /^-?[0-9]+\.[0-9]+$/ {
      if ($1 == "SUN") {  # the Sun opens the rows of each moment
        if (moment > 0) write_row()
        moment++
      }
      altitude[column[$1]] = $3
    }
    function write_row(   i) {
      printf "%6.3f", start + (moment - 1) * step_min / 60
      for (i = 1; i <= 7; i++) printf " %7.2f", altitude[i]
      printf "\n"
    }
    END { if (moment > 0) write_row() }
  ' > "$out/night_altitude.txt"

gnuplot <<GNUPLOT
set terminal svg size 800,450 fixed font "DejaVu Sans,12" background "white"
set output "$out/night_altitude.svg"
set title "Altitude over the night of 24/25 December 2026, La Palma (17.88 W, 28.76 N)"
set xlabel "UTC"
set ylabel "altitude (degrees)"
set xrange [16:32]
set yrange [-30:90]
set xtics 2
set ytics 15
set grid
set key outside right top
set format x ""
set for [h=16:32:2] xtics add (sprintf("%02d:00", h % 24) h)
set arrow from 16,0 to 32,0 nohead lw 2 lc rgb "black"
colours = "#e69f00 #999999 #009e73 #d55e00 #8c564b #0072b2 #000000"
plot for [c=2:8] "$out/night_altitude.txt" using 1:c with lines lw 2 lc rgb word(colours, c - 1) \
  title word("Sun Mercury Venus Mars Jupiter Saturn Moon", c - 1)
GNUPLOT
