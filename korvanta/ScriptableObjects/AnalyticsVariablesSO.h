#pragma once

#include <string>
#include <vector>

#include "korvanta/SaveSystem/SaveableDatabaseRootOnly_Base.h"

namespace Korvanta {

// The once-only analytics keys already sent, in the order they were recorded ("e").
class AnalyticsVariablesSO : public SaveableDatabaseRootOnly_Base {
public:
    // The asset "AnalyticsVariablesSO", loaded on first use. For immediate use only.
    static AnalyticsVariablesSO* Instance();

    bool IsEventSent(const std::string& eventName) const;
    // Appends the key (callers ask IsEventSent first) and saves the record at the end of the frame,
    // so the many keys of one frame cost one write.
    void AddEvent(const std::string& eventName);
    const std::vector<std::string>& SentEvents() const { return sentEvents; }

    void SetToDefaultValues() override;

    SaveJson WriteSaveJson() const override;
    void ReadSaveJson(const nlohmann::json& data, SaveReadContext& context) override;
    // "e", always (while the save manager allows conditional members).
    static const SaveContract<AnalyticsVariablesSO>& SaveMembers();

private:
    // saved
    std::vector<std::string> sentEvents;
};

}  // namespace Korvanta
