#!/usr/bin/env bash
# A fuzz campaign of the targets at once: the whole program with JOBS workers (libFuzzer's fork mode,
# which goes on after a finding), the readers and the SPK reader with one each, each for SECONDS. New
# inputs go to BUILD/campaign/TARGET/corpus, findings to BUILD/campaign/TARGET/findings, the log to .../log.
# Exits with 1 when there are findings.
#   campaign.sh BUILD SECONDS JOBS
set -u
build=$1 seconds=$2 jobs=$3
here=$(cd "$(dirname "$0")" && pwd)
# Allocation stacks are not needed to tell a fault; leaving them out makes runs twice as fast.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}

# run TARGET WORKERS [MAX_LEN]: the dictionary fuzz/TARGET.dict where there is one.
run() {
  local target=$1 workers=$2 max_len=${3:-2048} work=$build/campaign/$1
  local dict=()
  [ -f "$here/$target.dict" ] && dict=(-dict="$here/$target.dict")
  mkdir -p "$work/corpus" "$work/findings"
  date +%s > "$work/started"  # the findings' times are told from it
  "$build/zorev_fuzz_$target" -fork="$workers" -ignore_crashes=1 -max_total_time="$seconds" \
    -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=2 "${dict[@]}" \
    -artifact_prefix="$work/findings/" "$work/corpus" "$here/seeds/$target" "$here/corpus/$target" \
    > "$work/log" 2>&1
}

run command_line "$jobs" &
run readers 1 &
run spk 1 16384 &
wait

status=0
for target in command_line readers spk; do
  work=$build/campaign/$target
  echo "$target: $(grep -E '^#[0-9]+: cov:' "$work/log" | tail -n 1)"
  findings=$(find "$work/findings" -type f | wc -l)
  echo "$target: $findings findings in $work/findings"
  [ "$findings" -eq 0 ] || status=1
done
exit $status
