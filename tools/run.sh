#!/usr/bin/env bash
# Installs what is needed, builds, and runs the Windows program under wine
# (in a virtual X display when there is no display). Arguments go to the
# program, e.g. the path of the disc image's .cue.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
source "$root/tools/wine-env.sh"
exe="$root/build/win64/SorvuKelm.exe"
if [[ -n "${DISPLAY:-}" ]]; then
  exec wine "$exe" "$@"
else
  exec xvfb-run -a wine "$exe" "$@"
fi
