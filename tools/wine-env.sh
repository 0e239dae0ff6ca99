# Sourced by the scripts that run the Windows program under wine: a prefix
# of our own inside build/, no debug chatter, no Mono or Gecko installers.
root=${root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export WINEPREFIX="$root/build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Makes the prefix when there is none yet, in one line. What wineboot says
# meanwhile is shown only when it fails: a 64-bit wine without its 32-bit
# half always reports "failed to open ...syswow64\rundll32.exe: c0000135",
# which is harmless here.
sk_wine_prefix() {
  [[ -d "$WINEPREFIX" ]] && return 0
  echo "first run: setting up wine in $WINEPREFIX (once; about half a minute)"
  local said
  if ! said=$(wineboot --init 2>&1 && wineserver -w 2>&1); then
    printf '%s\n' "$said"
    echo "wine could not set up its prefix"
    return 1
  fi
}
