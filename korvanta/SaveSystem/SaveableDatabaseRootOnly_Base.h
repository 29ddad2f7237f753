#pragma once

#include <optional>
#include <string>

#include "engine/Objects/Ref.h"
#include "engine/Runtime/Routine.h"
#include "engine/Storage/ScriptableObject.h"
#include "korvanta/SaveSystem/SaveContract.h"

namespace Korvanta {

// A saveable database: a data asset that stores its saved members as one compact JSON text under
// its own key of the key-value store, and loads by resetting itself (when so set) and populating
// itself in place from the stored text.
//
// Stored text that is not valid JSON, or JSON of the wrong shape, changes nothing: the database
// keeps its reset values, one error line names the key, and the text is kept under the key with
// ".corrupt" appended so the player's data is never lost. The next save writes a good value.
class SaveableDatabaseRootOnly_Base : public Engine::ScriptableObject {
public:
    const std::string& Save_Key() const { return SaveKey; }
    bool SetToDefaultOnLoad() const { return setToDefaultOnLoad; }

    // This database written as compact save text.
    std::string SaveDataString() const;
    // Stores SaveDataString() under the key, at once.
    void SaveInstant();
    // Stores the given text under the key, at once.
    virtual void SaveInstant(const std::string& json);
    // Folds every request of one frame into one write, made at the end of that frame by a routine
    // on the shared runner. The requests of every database in that frame share the routine and
    // reach the disk in one durable write, so a kill never leaves a frame's saves half applied.
    // With no runner there is nobody to wait with, so it writes at once.
    void SaveAtEndOfTheFrame();
    bool IsSavePending() const;

    // The stored text, or the empty text when the key is absent.
    std::string GetSaveValue() const;

    virtual void Load();
    virtual void Load(const std::string& data);
    // Populates this database from the text (nothing for an empty text), then OnDataLoaded().
    void LoadJsonData(const std::string& data);
    virtual void SetToDefaultValues() {}
    virtual void OnDataLoaded() {}

    // Whether `data` is a text this database can read; `error` gets the reason when it is not.
    bool CanRead(const std::string& data, std::string& error);

    // The saved members as one object, and the in-place reader of the same members.
    virtual SaveJson WriteSaveJson() const = 0;
    virtual void ReadSaveJson(const nlohmann::json& data, SaveReadContext& context) = 0;

    void LoadEditorValues(const nlohmann::json& data) override;

protected:
    // After a stored text has been applied: bring indices that the content cannot hold back into
    // range (an edited or stale save must not index out of range). Each fix writes a warning line.
    virtual void ClampLoadedValues() {}

    // editor
    std::string SaveKey;
    bool setToDefaultOnLoad = false;

private:
    // The parsed text when every value in it has the shape this database reads.
    std::optional<nlohmann::json> ParseReadable(const std::string& data, std::string& error);
    // Absent or empty text reads nothing. A bad text from the store is kept aside.
    void LoadText(const std::optional<std::string>& data, bool fromStore);
    // The side key that now holds the text.
    std::string KeepUnreadableText(const std::string& text);

    // Saves every database that asked during this frame, at its end, in one batch of the store.
    static Engine::Routine SaveAtEndOfFrameRoutine();
};

}  // namespace Korvanta
