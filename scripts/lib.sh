# Shared settings for the project's scripts (sourced).
root=${root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export SUITE_ROOT="$root"
export WINEPREFIX="${SUITE_WINEPREFIX:-$root/build/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEARCH=win64
# No Mono or Gecko install prompts in a test prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree=;mshtml=}"
export LC_ALL=zh_CN.UTF-8
log() { printf '[%s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }
