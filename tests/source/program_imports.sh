#!/usr/bin/env bash
# What the shipped program has the loader do at every start (a dynamically linked build): it does not load
# liberfa, which src/erfa_on_demand.cpp opens on the first call of an ERFA function, and it binds none of
# the C library's locale and wide-character functions, which the C++ streams of the statically linked
# runtime would bring in (each imported symbol is looked up at load). A program linked wholly statically
# or with the sanitizers is not checked (exit code 77).
#   program_imports.sh READELF NM PROGRAM
set -u
readelf=$1 nm=$2 program=$3
[ -f "$program" ] || { echo "$program: no such program"; exit 2; }
dynamic=$("$readelf" -d "$program") || { echo "$readelf failed on $program"; exit 2; }
grep -q '(NEEDED)' <<< "$dynamic" || { echo "a static program: nothing to check"; exit 77; }
grep -q 'libasan\|libtsan\|libubsan' <<< "$dynamic" && { echo "a sanitizer build: not checked"; exit 77; }
imports=$("$nm" -D --undefined-only "$program" | awk '{ print $NF }' | sed 's/@.*//')
status=0
if grep -q 'Shared library: \[liberfa' <<< "$dynamic"; then
  echo "the program loads liberfa at start; the ERFA functions it takes from the library itself, to add to"
  echo "src/erfa_on_demand.cpp:"
  grep '^era' <<< "$imports" | sed 's/^/  /'
  status=1
fi
locale=$(grep -E '^(__)?(newlocale|uselocale|duplocale|freelocale|strcoll_l|strxfrm_l|strftime_l|wcs|mbr|mbs|btowc|wctob|iconv|nl_langinfo)' <<< "$imports")
if [ -n "$locale" ]; then
  echo "the program binds locale functions at start (C++ streams in the program?):"
  sed 's/^/  /' <<< "$locale"
  status=1
fi
exit $status
