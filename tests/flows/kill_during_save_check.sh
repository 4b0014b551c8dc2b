#!/usr/bin/env bash
# Kills the real program at system calls of its saves and checks that what a purchase, a set,
# the removal of advertisements and a rewarded payout change is on disk either all as before
# or all as after, never a part of it.
#
#   kill_during_save_check.sh VANTREL VANTREL_SAVE NO_ADS_SETTINGS ADS_SETTINGS WORK [RANDOM_KILLS]
#
# Without RANDOM_KILLS, each kind is run once per call (openat, write, fsync, close, rename)
# that a save makes, killed at that call. With RANDOM_KILLS = N, each kind is killed N times at
# a call drawn at random among every call of its run from 200 calls before its first save on.
# Prints one line per kind: the kills made, how many left the old values, the new, and losses
# (and, with random kills, the drawn calls a run did not reach).
set -euo pipefail
vantrel=$1
vantrel_save=$2
no_ads_settings=$3
ads_settings=$4
work=$5
random_kills=${6:-0}

name=kill_during_save
# shellcheck source=traced_run.sh
source "$(dirname "$0")/traced_run.sh"

# The values a kind changes, as `vantrel-save show` prints them, before and after.
values() {
  "$vantrel_save" --data-dir "$1" --settings "$2" show |
    sed -E 's/.*"balance":(-?[0-9]+).*"bombLeft":(-?[0-9]+).*"overtimeLeft":(-?[0-9]+).*"regenLeft":(-?[0-9]+).*"wrongMoveLeft":(-?[0-9]+).*"adRemove":(-?[0-9]+).*/balance=\1 bomb=\2 overtime=\3 regen=\4 wrongMove=\5 adRemove=\6/'
}

store_script() {
  cat <<EOF
wait-until StoreBtn
wait 2
click StoreBtn
wait 2
click $1
wait 1
quit
EOF
}

rewarded_script() {
  cat <<'EOF'
wait-until TimeAttackBtn
wait 6
click WatchRewardedVideoBtn
wait-until RewardedSkipBtn
wait 16
wait 1
quit
EOF
}

# kind | script maker and its argument | settings | balance before | values after
kinds=(
  "single|store_script BuyBombBtn|$no_ads_settings|800|balance=785 bomb=2 overtime=1 regen=1 wrongMove=1 adRemove=0"
  "set|store_script BuySetBtn|$no_ads_settings|800|balance=750 bomb=2 overtime=2 regen=2 wrongMove=2 adRemove=0"
  "remove-ads|store_script AdRemoveBtn|$no_ads_settings|800|balance=50 bomb=1 overtime=1 regen=1 wrongMove=1 adRemove=1"
  "rewarded|rewarded_script|$ads_settings|800|balance=810 bomb=1 overtime=1 regen=1 wrongMove=1 adRemove=0"
)

run_game() {  # folder settings script [strace options...]
  local folder=$1 settings=$2 script=$3
  shift 3
  # In a shell of its own that outlives the run, so that a killed run is not announced.
  (
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy strace -f -qq "$@" \
      "$vantrel" --headless --fixed-step --seed 5 --data-dir "$folder" --settings "$settings" \
      --script "$script" >/dev/null 2>&1
    exit $?
  ) 2>/dev/null
}

