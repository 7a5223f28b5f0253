#!/bin/bash
# The precise mode's events against Skyfield on DE405 (tests/accuracy/events_precise_skyfield.py), the DE405
# file written into the build tree from Debian's casacore-data-jpl-de405 when it is missing.
#   events_precise_skyfield.sh ZOREV SOURCE_DIR BUILD_DIR
# Exit 77 (skipped) without python3-skyfield or python3-casacore.
set -eu
zorev=$1 source=$2 build=$3
spk=$build/de405.bsp
/usr/bin/python3 -c 'import skyfield' 2> /dev/null || { echo "skipped: python3-skyfield is missing"; exit 77; }
if [ ! -f "$spk" ]; then
    /usr/bin/python3 -c 'import casacore.tables' 2> /dev/null || { echo "skipped: python3-casacore is missing"; exit 77; }
    # A name of its own: precise.against_skyfield may be writing the file at the same time.
    /usr/bin/python3 "$source/tools/make_de405_spk.py" "$spk.events.$$" > /dev/null
    mv "$spk.events.$$" "$spk"
fi
exec /usr/bin/python3 "$source/tests/accuracy/events_precise_skyfield.py" "$zorev" "$spk"
