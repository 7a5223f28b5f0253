#!/bin/bash
# The precise mode against Skyfield at 500 moments on DE405 (tools/check_precise.py), the DE405 file written
# into the build tree from Debian's casacore-data-jpl-de405 when it is missing.
#   precise_skyfield_test.sh ZOREV SOURCE_DIR BUILD_DIR
# Exit 77 (skipped) without python3-skyfield or python3-casacore.
set -eu
zorev=$1 source=$2 build=$3
spk=$build/de405.bsp
if [ ! -f "$spk" ]; then
    /usr/bin/python3 -c 'import casacore.tables' 2> /dev/null || { echo "skipped: python3-casacore is missing"; exit 77; }
    /usr/bin/python3 "$source/tools/make_de405_spk.py" "$spk.part" > /dev/null
    mv "$spk.part" "$spk"
fi
exec /usr/bin/python3 "$source/tools/check_precise.py" "$zorev" "$spk" --count 500
