/*
 * Fills the shared prop settings from the JSON of one data asset. Get asks the resource store for
 * the asset by its fixed name, and LoadEditorValues then copies it section by section into the
 * members, which hold their defaults until a value is read. The keys are the names used in the
 * asset, so renaming one here cuts it off from existing data.
 */
#include "content/Track/TrackPropSettings.h"

#include "engine/Core/Log.h"
#include "engine/Storage/EditorValues.h"
#include "engine/Storage/Resources.h"

namespace Content {

namespace {

// The wall and the stack have the same fields and differ in their defaults, so one reader serves
// both. A field added to Boxes needs its line here to become settable.
void ReadBoxes(const Engine::EditorValues& v, TrackPropSettings::Boxes& boxes) {
    v.Read("columns", boxes.columns);
    v.Read("rows", boxes.rows);
    v.Read("boxSize", boxes.boxSize);
    v.Read("boxMass", boxes.boxMass);
    v.Read("triggerMargin", boxes.triggerMargin);
    v.Read("gap", boxes.gap);
}

}  // namespace

TrackPropSettings* TrackPropSettings::Get() { return Engine::Resources::Load<TrackPropSettings>(AssetName); }

void TrackPropSettings::LoadEditorValues(const nlohmann::json& data) {
    const Engine::EditorValues v(*this, data);
    const Engine::EditorValues m = v.Section("mine");
    m.Read("force", mine.force);
    m.Read("massFactor", mine.massFactor);
    m.Read("damageMultiplier", mine.damageMultiplier);
    m.Read("triggerSize", mine.triggerSize);
    const Engine::EditorValues f = v.Section("mineField");
    f.Read("spacing", mineField.spacing);
    f.Read("scatter", mineField.scatter);
    ReadBoxes(v.Section("boxWall"), boxWall);
    ReadBoxes(v.Section("boxStack"), boxStack);

    const Engine::EditorValues e = v.Section("elevator");
    e.Read("platformSize", elevator.platformSize);
    e.Read("lift", elevator.lift);
    e.Read("waitDuration", elevator.waitDuration);
    e.Read("minVelocity", elevator.minVelocity);
    e.Read("maxVelocity", elevator.maxVelocity);
    e.Read("mass", elevator.mass);
    // Read into a copy, so that a curve with too few keys is dropped whole and the three-key
    // default survives. If the asset gives no curve, the copy is still the default and is simply
    // assigned back.
    Engine::AnimationCurve curve = elevator.distanceVelocityCurve;
    e.Read("distanceVelocityCurve", curve);
    // The elevator writes its three speeds into the first three keys: a shorter curve cannot take them.
    if (curve.Length() < 3)
        Engine::Log::Error("Data asset \"" + GetName() + "\", member \"elevator.distanceVelocityCurve\": " +
                           std::to_string(curve.Length()) + " keys where 3 are needed; keeps its default");
    else
        elevator.distanceVelocityCurve = curve;

    const Engine::EditorValues r = v.Section("ragdoll");
    r.Read("height", ragdoll.height);
    r.Read("mass", ragdoll.mass);
    const Engine::EditorValues s = v.Section("spinningSign");
    s.Read("rotationAngle", spinningSign.rotationAngle);
    s.Read("rotationSpeed", spinningSign.rotationSpeed);
    const Engine::EditorValues b = v.Section("barrelDrop");
    b.Read("spawnInterval", barrelDrop.spawnInterval);
    b.Read("maxSpawnCount", barrelDrop.maxSpawnCount);
    b.Read("height", barrelDrop.height);
}

}  // namespace Content