# The calls of the main thread in a trace, one a line: "<call> <ordinal of that call>", with a
# mark "save" on the calls that belong to a save of the preferences (its temporary file, the
# rename, the folder flushed after it).
main_calls() {  # trace main-pid data-folder
  awk -v pid="$2" -v folder="$3" '
    $1 != pid { next }
    {
      line = $0
      sub(/^[0-9]+ +/, "", line)
      call = line
      sub(/\(.*/, "", call)
      if (call !~ /^[a-z0-9_]+$/) next
      count[call]++
      mark = ""
      result = line
      sub(/.*= */, "", result)
      sub(/ .*/, "", result)
      if (call == "openat" && (index(line, "preferences.txt.tmp-") || index(line, "\"" folder "\""))) {
        if (result ~ /^[0-9]+$/) fds[result] = 1
        mark = "save"
      } else if (call == "rename" || call == "renameat" || call == "renameat2") {
        if (index(line, "preferences.txt")) mark = "save"
      } else if (call == "write" || call == "fsync" || call == "close") {
        fd = line
        sub(/^[a-z0-9_]+\(/, "", fd)
        sub(/[,)].*/, "", fd)
        if (fd in fds) {
          mark = "save"
          if (call == "close") delete fds[fd]
        }
      }
      print call, count[call], mark
    }' "$1"
}

for entry in "${kinds[@]}"; do
  IFS='|' read -r kind maker settings balance after <<<"$entry"
  dir=$work/$kind
  mkdir -p "$dir"
  $maker >"$dir/script.txt"
  # The starting save: some credits and one of each power-up.
  seed=$dir/seed
  for pair in "balance $balance" "bombLeft 1" "overtimeLeft 1" "regenLeft 1" "wrongMoveLeft 1"; do
    # shellcheck disable=SC2086
    "$vantrel_save" --data-dir "$seed" --settings "$settings" set $pair >/dev/null
  done
  before=$(values "$seed" "$settings")

  # A run without a kill shows which calls save, and that the kind changes what it should.
  cp -a "$seed" "$dir/dry"
  run_game "$dir/dry" "$settings" "$dir/script.txt" -o "$dir/trace" \
    -e trace=openat,write,fsync,close,rename,renameat,renameat2 ||
    fail "$kind: the run without a kill failed"
  [ "$(values "$dir/dry" "$settings")" = "$after" ] ||
    fail "$kind: without a kill the save holds $(values "$dir/dry" "$settings"), not $after"
  pid=$(awk 'NR == 1 { print $1 }' "$dir/trace")
  main_calls "$dir/trace" "$pid" "$(realpath "$dir/dry")" >"$dir/calls"

  if [ "$random_kills" -gt 0 ]; then
    # Every traced call of the main thread from a little before the first save on.
    cp -a "$seed" "$dir/dry-all"
    run_game "$dir/dry-all" "$settings" "$dir/script.txt" -o "$dir/trace-all" ||
      fail "$kind: the full run without a kill failed"
    pid_all=$(awk 'NR == 1 { print $1 }' "$dir/trace-all")
    main_calls "$dir/trace-all" "$pid_all" "$(realpath "$dir/dry-all")" >"$dir/calls-all"
    first_save=$(grep -n '^rename.* save$' "$dir/calls-all" | head -1 | cut -d: -f1)
    [ -n "$first_save" ] || fail "$kind: the run made no save"
    start=$((first_save > 200 ? first_save - 200 : 1))
    sed -n "${start},\$p" "$dir/calls-all" | awk '{ print $1, $2 }' >"$dir/pool"
    pool_size=$(wc -l <"$dir/pool")
    # Twice as many as asked: a drawn call that a run does not reach kills nothing.
    targets=$(for ((i = 0; i < 2 * random_kills; i++)); do
      sed -n "$(((RANDOM * 32768 + RANDOM) % pool_size + 1))p" "$dir/pool"
    done)
  else
    targets=$(awk '$3 == "save" { print $1, $2 }' "$dir/calls")
  fi
  [ -n "$targets" ] || fail "$kind: no save was seen in the trace"

  kills=0 old=0 new=0 lost=0 unreached=0
  while read -r call ordinal; do
    [ "$random_kills" -eq 0 ] || [ "$kills" -lt "$random_kills" ] || break
    run=$dir/run
    rm -rf "$run"
    cp -a "$seed" "$run"
    status=0
    run_game "$run" "$settings" "$dir/script.txt" -o /dev/null \
      -e trace="$call" -e inject="$call:signal=SIGKILL:when=$ordinal" || status=$?
    # strace ends as its program did: killed, or the call was never reached. A call of the run
    # without a kill that this run did not make as often (a random one) kills nothing.
    if [ "$status" -ne 137 ]; then
      [ "$random_kills" -gt 0 ] ||
        fail "$kind: the run was not killed at $call #$ordinal (status $status)"
      unreached=$((unreached + 1))
      continue
    fi
    kills=$((kills + 1))
    now=$(values "$run" "$settings")
    if [ "$now" = "$before" ]; then
      old=$((old + 1))
    elif [ "$now" = "$after" ]; then
      new=$((new + 1))
    else
      lost=$((lost + 1))
      echo "kill_during_save: $kind killed at $call #$ordinal (status $status) left $now;" \
        "before: $before; after: $after" >&2
    fi
  done <<<"$targets"
  note=""
  [ "$unreached" -eq 0 ] || note=" ($unreached drawn calls not reached)"
  echo "$kind: $kills kills, $old old, $new new, $lost lost$note"
  [ "$lost" -eq 0 ] || failed=1
done
[ -z "${failed:-}" ] || fail "a kill left part of a change on disk"
