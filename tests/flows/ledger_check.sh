#!/usr/bin/env bash
# Plays random purchases, rewarded videos, games with power-ups and leaves (Restart, Main Menu,
# quit, also while the Bomb's cascade runs) through the real program, killed at a random system
# call in most runs, and checks after every run and the start that follows it that the saved
# balance and stock equal what the analytics events of the data folder add up to. The folder starts empty and nothing else
# writes to it; no tutorial is played (its counts are not saved).
#
#   ledger_check.sh VANTREL VANTREL_SAVE NO_ADS_SETTINGS ADS_SETTINGS WORK COMMANDS [SEED]
#
# Plays runs until COMMANDS script commands have been given; prints the runs, the kills and
# the commands.
set -euo pipefail
vantrel=$1
vantrel_save=$2
no_ads_settings=$3
ads_settings=$4
work=$5
budget=$6
seed=${7:-1}

name=ledger
# shellcheck source=traced_run.sh
source "$(dirname "$0")/traced_run.sh"
data=$work/data
mkdir -p "$data"
RANDOM=$seed

saved() {
  "$vantrel_save" --data-dir "$data" --settings "$no_ads_settings" show |
    sed -E 's/.*"balance":(-?[0-9]+).*"bombLeft":(-?[0-9]+).*"overtimeLeft":(-?[0-9]+).*"regenLeft":(-?[0-9]+).*"wrongMoveLeft":(-?[0-9]+).*"adRemove":(-?[0-9]+).*/balance=\1 bombLeft=\2 overtimeLeft=\3 regenLeft=\4 wrongMoveLeft=\5 adRemove=\6/'
}

# The same figures as the events of the folder add them up: credits in (a game pays five per
# thousand points, its event counts the thousands) and out, each stock bought and used, and
# the ad removal told.
ledger() {
  local log=$data/analytics.jsonl
  [ -f "$log" ] || log=/dev/null
  awk '
    BEGIN { balance = 0; s["bombLeft"] = 0; s["overtimeLeft"] = 0; s["regenLeft"] = 0; s["wrongMoveLeft"] = 0; ads = 0 }
    function field(name,   m) {
      if (match($0, "\"" name "\":\"[^\"]*\"")) { m = substr($0, RSTART, RLENGTH); sub(/^[^:]*:"/, "", m); sub(/"$/, "", m); return m }
      if (match($0, "\"" name "\":-?[0-9.eE+]+")) { m = substr($0, RSTART, RLENGTH); sub(/^[^:]*:/, "", m); return m }
      return ""
    }
    /"eventId":"Ad:Block:On"/ { ads = 1; next }
    /"kind":"resource"/ {
      flow = field("flow"); currency = field("currency"); amount = field("amount") + 0; item = field("itemId")
      sign = flow == "sink" ? -1 : 1
      if (currency == "credits") balance += sign * (item == "game" ? 5 * amount : amount)
      else s[currency] += sign * amount
    }
    END {
      printf "balance=%d bombLeft=%d overtimeLeft=%d regenLeft=%d wrongMoveLeft=%d adRemove=%d\n",
        balance, s["bombLeft"], s["overtimeLeft"], s["regenLeft"], s["wrongMoveLeft"], ads
    }' "$log"
}

