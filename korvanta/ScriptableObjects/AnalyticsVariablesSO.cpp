/*
 * Keeps a list of event names already sent, so a caller can test a name before sending it. Adding
 * a name asks for an end-of-frame save, and the list is stored under "e" unless the save manager
 * turns conditional members off.
 */
#include "korvanta/ScriptableObjects/AnalyticsVariablesSO.h"

#include <algorithm>

#include "engine/Storage/Resources.h"
#include "korvanta/SaveSystem/SaveManager.h"

namespace Korvanta {

AnalyticsVariablesSO* AnalyticsVariablesSO::Instance() {
    static Engine::Ref<AnalyticsVariablesSO> instance;
    if (!instance) instance = Engine::Resources::Load<AnalyticsVariablesSO>("AnalyticsVariablesSO");
    return instance.Get();
}

bool AnalyticsVariablesSO::IsEventSent(const std::string& eventName) const {
    return std::find(sentEvents.begin(), sentEvents.end(), eventName) != sentEvents.end();
}

void AnalyticsVariablesSO::AddEvent(const std::string& eventName) {
    // No duplicate check is made here: a name added twice is listed twice.
    sentEvents.push_back(eventName);
    SaveAtEndOfTheFrame();
}

void AnalyticsVariablesSO::SetToDefaultValues() {
    SaveableDatabaseRootOnly_Base::SetToDefaultValues();
    sentEvents = {};
}

const SaveContract<AnalyticsVariablesSO>& AnalyticsVariablesSO::SaveMembers() {
    // The contract is built once, so the condition is passed as a function rather than as a fixed
    // answer.
    static const auto contract = SaveContract<AnalyticsVariablesSO>().Texts(
        "e", &AnalyticsVariablesSO::sentEvents, [] { return !SaveManager::SerializationDisabledForConditional(); });
    return contract;
}

SaveJson AnalyticsVariablesSO::WriteSaveJson() const { return SaveMembers().Write(*this); }

void AnalyticsVariablesSO::ReadSaveJson(const nlohmann::json& data, SaveReadContext& context) {
    SaveMembers().Read(*this, data, context);
}

}  // namespace Korvanta
