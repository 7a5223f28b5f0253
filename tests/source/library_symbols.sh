#!/usr/bin/env bash
# libzorev.a defines nothing in the global namespace: every external symbol it defines lies in zorev:: (the
# public API, zorev::internal::, the typeinfo, vtables, guard variables and thread-local wrappers of their
# names), or is the compiler's own: instantiations of the standard library's templates (std::,
# __gnu_cxx::), static initialisers, the exception tables' references (DW.ref., to the personality
# routine or to a thrown type's typeinfo, which is checked as that typeinfo), the standard library's placement
# new and delete where an unoptimised build keeps them out of line, and the address sanitizer's ODR
# indicators (__odr_asan.NAME). A global name of the library would clash with a program's own.
# The test reads the mangled names, where the namespace is the name's first component, and prints the
# first offenders demangled.
#   library_symbols.sh NM LIBRARY
set -u
nm=$1 library=$2
[ -f "$library" ] || { echo "$library: no such library"; exit 2; }
symbols=$("$nm" --defined-only -g "$library") || { echo "$nm failed on $library"; exit 2; }

# The special names' prefixes (vtable, VTT, typeinfo, typeinfo name, guard variable, thread-local init
# and wrapper, a function's local entity), then a nested name with its qualifiers, then the namespace.
special='_Z(T[VTIS]|GV|TH|TW)?Z?'
nested='(N[rVKRO]*)?'
std='(St|Sa|Sb|Ss|Si|So|Sd|9__gnu_cxx)'
offenders=$(awk 'NF >= 2 { print $NF }' <<< "$symbols" | sed 's/^DW\.ref\.//' |
            grep -vE "^${special}N[rVKRO]*5zorev|^${special}${nested}${std}" |
            grep -vE '^(__cxx_global_var_init|_GLOBAL__sub_I_|__gxx_personality_v0$)' |
            grep -vE '^(_ZnwmPv|_ZdlPvS_)$|^__odr_asan\.' | sort -u)
if [ -n "$offenders" ]; then
  count=$(wc -l <<< "$offenders")
  echo "$library defines $count symbols outside zorev:: (the first 40):"
  if command -v c++filt > /dev/null; then
    head -n 40 <<< "$offenders" | c++filt
  else
    head -n 40 <<< "$offenders"
  fi
  exit 1
fi
exit 0