# Sets `picked` to one of the arguments (in this shell: a subshell would draw from a new seed).
pick() {
  local choices=("$@")
  picked=${choices[RANDOM % ${#choices[@]}]}
}

# A script of a few random episodes, starting and ending in the main menu where it can.
menu_run() {
  local ads_removed=$1 episodes=$((1 + RANDOM % 4))
  echo "wait-until StoreBtn"
  echo "wait 2"
  for ((e = 0; e < episodes; e++)); do
    case $((RANDOM % 3)) in
      0)  # the store, a few tries
        echo "click StoreBtn"
        echo "wait 1.5"
        for ((k = 1 + RANDOM % 3; k > 0; k--)); do
          local goods=(BuyRegenBtn BuyOvertimeBtn BuyBombBtn BuyWrongMoveBtn BuySetBtn)
          [ "$ads_removed" = 1 ] || goods+=(AdRemoveBtn)
          pick "${goods[@]}"
          echo "click $picked"
          echo "wait 1.2"
          if ((RANDOM % 5 == 0)); then
            echo "quit"
            return
          fi
          echo "click CloseStoreInfoBtn"
          echo "wait 1.2"
        done
        echo "click StoreBackBtn"
        echo "wait 1.5"
        ;;
      *)  # a game
        pick TimeAttackBtn LimitedTurnsBtn
        echo "click $picked"
        echo "wait-until EndGameBtn"
        echo "wait 3.5"
        for ((k = 2 + RANDOM % 8; k > 0; k--)); do
          case $((RANDOM % 7)) in
            0) echo "click RegenBtn" ;;
            1) echo "click OTBtn" ;;
            2)
              echo "click WMBtn"
              echo "drag $((RANDOM % 7)) $((RANDOM % 7)) $((1 + RANDOM % 3)) 0"
              echo "wait 1"
              ;;
            3)  # the Bomb, and at times a leave while its cascade runs
              echo "click BombBtn"
              echo "wait 0.1"
              echo "press-at $((RANDOM % 7)) $((RANDOM % 7))"
              echo "release"
              case $((RANDOM % 4)) in
                0)
                  echo "quit"
                  return
                  ;;
                1)
                  echo "click MenuBtn"
                  echo "wait 0.8"
                  pick RestartBtn MainMenuBtn
                  echo "click $picked"
                  echo "wait 3"
                  echo "quit"
                  return
                  ;;
                *) echo "wait 2" ;;
              esac
              ;;
            *)
              local distance=$(((1 + RANDOM % 3) * (RANDOM % 2 ? 1 : -1)))
              if ((RANDOM % 2)); then
                echo "drag $((RANDOM % 7)) $((RANDOM % 7)) $distance 0"
              else
                echo "drag $((RANDOM % 7)) $((RANDOM % 7)) 0 $distance"
              fi
              echo "wait 1.5"
              ;;
          esac
        done
        # Give up: the game ends, pays and shows its score; then back to the menu.
        echo "click EndGameBtn"
        echo "wait 0.3"
        echo "click EndGameBtn"
        echo "wait-until ScoreEnd"
        echo "wait 2.5"
        echo "click MainMenuBtn"
        echo "wait-until StoreBtn"
        echo "wait 2"
        ;;
    esac
  done
  echo "quit"
}

rewarded_run() {
  echo "wait-until TimeAttackBtn"
  echo "wait 6"
  for ((k = 1 + RANDOM % 3; k > 0; k--)); do
    echo "click WatchRewardedVideoBtn"
    echo "wait-until RewardedSkipBtn"
    echo "wait 16"
    echo "wait 2"
  done
  echo "quit"
}

runs=0 kills=0 commands=0
while ((commands < budget)); do
  runs=$((runs + 1))
  script=$work/script.txt
  if ((RANDOM % 4 == 0)); then
    settings=$ads_settings
    rewarded_run >"$script"
  else
    settings=$no_ads_settings
    ads_removed=$(saved | sed -E 's/.*adRemove=([0-9]+).*/\1/')
    menu_run "$ads_removed" >"$script"
  fi
  # Most runs are killed at a random call, drawn over about what a run makes of each: the
  # start alone opens some 85 files and closes some 75 before the first save.
  inject=()
  if ((RANDOM % 5 != 0)); then
    pick openat write fsync rename close
    call=$picked
    case $call in
      openat) ordinal=$((80 + RANDOM % 20)) ;;
      close) ordinal=$((70 + RANDOM % 20)) ;;
      write) ordinal=$((1 + RANDOM % 18)) ;;
      fsync) ordinal=$((1 + RANDOM % 8)) ;;
      rename) ordinal=$((1 + RANDOM % 4)) ;;
    esac
    inject=(-e trace="$call" -e inject="$call:signal=SIGKILL:when=$ordinal")
  fi
  status=0
  (
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy strace -f -qq -o /dev/null "${inject[@]}" \
      "$vantrel" --headless --fixed-step --seed "$RANDOM" --data-dir "$data" \
      --settings "$settings" --script "$script" >"$work/out" 2>"$work/err"
    exit $?
  ) 2>/dev/null || status=$?
  lines=$(wc -l <"$script")
  case $status in
    137) kills=$((kills + 1)) ;;
    0) ;;
    2)  # a click the random script got wrong ends the run; the rest was not played
      played=$(sed -nE 's/.*script line ([0-9]+):.*/\1/p' "$work/err" | head -1)
      lines=${played:-$lines}
      ;;
    *) fail "run $runs ended with status $status: $(cat "$work/err")" ;;
  esac
  commands=$((commands + lines))
  # The next start finishes the events of a save that a kill kept from the log.
  echo quit >"$work/quit.txt"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$vantrel" --headless --fixed-step \
    --data-dir "$data" --settings "$no_ads_settings" --script "$work/quit.txt" >/dev/null 2>&1 ||
    fail "the start after run $runs failed"
  have=$(saved)
  told=$(ledger)
  if [ "$have" != "$told" ]; then
    cp "$script" "$work/failed-script.txt"
    fail "after run $runs (status $status${inject:+, ${inject[*]}}) the save holds $have" \
      "but the events add up to $told; the script is in $work/failed-script.txt"
  fi
done
echo "ledger: $runs runs, $kills killed, $commands commands, the save always equal to its events ($(saved))"
