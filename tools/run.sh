#!/usr/bin/env bash
# Runs the Windows program under wine. Arguments go to the program, e.g. the
# path of the disc image's .cue. Without arguments it boots the project's own
# test disc headless, whose program ends with status 255 when every check
# passed.
#
# It builds only what it runs (the Windows program, and the test disc when
# that is what runs), and not at all when no source changed since the last
# build; the first run also sets up wine's prefix in build/wineprefix. With
# no display it starts a virtual one; nobody can see or answer a message box
# there, so when the program shows one (a fatal error, the question for the
# disc image's folder, or the offer of an update) the run ends at once, with
# the message in the terminal and exit status 1.
#
# Exit status: the program's own (0 a normal end, 1 a fatal error; the test
# disc: 0 when every check passed), 1 when a box ended the run as above.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/win64"
exe="$build/SorvuKelm.exe"
jobs=${SK_JOBS:-$(nproc)}

test_disc=0
if (($# == 0)); then
  test_disc=1
  set -- --headless --interp "$build/discs/testdisc/testdisc.cue"
  echo "no disc image given: running the test disc ($*)"
fi

# --- Build what runs, when a source is newer than it --------------------------
# What the program and the test disc are made from: every tracked or new file
# under these folders, and the build files.
sources=(CMakeLists.txt cmake host runtime guest tests/testdisc tools/cdi_master.py tools/os9_module.py)
stale() {  # stale TARGET: whether TARGET is missing or older than a source
  [[ -e "$1" ]] || return 0
  local s
  for s in "${sources[@]}"; do
    [[ -n $(find "$root/$s" -newer "$1" -type f -print -quit 2>/dev/null) ]] && return 0
  done
  return 1
}
targets=()
stale "$exe" && targets+=(sorvu_kelm)
((test_disc)) && stale "$build/discs/testdisc/testdisc.cue" && targets+=(disc_testdisc)
if ((${#targets[@]})); then
  "$root/tools/install-deps.sh"
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
  fi
  cmake --build "$build" -j"$jobs" --target "${targets[@]}"
  # A build that changed nothing leaves the old time stamps: mark them as
  # up to date, so the next run does not look again.
  touch "$exe"
  ((test_disc)) && touch "$build/discs/testdisc/testdisc.cue"
fi
source "$root/tools/wine-env.sh"
sk_wine_prefix

# --- Run ----------------------------------------------------------------------
log="$build/saves/recomp.log"
# The program writes its log lines to its standard error stream, and so do
# wine's sound drivers: with no sound device ALSA explains why in some
# sixteen lines before the program's own "waveOutOpen failed; audio
# disabled". Those are left out; the rest passes, line by line.
exec 3> >(grep --line-buffered -v '^ALSA lib ' >&2)
# The log the watcher reads below is this run's own.
rm -f "$log"

# Which message box the program shows, if any: the fatal error's ("Varodi
# fatal error"), the update's ("Sorvu Kelm update") or the question for the
# disc image's folder ("Sorvu Kelm"). The game window bears that last title
# too until its presenter has started, but the question comes only before the
# log's "disc image: " line and the window only after it: a window of that
# title, found before the log holds the line, is the question.
message_box() {
  if xdotool search --name '^Varodi fatal error$' >/dev/null 2>&1; then
    echo "fatal error"
  elif xdotool search --name '^Sorvu Kelm update$' >/dev/null 2>&1; then
    echo "update"
  elif xdotool search --name '^Sorvu Kelm$' >/dev/null 2>&1 && ! grep -q '^disc image: ' "$log" 2>/dev/null; then
    echo "question"
  else
    return 1
  fi
}

status=0
if [[ -n "${DISPLAY:-}" ]]; then
  wine "$exe" "$@" 2>&3 || status=$?
else
  # Wine's server outlives its last program for a few seconds, and so does
  # its desktop process, on the display it was started with: an earlier
  # run's must end first, or this run's windows would open there.
  if ! timeout 5 wineserver -w; then
    echo "waiting for wine programs of an earlier run (in $WINEPREFIX) to end"
    wineserver -w
  fi
  # A virtual display of our own, on a display number nobody else uses,
  # watched for message boxes.
  number_file=$(mktemp)
  Xvfb -displayfd 4 -screen 0 1280x800x24 -nolisten tcp 4>"$number_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s "$number_file" ]] && break
    sleep 0.1
  done
  number=$(tr -d '[:space:]' <"$number_file")
  rm -f "$number_file"
  [[ -n "$number" ]] || { echo "the virtual display did not start"; kill "$xvfb_pid"; exit 1; }
  export DISPLAY=":$number"
  wine "$exe" "$@" 2>&3 &
  program=$!
  box=""
  while kill -0 "$program" 2>/dev/null; do
    box=$(message_box) && break
    sleep 0.5
  done
  if [[ -n "$box" ]]; then
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    status=1
  else
    wait "$program" || status=$?
  fi
  # The server and the desktop process hold the display a few seconds more:
  # closed under them, they report "X connection to :N broken".
  wineserver -w
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  case "$box" in
  "fatal error")
    echo "the program stopped with the fatal error above (there is no display to show its box)"
    ;;
  update)
    echo "the program offers an update in a message box, and there is no display to answer it:"
    echo "add --no-update, or run it where there is a display"
    ;;
  question)
    echo "the program asks in a message box for the folder of the disc image, and there is no display"
    echo "to answer it: give the path of the .cue (or the .bin) as an argument, or set rom= in"
    echo "$build/config.ini"
    ;;
  esac
fi
exec 3>&-
if ((test_disc)); then
  ((status == 255)) && { echo "test disc: every check passed (its program's exit status 255; log: $log)"; exit 0; }
  echo "test disc: checks failed (exit status $status, 255 when all pass; log: $log)"
  exit 1
fi
echo "exit status $status (log: $log)"
exit "$status"
