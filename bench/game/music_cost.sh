#!/usr/bin/env bash
# What the music costs and whether it sounds: the game in a window under a virtual display
# with SDL's disk audio driver, which writes the mixed output to a file in real time.
#   bench/game/music_cost.sh [build dir]   (default build-bench; builds what it needs)
# Runs PAIRS pairs (default 3) of SECONDS-second games (default 20), one with the music on and
# one muted through the stored preference, alternately, nobody touching them. For each run it
# prints the CPU seconds of the process and the loudness (RMS, of 32767) of the audio written
# after the ready countdown; then the ratio of the process's CPU unmuted to muted and the
# audio thread's share of a core in either state, min / median / max over the pairs. A muted
# run must write exact silence (or nothing: its device closes once the effects are over), a
# run with music must not.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
pairs=${PAIRS:-3}
seconds=${SECONDS_PER_RUN:-20}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" -j"$(nproc)" --target vantrel > /dev/null
game="$build/src/app/vantrel"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=disk
# 16-bit stereo at 44100 Hz: skip the first four seconds (the countdown's bell).
rms_after_countdown() {
  tail -c +$((4 * 44100 * 4 + 1)) "$1" | od -An -v -t d2 -w2 |
    awk '{ s += $1 * $1; n++ } END { if (n == 0) print "none"; else printf "%.1f\n", sqrt(s / n) }'
}
# CPU seconds of the whole process and of SDL's audio thread (which mixes the effects and
# decodes the music), read a second before the run is asked to quit.
cpu_of() {  # pid
  local hz
  hz=$(getconf CLK_TCK)
  local all audio=0
  all=$(awk -v hz="$hz" '{ printf "%.2f", ($14 + $15) / hz }' "/proc/$1/stat")
  for task in /proc/"$1"/task/*; do
    case $(cat "$task/comm") in
      SDLAudioP*) audio=$(awk -v hz="$hz" -v sum="$audio" '{ printf "%.2f", sum + ($14 + $15) / hz }' "$task/stat") ;;
    esac
  done
  echo "$all $audio"
}
run() {  # muted (0 or 1) -> "cpu audio_thread_cpu rms"
  rm -rf "$scratch/data" && mkdir -p "$scratch/data"
  printf 'vantrel-preferences 1\nint "muted" %s\nend 1\n' "$1" > "$scratch/data/preferences.txt"
  SDL_DISKAUDIOFILE="$scratch/out.raw" xvfb-run -a -s "-screen 0 1080x1920x24" \
    timeout -s INT "$seconds" "$game" --play time-attack --data-dir "$scratch/data" \
    > /dev/null 2>&1 &
  local runner=$!
  sleep $((seconds - 1))
  local pid
  pid=$(pgrep -n -f -- "--data-dir $scratch/data")
  local cpu
  cpu=$(cpu_of "$pid")
  wait "$runner" || true
  echo "$cpu $(rms_after_countdown "$scratch/out.raw")"
}
ratios=()
audio_on=()
audio_off=()
for i in $(seq "$pairs"); do
  read -r on_cpu on_audio on_rms < <(run 0)
  read -r off_cpu off_audio off_rms < <(run 1)
  echo "pair $i: music cpu_s=$on_cpu audio_thread_s=$on_audio rms=$on_rms |" \
    "muted cpu_s=$off_cpu audio_thread_s=$off_audio rms=$off_rms"
  # Muted, the device closes a second after the countdown's last effect: nothing may be
  # written after the countdown, or only silence.
  [ "$off_rms" = "0.0" ] || [ "$off_rms" = none ] || { echo "muted run was not silent" >&2; exit 1; }
  awk -v r="$on_rms" 'BEGIN { exit !(r > 100) }' || { echo "music run was silent" >&2; exit 1; }
  ratios+=("$(awk -v a="$on_cpu" -v b="$off_cpu" 'BEGIN { printf "%.3f", a / b }')")
  # The audio thread's share of a core over the run, with the music and muted.
  audio_on+=("$(awk -v a="$on_audio" -v t="$seconds" 'BEGIN { printf "%.2f", 100 * a / (t - 1) }')")
  audio_off+=("$(awk -v a="$off_audio" -v t="$seconds" 'BEGIN { printf "%.2f", 100 * a / (t - 1) }')")
done
summary() {  # label, values...
  local label=$1
  shift
  printf '%s\n' "$@" | sort -n |
    awk -v l="$label" '{ r[NR] = $1 } END { printf "%s: min %s median %s max %s\n", l, r[1], r[int((NR + 1) / 2)], r[NR] }'
}
summary "process cpu unmuted/muted" "${ratios[@]}"
summary "audio thread % of a core, music" "${audio_on[@]}"
summary "audio thread % of a core, muted" "${audio_off[@]}"
