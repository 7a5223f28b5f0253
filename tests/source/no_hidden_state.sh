#!/usr/bin/env bash
# The computation holds no mutable state: no variable at namespace scope and no function-local static in
# the folders of src/ but the command line (cli/) that is not const, except the memo caches that are
# thread-local and keyed by their whole input (each names itself "thread-local" in its comment).
#   no_hidden_state.sh SOURCE_DIR
set -u
cd "$1/src" || exit 2
found=$(grep -nE '^[A-Za-z_][A-Za-z_0-9:<>, ]*[ *&]+[a-z_][a-z_0-9]*(\[[^]]*\])?( *=.*| *\{.*\})?;$|^\s+static +[A-Za-z_]' \
          base/* coords/* timecal/* sources/* context/* rows/* writers/* search/* api/* |
        grep -vE ':\s*(static +)?(constexpr|const|inline const|inline constexpr)\b|^\S+:\s*(return|using|typedef)\b|static_assert|static_cast|^\S+:\s*enum\b' |
        grep -vE '^base/(clock|output|program_end|warning)\.cpp:' |
        grep -vE '^(sources/series\.h|sources/fund_args\.cpp|sources/planet_series\.cpp|sources/precise_nutation\.cpp):[0-9]+:(extern )?thread_local ')
if [ -n "$found" ]; then
  echo "mutable state in the computation:"
  echo "$found"
  exit 1
fi
# The allowed caches say what they are.
for file in sources/series.h sources/planet_series.cpp sources/precise_nutation.cpp; do
  grep -q 'thread-local' "$file" || { echo "$file: the cache's comment does not say it is thread-local"; exit 1; }
done
exit 0
