#!/bin/bash
# An eclipse comparison on DE405 (tests/eclipses/SCRIPT.py: eclipses_skyfield, eclipses_series), the DE405
# file written into the build tree from Debian's casacore-data-jpl-de405 when it is missing.
#   eclipses_de405.sh SCRIPT DRIVER SOURCE_DIR BUILD_DIR
# Exit 77 (skipped) without python3-casacore where the file is missing, or as the script says.
set -eu
script=$1 driver=$2 source=$3 build=$4
spk=$build/de405.bsp
if [ ! -f "$spk" ]; then
    /usr/bin/python3 -c 'import casacore.tables' 2> /dev/null || { echo "skipped: python3-casacore is missing"; exit 77; }
    # A name of its own: precise.against_skyfield may be writing the file at the same time.
    /usr/bin/python3 "$source/tools/make_de405_spk.py" "$spk.eclipses.$$" > /dev/null
    mv "$spk.eclipses.$$" "$spk"
fi
exec /usr/bin/python3 "$source/tests/eclipses/$script.py" "$driver" "$spk"
