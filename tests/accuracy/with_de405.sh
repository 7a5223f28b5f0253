#!/bin/bash
# Runs a check of the program on the DE405 file of the build tree, writing the file from Debian's
# casacore-data-jpl-de405 when it is missing (as make de405 does).
#   with_de405.sh ZOREV SOURCE_DIR BUILD_DIR SCRIPT [ARGUMENTS...]   runs /usr/bin/python3 SCRIPT ZOREV SPK ARGUMENTS
# Exit 77 (skipped) without python3-casacore when the file is missing.
set -eu
zorev=$1 source=$2 build=$3 script=$4
shift 4
spk=$build/de405.bsp
if [ ! -f "$spk" ]; then
    /usr/bin/python3 -c 'import casacore.tables' 2> /dev/null || { echo "skipped: python3-casacore is missing"; exit 77; }
    # A name of its own: another test may be writing the file at the same time.
    /usr/bin/python3 "$source/tools/make_de405_spk.py" "$spk.$$" > /dev/null
    mv "$spk.$$" "$spk"
fi
exec /usr/bin/python3 "$script" "$zorev" "$spk" "$@"
