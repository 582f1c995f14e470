# Shared settings for the project's scripts (sourced).
root=${root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export SUITE_ROOT="$root"
export WINEPREFIX="${SUITE_WINEPREFIX:-$root/build/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEARCH=win64
# No Mono or Gecko install prompts in a test prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree=;mshtml=}"
export LC_ALL=zh_CN.UTF-8
# Some hosts run no 32-bit code at all (the kernel refuses i386 programs), so neither Wine's
# 32-bit loader nor the 32-bit builds run there: the tests then run the same sources built as
# 64-bit PE (preset windows64) under wine64, and the 32-bit build is only compiled.
suite_runs_32bit() { [ -x /lib/ld-linux.so.2 ] && /lib/ld-linux.so.2 --help >/dev/null 2>&1; }
# Debian's wine, winepath and wineboot take the 32-bit loader whenever it is installed: there
# the commands in scripts/wine64-only take wine64 instead. Sourced again after scripts/setup,
# which brings the 32-bit loader where it can run.
suite_path_without_wine64_only() {
  local dir out=""
  local IFS=:
  for dir in $PATH; do [ "$dir" = "$root/scripts/wine64-only" ] || out="${out:+$out:}$dir"; done
  printf '%s' "$out"
}
PATH=$(suite_path_without_wine64_only)
if suite_runs_32bit; then
  export SUITE_WINDOWS_PRESET=windows
  unset WINELOADER
else
  export SUITE_WINDOWS_PRESET=windows64
  export WINELOADER=/usr/lib/wine/wine64
  PATH="$root/scripts/wine64-only:$PATH"
fi
export PATH
log() { printf '[%s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }
