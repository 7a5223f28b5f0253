#!/usr/bin/env bash
# The installed library as a program that uses it sees it: installs the build into a temporary DESTDIR
# under the prefix /usr, builds examples/library/tonight.cpp against that tree with pkg-config and, after
# the tree is moved elsewhere, with find_package(zorev); runs both, and checks that their altitudes are
# those of the installed program's JSON Lines records (zorev OJ K4) for the same moment and place,
# rounded alike. Exit code 77 (skipped) without pkg-config or Python 3.
#   library_test.sh BUILD_DIR CMAKE VERSION SOURCE_DIR CXX [FLAGS]
# FLAGS are added to the example's compile and link (the sanitizer build's library needs its runtime).
set -u
build=$1 cmake=$2 version=$3 source_dir=$4 cxx=$5 flags=${6:-}
python=/usr/bin/python3
command -v pkg-config > /dev/null || { echo "pkg-config not found: the library is not built against"; exit 77; }
[ -x "$python" ] || { echo "$python not found: the records are not read"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }
example=$source_dir/examples/library

DESTDIR=$work/stage "$cmake" --install "$build" --prefix /usr > "$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "install failed"; }

# 1: pkg-config, reading only the DESTDIR's pkg-config directory (never the system's).
pc_dir=$(dirname "$(cd "$work/stage" && find . -name zorev.pc -path '*/pkgconfig/*' | head -n 1)")
[ "$pc_dir" != . ] || fail "no zorev.pc installed"
export PKG_CONFIG_LIBDIR=$work/stage/$pc_dir PKG_CONFIG_PATH=
[ "$(pkg-config --modversion zorev)" = "$version" ] || fail "pkg-config --modversion zorev: $(pkg-config --modversion zorev)"
pc_flags=$(pkg-config --cflags --libs zorev) || fail "pkg-config --cflags --libs zorev failed"
for want in "-I$work/stage/" "-L$work/stage/" "-lzorev" "-lm"; do
  grep -qF -- "$want" <<< "$pc_flags" || fail "pkg-config gives '$pc_flags', without $want"
done
# The sysroot form gives the same tree (the prefix already lies in it).
sysroot_flags=$(PKG_CONFIG_SYSROOT_DIR=$work/stage pkg-config --cflags --libs zorev)
[ "$sysroot_flags" = "$pc_flags" ] || fail "with PKG_CONFIG_SYSROOT_DIR pkg-config gives '$sysroot_flags', not '$pc_flags'"
grep -q 'MIT' "$work/stage/$pc_dir/zorev.pc" || fail "zorev.pc does not state the licence"
# shellcheck disable=SC2086  # the flags are words
"$cxx" -std=c++17 -Wall -Wextra -Werror $flags "$example/tonight.cpp" -o "$work/tonight_pc" $pc_flags \
  > "$work/pc.log" 2>&1 || { cat "$work/pc.log"; fail "the example does not build with pkg-config"; }
unset PKG_CONFIG_LIBDIR PKG_CONFIG_PATH

# 2: find_package, with the installed tree moved: the CMake package holds wherever the tree lies.
mv "$work/stage" "$work/moved"
root=$work/moved/usr
"$cmake" -S "$example" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$root" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror $flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF > "$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "the example's CMake project does not configure"; }
grep -qF -- "-- zorev $version, licence MIT: $root/" "$work/configure.log" ||
  { cat "$work/configure.log"; fail "find_package(zorev) did not find version $version, licence MIT, in $root"; }
"$cmake" --build "$work/cmake" > "$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the example does not build with CMake"; }
grep -qF -- "$root/include" "$work/cmake/CMakeFiles/tonight.dir/flags.make" ||
  fail "the CMake build does not take the header from the installed tree"

# The same moments and places, each built example against the installed program. "21" in the
# example's hours is t21 in the program's used time with UT0, "3.25" is t3:15.
program=$root/bin/zorev
check() { # DATE HOURS LONGITUDE LATITUDE PROGRAM_DATE PROGRAM_TIME
  "$program" OJ K4 UT0 "d$5" "t$6" "L$3" "F$4" > "$work/records.jsonl" || fail "zorev OJ K4 d$5 t$6 L$3 F$4 failed"
  for built in tonight_pc cmake/tonight; do
    "$work/$built" "$1" "$2" "$3" "$4" > "$work/$(basename "$built").out" || fail "$built $* failed"
  done
  cmp -s "$work/tonight_pc.out" "$work/tonight.out" ||
    fail "the two builds differ for $1 $2 $3 $4:$(diff "$work/tonight_pc.out" "$work/tonight.out")"
  "$python" - "$work/records.jsonl" "$work/tonight.out" "$3" "$4" << 'EOF' || fail "for $1 $2 $3 $4 (zorev OJ K4 UT0 d$5 t$6 L$3 F$4)"
import json, sys
records = [json.loads(line) for line in open(sys.argv[1])]
lines = open(sys.argv[2]).read().splitlines()
utc, east, _, north, _ = lines[0].split()
planets = ["mercury", "venus", "mars", "jupiter", "saturn", "uranus", "neptune"]
want = [f"{r['body']} {r['alt']:.6f}" for r in records if r["body"] in planets]
got = [" ".join(line.split()) for line in lines[1:]]
problems = []
if [w.split()[0] for w in want] != planets:
    problems.append(f"the program's records have the planets {[w.split()[0] for w in want]}")
if got != want:
    problems.append(f"the example printed {got}, the program's records give {want}")
if utc != records[0]["utc"]:
    problems.append(f"the example's moment {utc}, the program's {records[0]['utc']}")
if (float(east), float(north)) != (float(sys.argv[3]), float(sys.argv[4])):
    problems.append(f"the example's place {east} E {north} N")
if not all(-90 <= r["alt"] <= 90 for r in records):
    problems.append("an altitude beyond 90 degrees")
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
EOF
}
check 2026-12-24 21 -17.88 28.76 24.12.2026 21
check 2027-03-01 3.25 151.21 -33.87 1.3.2027 3:15
check 2026-06-21 0 0 0 21.6.2026 0

# Without arguments: 21:00 UTC today, or tomorrow once that has passed, at the default place.
before=$(date -u +%s)
"$work/tonight_pc" > "$work/default.out" || fail "tonight without arguments failed"
after=$(date -u +%s)
first=$(head -n 1 "$work/default.out")
ok=no
for t in "$before" "$after"; do
  day=$(date -u -d "@$t" +%F)
  [ "$(date -u -d "@$t" +%-H)" -ge 21 ] && day=$(date -u -d "@$((t + 86400))" +%F)
  [ "$first" = "${day}T21:00:00Z  16.6000 E  49.2000 N" ] && ok=yes
done
[ $ok = yes ] || fail "tonight without arguments began with '$first'"
[ "$(wc -l < "$work/default.out")" = 8 ] || fail "tonight without arguments wrote $(wc -l < "$work/default.out") lines"

# A moment outside the computable years is a status that the example reports, and a wrong date its usage.
"$work/tonight_pc" 8500-01-01 > /dev/null 2> "$work/status.err"
code=$?
if [ "$code" != 1 ] || ! grep -q '^tonight: .*8499' "$work/status.err"; then
  fail "tonight 8500-01-01 ended with $code and wrote '$(cat "$work/status.err")'"
fi
"$work/tonight_pc" 2026-12-24x > /dev/null 2>&1
[ $? = 2 ] || fail "tonight 2026-12-24x was not refused"
exit 0
