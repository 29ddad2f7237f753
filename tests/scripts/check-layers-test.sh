#!/usr/bin/env bash
# The layer check passes on this tree and fails, naming the file and the include, on a copy of it
# with one bad include planted (each case on its own, the copy restored after each).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check="$root/scripts/check-layers.sh"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

if ! out=$(bash "$check" "$root" 2>&1); then fail "the real tree: $out"; fi

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
for dir in engine korvanta orvik content app; do cp -r "$root/$dir" "$copy/"; done

# file | line planted at its end | expected in the output (empty: the check passes)
cases=(
  'engine/Core/Log.h|#include "engine/Objects/Object.h"|engine/Core/Log.h:'
  'engine/Physics/Collider.h|#include "engine/Testing/Harness.h"|engine/Physics/Collider.h:'
  'engine/Objects/Transform.cpp|#include "engine/Scenes/SceneManager.h"|a higher floor'
  'engine/Scenes/SceneManager.cpp|#include "korvanta/Core/EventManager.h"|includes "korvanta/Core/EventManager.h"'
  'korvanta/Core/GlobalManager.cpp|  #  include "content/Content.h"|korvanta/Core/GlobalManager.cpp:'
  'orvik/GamePlay/CarController.h|#include <app/Runner.h>|orvik/GamePlay/CarController.h:'
  'content/Content.h|#include "app/Runner.h"|a higher layer'
  'engine/Audio/AudioSource.cpp|#include "engine/Input/Input.h"|'
  'engine/UI/EventSystem.cpp|#include "engine/Rendering/Camera.h"|'
  'engine/Runtime/Time.cpp|#include "engine/Objects/SceneObject.h"|'
  'korvanta/Core/GlobalManager.cpp|// #include "app/Runner.h" would not be allowed|'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$entry"
  cp "$copy/$file" "$copy/$file.orig"
  printf '%s\n' "$line" >>"$copy/$file"
  if out=$(bash "$check" "$copy" 2>&1); then status=0; else status=$?; fi
  mv "$copy/$file.orig" "$copy/$file"
  if [ -z "$expected" ]; then
    [ "$status" -eq 0 ] || fail "$file with '$line' should pass: $out"
  elif [ "$status" -ne 1 ]; then
    fail "$file with '$line' should fail (exit $status): $out"
  elif ! grep -qF -- "$expected" <<<"$out" || ! grep -qF -- "$file:" <<<"$out"; then
    fail "$file with '$line': the output names neither '$expected' nor the file: $out"
  fi
done

# Two service folders that include each other, one way each: a cycle, named with both includes.
printf '%s\n' '#include "engine/Input/Input.h"' >>"$copy/engine/Audio/AudioSource.cpp"
printf '%s\n' '#include "engine/Audio/AudioSource.h"' >>"$copy/engine/Input/Input.cpp"
if out=$(bash "$check" "$copy" 2>&1); then fail "a cycle should fail: $out"; fi
for expected in "include cycle between" 'engine/Audio/AudioSource.cpp:' 'engine/Input/Input.cpp:'; do
  grep -qF -- "$expected" <<<"$out" || fail "the cycle's report lacks '$expected': $out"
done
cp "$root/engine/Audio/AudioSource.cpp" "$copy/engine/Audio/AudioSource.cpp"
cp "$root/engine/Input/Input.cpp" "$copy/engine/Input/Input.cpp"

# A cycle round three service folders is one too.
printf '%s\n' '#include "engine/Text/Localization.h"' >>"$copy/engine/UI/EventSystem.cpp"
printf '%s\n' '#include "engine/Audio/AudioSource.h"' >>"$copy/engine/Text/Localization.cpp"
printf '%s\n' '#include "engine/UI/EventSystem.h"' >>"$copy/engine/Audio/AudioSource.cpp"
if out=$(bash "$check" "$copy" 2>&1); then fail "a three-folder cycle should fail: $out"; fi
grep -qF "include cycle between" <<<"$out" || fail "the three-folder cycle is not reported: $out"
for dir in UI Text Audio; do cp -r "$root/engine/$dir/." "$copy/engine/$dir/"; done

# A new engine folder needs a floor before anything may include it.
mkdir -p "$copy/engine/Weather"
printf '%s\n' '#pragma once' '#include "engine/Core/Log.h"' >"$copy/engine/Weather/Rain.h"
if out=$(bash "$check" "$copy" 2>&1); then fail "a folder on no floor should fail: $out"; fi
grep -qF "engine/Weather is on no floor" <<<"$out" || fail "the unplaced folder is not named: $out"
rm -rf "$copy/engine/Weather"

if ! out=$(bash "$check" "$copy" 2>&1); then fail "the restored copy should pass: $out"; fi

if [ "$failures" -gt 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "layer check: every case behaves"
