#!/usr/bin/env bash
# Fails on an include or a CMake link that goes against the order of the folders of src/
# (docs/architecture.md, "Folders and their order"): a folder includes and links only itself and
# the folders below it, so the game's code has no cycle. Prints each breach with its file, line
# and the two folders. Usage: scripts/check_include_order.sh [SOURCE_ROOT] (the project's folder
# by default).
set -euo pipefail

root=${1:-"$(dirname "$0")/.."}
if [[ ! -d $root/src ]]; then
  echo "check_include_order: no src/ folder in $root" >&2
  exit 2
fi

# Lowest first. Folders on one line are peers: neither includes the other.
order=(
  "base"
  "rules platform"
  "persistence"
  "board"
  "economy"
  "modes"
  "shell"
  "scenes"
  "app"
)

declare -A level
for i in "${!order[@]}"; do
  for folder in ${order[$i]}; do level[$folder]=$i; done
done

failures=0
unplaced=0
cd "$root"
for dir in src/*/; do
  folder=$(basename "$dir")
  if [[ -z ${level[$folder]+set} ]]; then
    echo "src/$folder/: a folder without a place in the order; add it to $0 and docs/architecture.md"
    unplaced=1
  fi
done
# grep prints file:line:text; awk keeps the includes that go up or sideways.
ranks=$(for folder in "${!level[@]}"; do echo "$folder=${level[$folder]}"; done)
report=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' src \
  --include='*.h' --include='*.cpp' |
  awk -v ranks="$ranks" -v lows="$(for i in "${!order[@]}"; do echo "${order[$i]}"; done)" '
    BEGIN {
      n = split(ranks, pairs, "\n")
      for (i = 1; i <= n; ++i) { split(pairs[i], kv, "="); rank[kv[1]] = kv[2] }
      m = split(lows, rows, "\n")
      below = ""
      for (i = 1; i <= m; ++i) { allowed[i - 1] = below == "" ? "nothing of the other folders" : below; below = below (below == "" ? "" : " ") rows[i] }
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2); line = rest; sub(/:.*/, "", line)
      target = rest; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
      from = file; sub(/^src\//, "", from); sub(/\/.*/, "", from)
      to = target; sub(/\/.*/, "", to)
      if (from == to || !(from in rank) || !(to in rank)) next
      if (rank[to] + 0 >= rank[from] + 0)
        printf "%s:%s: %s includes %s (\"%s\"): %s may include %s\n", file, line, from, to, target, from, allowed[rank[from]]
    }' || true)
if [[ -n $report ]]; then
  echo "$report"
  failures=$(wc -l <<<"$report")
fi

# The same order for the CMake targets: each folder's libraries link only those of the folders
# below it (or of their own folder).
# shellcheck disable=SC2016 # the dollars are awk's own
links=$(find src -name CMakeLists.txt | sort | xargs awk -v ranks="$ranks" '
  BEGIN { n = split(ranks, pairs, "\n"); for (i = 1; i <= n; ++i) { split(pairs[i], kv, "="); rank[kv[1]] = kv[2] } }
  FNR == 1 { folder = FILENAME; sub(/^src\//, "", folder); sub(/\/.*/, "", folder) }
  {
    line = $0; sub(/#.*/, "", line)
    if (match(line, /add_library\([a-z_0-9]+/)) { t = substr(line, RSTART + 12, RLENGTH - 12); home[t] = folder }
    if (match(line, /target_link_libraries\([a-z_0-9]+/)) { owner = substr(line, RSTART + 22, RLENGTH - 22); inlink = 1; sub(/.*target_link_libraries\([a-z_0-9]+/, "", line) }
    if (inlink) {
      done = index(line, ")") > 0; sub(/\).*/, "", line)
      k = split(line, words, /[ \t]+/)
      for (j = 1; j <= k; ++j) if (words[j] ~ /^vantrel_/) { nlink++; lfile[nlink] = FILENAME; lline[nlink] = FNR; lowner[nlink] = owner; ltarget[nlink] = words[j]; lfolder[nlink] = folder }
      if (done) inlink = 0
    }
  }
  END {
    for (i = 1; i <= nlink; ++i) {
      from = lfolder[i]; to = home[ltarget[i]]
      if (to == "" || from == to || !(from in rank) || !(to in rank)) continue
      if (rank[to] + 0 >= rank[from] + 0)
        printf "%s:%d: %s (%s) links %s (%s): a folder links only the folders below it\n", lfile[i], lline[i], lowner[i], from, ltarget[i], to
    }
  }')
if [[ -n $links ]]; then
  echo "$links"
  failures=$((failures + $(wc -l <<<"$links")))
fi

if ((failures > 0 || unplaced > 0)); then
  echo "check_include_order: $failures include(s) or link(s) against the order of the folders (docs/architecture.md)" >&2
  exit 1
fi
echo "check_include_order: every include and link of src/ follows the order of the folders"
