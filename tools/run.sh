#!/usr/bin/env bash
# Installs what is needed, builds, and runs the Windows program under wine
# (in a virtual X display when there is no display). Arguments go to the
# program, e.g. the path of the disc image's .cue. Without arguments it boots
# the project's own test disc headless, whose program ends with status 255
# when every check passed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
source "$root/tools/wine-env.sh"
exe="$root/build/win64/SorvuKelm.exe"
test_disc=0
if (($# == 0)); then
  test_disc=1
  set -- --headless --interp "$root/build/win64/discs/testdisc/testdisc.cue"
  echo "no disc image given: running the test disc ($*)"
fi
status=0
if [[ -n "${DISPLAY:-}" ]]; then
  wine "$exe" "$@" || status=$?
else
  xvfb-run -a wine "$exe" "$@" || status=$?
fi
echo "exit status $status (log: $root/build/win64/saves/recomp.log)"
if ((test_disc)); then
  ((status == 255)) && { echo "test disc: every check passed"; exit 0; }
  echo "test disc: checks failed (status $status; 255 means all passed)"
  exit 1
fi
exit "$status"
