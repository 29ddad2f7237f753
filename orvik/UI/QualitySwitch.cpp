/*
 * Steps through the engine's quality levels on each click and shows the level's name. The stored
 * index is the state: Start applies it, and a click reads it, advances it, stores it and applies
 * it.
 */
#include "orvik/UI/QualitySwitch.h"

#include <string>
#include <vector>

#include "engine/Rendering/QualitySettings.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/UI/Text.h"
#include "orvik/Utils/MathExtentions.h"

namespace Orvik::UI {

namespace {

int Wrapped(int index) { return MathExtentions::Repeat(index, 0, Engine::QualitySettings::Count() - 1); }

}  // namespace

int QualitySwitch::QualityIndex() {
    return Engine::KeyValueStore::Instance().GetInt(QualityKey, Engine::QualitySettings::GetQualityLevel());
}

void QualitySwitch::SetQualityIndex(int index) { Engine::KeyValueStore::Instance().SetInt(QualityKey, index); }

void QualitySwitch::Start() { Apply(Wrapped(QualityIndex())); }

void QualitySwitch::OnPointerClick(Engine::PointerEventData&) {
    // The inner wrap brings a stored index into the present list first, so the step starts from a
    // real level. With three levels, 2 becomes 3 and wraps to 0.
    const int index = Wrapped(Wrapped(QualityIndex()) + 1);
    SetQualityIndex(index);
    Apply(index);
}

void QualitySwitch::Apply(int index) {
    Engine::QualitySettings::SetQualityLevel(index);
    const std::vector<std::string> names = Engine::QualitySettings::Names();
    // The check guards only the name lookup; the level itself has been set by then.
    if (Engine::Text* text = CurrentFpsText.Get(); text && index >= 0 && index < static_cast<int>(names.size()))
        text->SetText("Quality: " + names[static_cast<size_t>(index)]);
}

}  // namespace Orvik::UI
