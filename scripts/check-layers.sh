#!/usr/bin/env bash
# Checks that every include keeps to the layers: app above content above the game (korvanta, orvik)
# above the engine, and inside the engine its floors, from the bottom: Core; Objects and Runtime (one
# floor: components own their routines, the frame loop runs the components); Scenes; the service
# folders; Testing. A file may include its own layer or floor and those below, and no two engine
# folders may include each other, directly or round a longer loop. A new engine folder must be given
# its floor here. Prints one line per problem (file, line and include) and exits 1 when there is one.
#
#   scripts/check-layers.sh [tree]     (default: the tree this script belongs to)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

layers=(engine korvanta orvik content app)
for dir in "${layers[@]}"; do
  [ -d "$dir" ] || { echo "check-layers: no $dir/ in $root" >&2; exit 2; }
done

grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${layers[@]}" \
    --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' |
awk '
BEGIN {
  layer["engine"] = 0; layer["korvanta"] = 1; layer["orvik"] = 1; layer["content"] = 2; layer["app"] = 3
  layerName[0] = "the engine"; layerName[1] = "the game"; layerName[2] = "content"; layerName[3] = "app"
  floor["Core"] = 0
  floor["Objects"] = 1; floor["Runtime"] = 1
  floor["Scenes"] = 2
  n = split("Storage Addressables Physics Rendering Audio Input UI Particles Animation CameraRig Text Services", services, " ")
  for (i = 1; i <= n; ++i) floor[services[i]] = 3
  floor["Testing"] = 4
  floorName[0] = "Core"; floorName[1] = "Objects/Runtime"; floorName[2] = "Scenes"
  floorName[3] = "the services"; floorName[4] = "Testing"
  problems = 0
}
function problem(text) { print "check-layers: " text; ++problems }
# The unit a cycle is looked for between: a folder, except that one floor may hold folders that
# depend on each other by design (Objects and Runtime).
function unit(folder) { return floor[folder] == 1 ? "Objects+Runtime" : folder }
function unitName(u) { return u == "Objects+Runtime" ? "engine/Objects with engine/Runtime" : "engine/" u }
{
  # grep -n gives file:line:text; the text may hold colons of its own.
  file = $0; sub(/:.*/, "", file)
  rest = substr($0, length(file) + 2)
  lineNo = rest; sub(/:.*/, "", lineNo)
  text = substr(rest, length(lineNo) + 2)
  target = text; sub(/^[^<"]*[<"]/, "", target); sub(/[>"].*$/, "", target)
  split(file, fp, "/"); split(target, tp, "/")
  if (!(tp[1] in layer)) next
  where = file ":" lineNo ": includes \"" target "\""
  if (layer[tp[1]] > layer[fp[1]]) {
    problem(where ": " layerName[layer[fp[1]]] " may not include " layerName[layer[tp[1]]] ", a higher layer")
    next
  }
  if (fp[1] != "engine" || tp[1] != "engine") next
  from = fp[2]; to = tp[2]
  bad = 0
  if (!(from in floor) && !(from in unplaced)) {
    unplaced[from] = 1
    problem(file ": engine/" from " is on no floor of the engine; give it one in scripts/check-layers.sh")
  }
  if (!(to in floor) && !(to in unplaced)) {
    unplaced[to] = 1
    problem(where ": engine/" to " is on no floor of the engine; give it one in scripts/check-layers.sh")
  }
  if (!(from in floor) || !(to in floor) || from == to) next
  if (floor[to] > floor[from]) {
    problem(where ": engine/" from " (floor " floorName[floor[from]] ") may not include engine/" to \
            " (floor " floorName[floor[to]] "), a higher floor")
  }
  a = unit(from); b = unit(to)
  if (a == b) next
  if (!((a, b) in edge)) { edge[a, b] = where; node[a] = 1; node[b] = 1 }
}
END {
  # Reachability over the folder graph (a few dozen folders at most), then every strongly connected
  # group of two or more folders is one cycle, reported with an include for each of its edges.
  for (k in edge) { split(k, ab, SUBSEP); reach[ab[1], ab[2]] = 1 }
  for (m in node) for (i in node) if ((i, m) in reach) for (j in node) if ((m, j) in reach) reach[i, j] = 1
  for (i in node) {
    if (i in reported || !((i, i) in reach)) continue
    members = ""; lines = ""
    for (j in node) if (j == i || ((i, j) in reach && (j, i) in reach)) { group[j] = 1; reported[j] = 1 }
    for (j in group) members = members (members == "" ? "" : ", ") unitName(j)
    for (j in group) for (k in group) if ((j, k) in edge) lines = lines "\n    " edge[j, k]
    problem("include cycle between " members ":" lines)
    for (j in group) delete group[j]
  }
  if (problems > 0) {
    print "check-layers: " problems " problem" (problems == 1 ? "" : "s") "; the layers, from the bottom: engine, game (korvanta, orvik), content, app"
    exit 1
  }
}
'
echo "check-layers: every include keeps to its layer and floor"
