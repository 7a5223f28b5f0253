#!/usr/bin/env bash
# Runs every example script into a temporary directory and compares what it writes, byte for byte, with
# the committed output in examples/output. Exit code 77 (skipped) without gnuplot.
#   examples_test.sh SOURCE_DIR PROGRAM
set -u
source_dir=$1 program=$2
command -v gnuplot > /dev/null || { echo "gnuplot not found: the examples are not run"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for script in "$source_dir"/examples/*.sh; do
  ZOREV=$program bash "$script" "$work" || { echo "$(basename "$script") failed"; status=1; }
done
if ! diff -r "$source_dir/examples/output" "$work" > "$work.diff"; then
  head -n 40 "$work.diff"
  echo "the examples' output differs from examples/output (make examples writes it)"
  status=1
fi
rm -f "$work.diff"
exit $status
