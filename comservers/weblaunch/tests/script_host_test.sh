#!/usr/bin/env bash
# Registers weblaunch.dll with Wine's regsvr32 of its own width, drives it from JScript and
# VBScript in the cscript of that width, unregisters it and checks the ProgID is gone.
# Usage: script_host_test.sh ROOT weblaunch.dll SCRIPT_FOLDER POINTER_BYTES
set -uo pipefail
root=$1
dll=$2
scripts=$3
pointer_bytes=${4:-4}
. "$root/scripts/lib.sh"

# In a 64-bit prefix the 32-bit programs live in syswow64.
if [ "$pointer_bytes" = 4 ]; then wow="C:\\windows\\syswow64"; else wow="C:\\windows\\system32"; fi
windll=$(winepath -w "$dll" 2>/dev/null)
failed=0

run_script() {
  local file=$1
  local output
  output=$(wine "$wow\\cscript.exe" //nologo "$(winepath -w "$scripts/$file" 2>/dev/null)" </dev/null 2>&1)
  local rc=$?
  printf '%s\n' "$output" | tr -d '\r'
  if [ $rc -ne 0 ]; then
    echo "$file: got exit code $rc, expected 0"
    failed=1
  fi
}

if ! wine "$wow\\regsvr32.exe" /s "$windll" </dev/null >/dev/null 2>&1; then
  echo "regsvr32: got failure, expected the server registered"
  exit 1
fi
run_script PelmoQPPaser.js
run_script PelmoQPPaser.vbs
if ! wine "$wow\\regsvr32.exe" /s /u "$windll" </dev/null >/dev/null 2>&1; then
  echo "regsvr32 /u: got failure, expected the server unregistered"
  failed=1
fi
run_script Unregistered.js

if [ $failed -ne 0 ]; then
  echo "script host test: FAILED"
  exit 1
fi
echo "script host test: passed"
