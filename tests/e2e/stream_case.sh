#!/usr/bin/env bash
# Runs the program with its standard output or standard input in a state that a terminal or a file never
# shows, and checks the exit code, the message on standard error and what was written.
#   stream_case.sh PROGRAM STATE RUN
# STATE: closed    standard output closed
#        epipe     standard output a pipe whose reader has gone, SIGPIPE ignored (every write fails)
#        limit     standard output a file that cannot grow beyond 96 KiB (SIGXFSZ ignored): the first
#                  64 KiB are written, a later write fails
#        no_stdin  standard input closed
#        dir_stdin standard input a directory
# RUN:   table (a normal run), radec (the C line), usage (the usage text), message (a rejected option, then
#        the usage text), long (a table of about 190 KB)
# A failed write ends with exit code 74 and "zorev: cannot write the output"; a standard input that cannot
# be read is never needed by these runs, so they end as with an empty one.
set -u
program=$1 state=$2 run=$3
case $run in
  table) args=(d1.1.2020 t12) ;;
  radec) args=(d1.1.2020 t12 C C4) ;;
  usage) args=(H) ;;
  message) args=(K9) ;;
  long) args=(d1.1.2020 t12 N200) ;;
  *) echo "unknown run $run"; exit 2 ;;
esac
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export TZ=UTC LC_ALL=C

# The output and exit code of the run with an empty standard input and a file as standard output.
"$program" "${args[@]}" < /dev/null > "$dir/expected" 2> /dev/null
expected_code=$?

fail() { echo "$state $run: $*"; exit 1; }
write_failure() {
  [ "$code" -eq 74 ] || fail "exit code $code, expected 74"
  grep -qx 'zorev: cannot write the output' "$dir/err" || fail "standard error: $(cat "$dir/err")"
}

case $state in
  closed)
    "$program" "${args[@]}" < /dev/null >&- 2> "$dir/err"
    code=$?
    write_failure
    ;;
  epipe)
    # A FIFO opened for reading and writing, then for writing, then its reader closed.
    mkfifo "$dir/fifo"
    exec {both}<> "$dir/fifo"
    exec {writer}> "$dir/fifo"
    exec {both}<&-
    (trap '' PIPE; exec "$program" "${args[@]}" < /dev/null >&"$writer" 2> "$dir/err")
    code=$?
    exec {writer}>&-
    write_failure
    ;;
  limit)
    (ulimit -f 96; trap '' XFSZ; exec "$program" "${args[@]}" < /dev/null > "$dir/actual" 2> "$dir/err")
    code=$?
    write_failure
    size=$(stat -c %s "$dir/actual")
    [ "$size" -ge 65536 ] || fail "only $size bytes written before the failure"
    cmp -s "$dir/actual" <(head -c "$size" "$dir/expected") || fail "what was written is not the output's start"
    ;;
  no_stdin | dir_stdin)
    if [ "$state" = no_stdin ]; then
      "$program" "${args[@]}" <&- > "$dir/actual" 2> "$dir/err"
    else
      "$program" "${args[@]}" < / > "$dir/actual" 2> "$dir/err"
    fi
    code=$?
    [ "$code" -eq "$expected_code" ] || fail "exit code $code, expected $expected_code; $(cat "$dir/err")"
    cmp -s "$dir/actual" "$dir/expected" || fail "output differs from the run with an empty standard input"
    ;;
  *) fail "unknown state" ;;
esac
exit 0
