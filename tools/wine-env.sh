# Sourced by the scripts that run the Windows program under wine: a prefix
# of our own inside build/, no debug chatter, no Mono or Gecko installers.
root=${root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export WINEPREFIX="$root/build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
