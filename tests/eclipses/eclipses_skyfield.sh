#!/bin/bash
# The eclipse searches against Skyfield and the canons on DE405 (tests/eclipses/eclipses_skyfield.py), the
# DE405 file written into the build tree from Debian's casacore-data-jpl-de405 when it is missing.
#   eclipses_skyfield.sh DRIVER SOURCE_DIR BUILD_DIR
# Exit 77 (skipped) without python3-skyfield or python3-casacore.
set -eu
driver=$1 source=$2 build=$3
spk=$build/de405.bsp
/usr/bin/python3 -c 'import skyfield' 2> /dev/null || { echo "skipped: python3-skyfield is missing"; exit 77; }
if [ ! -f "$spk" ]; then
    /usr/bin/python3 -c 'import casacore.tables' 2> /dev/null || { echo "skipped: python3-casacore is missing"; exit 77; }
    # A name of its own: precise.against_skyfield may be writing the file at the same time.
    /usr/bin/python3 "$source/tools/make_de405_spk.py" "$spk.eclipses.$$" > /dev/null
    mv "$spk.eclipses.$$" "$spk"
fi
exec /usr/bin/python3 "$source/tests/eclipses/eclipses_skyfield.py" "$driver" "$spk"
