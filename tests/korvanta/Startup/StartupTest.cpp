/*
 * Boots the program with harness steps and checks the start-up sequence. For the order test, a
 * first scene is built from recording subclasses whose overrides append to one shared call list,
 * each entry marked if the saved data was visible at that moment. Another test puts a probe in the
 * start scene to learn in which frame it was created and what it saw. Both depend on a sound
 * setting that is saved first and then dropped from memory, so only a load can bring it back. The
 * last test boots without replacing a scene and checks the links between the managers.
 */
#include <string>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Services/ConsentPlatform.h"
#include "engine/Storage/Resources.h"
#include "korvanta/Analytics/AnalyticsManager.h"
#include "korvanta/Core/GlobalAudioManager.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "korvanta/Core/GlobalManager.h"
#include "korvanta/Core/GlobalSettingsManager.h"
#include "korvanta/Core/TimeManager.h"
#include "korvanta/Helper/CoroutineHelper.h"
#include "korvanta/SaveSystem/SaveManager.h"
#include "korvanta/ScriptableObjects/GeneralProjectSettingsSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/ThirdParty/ThirdPartyManager.h"
#include "korvanta/UI/GlobalUIManager.h"
#include "korvanta/UI/LoadingUIController.h"
#include "tests/Support/StartupFixture.h"

namespace StartupTests {
namespace {

using namespace Korvanta;

// The sound setting stands for "the saved progress": the test saves the opposite of its editor
// value, so each reader can tell whether LoadAll has run before it.
bool g_savedSoundsOn = false;

// Has a meaning only after SaveSoundSettingOppositeToEditorValue has run. With an editor value of
// true the saved value is false: before the load the asset still says true, so this returns false,
// and after the load both are false and it returns true.
bool SeesSavedData() { return GlobalVariablesHolderSO::Instance()->IsSoundsOn() == g_savedSoundsOn; }

// The order matters: change the asset, save it, then unload it. The last assertion proves that the
// asset differs from the save again; without that difference every reader would seem to have seen
// the saved data.
void SaveSoundSettingOppositeToEditorValue() {
    GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    ASSERT_NE(globals, nullptr);
    g_savedSoundsOn = !globals->IsSoundsOn();
    globals->SetIsSoundsOn(g_savedSoundsOn);
    SaveManager::Instance()->SaveGlobalVariables();
    Engine::Resources::UnloadAll();  // back to the editor values, as at a fresh start
    ASSERT_FALSE(SeesSavedData());
}

// Shared by all recorders below and kept for the whole process, so a test that uses it must empty
// it first.
std::vector<std::string> g_calls;
// A negative value means that nothing has been recorded yet; the first Record stores its frame
// here and later ones are compared with it.
long g_initFrame = -1;

// The suffix puts the moment of the save load into the call list itself, so a single comparison
// checks both the order of the managers and where the load falls among them.
void Record(const std::string& name) {
    g_calls.push_back(name + (SeesSavedData() ? " (saved data)" : ""));
    if (g_initFrame < 0) g_initFrame = Engine::Time::FrameCount();
    EXPECT_EQ(Engine::Time::FrameCount(), g_initFrame) << name << " ran in a later frame";
}

// The real Init runs before the entry is made, so the entry reflects the state after that work.
// RecCoroutineHelper does the same.
struct RecReferenceManager : ReferenceManager {
    void Init() override { ReferenceManager::Init(); Record("ReferenceManager"); }
};
struct RecCoroutineHelper : Helper::CoroutineHelper {
    void Init() override { CoroutineHelper::Init(); Record("CoroutineHelper"); }
};
// The real Init is left out; only the moment of the call and the state of the consent request at
// that moment are tested.
struct RecAnalytics : AnalyticsManager {
    void Init() override {
        Record("AnalyticsManager");
        // The consent request went out before, and nobody waited for its answer.
        EXPECT_EQ(Engine::ConsentPlatform::PendingReplies(), 1);
    }
};
// The hook here is InitializeControllers, not Init, so the entry appears when the controllers
// would be set up, and the override sets up none of them.
struct RecThirdParty : ThirdPartyManager {
    void InitializeControllers() override { Record("ThirdPartyManager"); }
};
struct RecGlobalUI : GlobalUIManager {
    void Init() override { Record("GlobalUIManager"); }
};
// Recorded before the real Init, so nothing which that Init does can influence the entry. RecTime
// keeps the same order.
struct RecSceneFlow : GlobalSceneManager {
    void Init() override { Record("GlobalSceneManager"); GlobalSceneManager::Init(); }
};
struct RecTime : TimeManager {
    void Init() override { Record("TimeManager"); TimeManager::Init(); }
};
struct RecInput : GlobalInputManager {
    void Init() override { Record("GlobalInputManager"); }
};
struct RecAudio : GlobalAudioManager {
    void Init() override { Record("GlobalAudioManager"); }
};
struct RecSettings : GlobalSettingsManager {
    void Init() override { Record("GlobalSettingsManager"); }
};

// Puts all managers on one root object and links them through the reference manager. A manager
// added to the start-up needs a recorder and a link here and an entry in the expected list.
void BuildRecordingFirstScene(Engine::Scene) {
    auto* root = Engine::SceneObject::Create("GlobalManager");
    auto* refs = root->AddComponent<RecReferenceManager>();
    refs->SetGeneralProjectSettingsSO(Engine::Resources::Load<GeneralProjectSettingsSO>("GeneralProjectSettingsSO"));
    refs->SetCoroutineHelper(root->AddComponent<RecCoroutineHelper>());
    refs->SetAnalyticsManager(root->AddComponent<RecAnalytics>());
    refs->SetThirdPartyManager(root->AddComponent<RecThirdParty>());
    refs->SetGlobalUIManager(root->AddComponent<RecGlobalUI>());
    // The real controller without a recorder, which is why it has no entry in the expected call
    // list.
    refs->SetLoadingUIController(root->AddComponent<LoadingUIController>());
    refs->SetGlobalSceneManager(root->AddComponent<RecSceneFlow>());
    refs->SetTimeManager(root->AddComponent<RecTime>());
    refs->SetGlobalInputManager(root->AddComponent<RecInput>());
    refs->SetGlobalAudioManager(root->AddComponent<RecAudio>());
    refs->SetGlobalSettingsManager(root->AddComponent<RecSettings>());
    // Added last, when the reference manager already holds every link set above.
    root->AddComponent<GlobalManager>()->referenceManager = refs;
}

// Stands in for the start scene's root: what it sees when it is created.
struct StartSceneProbe : Engine::Component {
    // Static, because the test has no pointer to the probe that the scene builder creates. The
    // test resets only this counter, as Awake overwrites the other two values each time.
    static inline int awakeCount = 0;
    static inline bool sawSavedData = false;
    static inline long awakeFrame = -1;
    void Awake() override {
        ++awakeCount;
        sawSavedData = SeesSavedData();
        awakeFrame = Engine::Time::FrameCount();
    }
};

using Startup = StartupFixture;

TEST_F(Startup, InitialisesTheManagersInOrderInOneFrameWithTheSaveLoadBeforeTheSettings) {
    SaveSoundSettingOppositeToEditorValue();
    // Both globals must be reset before Boot: entries left from an earlier run would break the
    // comparison, and an old frame number would make each Record fail.
    g_calls.clear();
    g_initFrame = -1;
    // Registered under the first scene's name before Boot, so that the boot builds the recording
    // managers.
    Engine::SceneManager::Register(GlobalSceneManager::FirstScene, BuildRecordingFirstScene, 0);
    Boot();
    harness.Step();

    const std::vector<std::string> expected = {
        "ReferenceManager",   "CoroutineHelper",    "AnalyticsManager",
        "ThirdPartyManager",  "GlobalUIManager",    "GlobalSceneManager",
        "TimeManager",        "GlobalInputManager", "GlobalAudioManager",
        "GlobalSettingsManager (saved data)",
    };
    // Only the last entry carries the suffix, so the save load must fall after the audio manager's
    // entry and before that of the settings manager. A missing, repeated or swapped call fails
    // here too.
    EXPECT_EQ(g_calls, expected);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), GlobalManager::TargetFrameRate);
    EXPECT_TRUE(Engine::ConsentPlatform::DeliverOnMainThread());
    Engine::SceneObject* root = Engine::SceneObject::Find("GlobalManager");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetScene(), Engine::SceneManager::PersistentScene());
    EXPECT_EQ(FlowManager()->GetActiveScene(), GlobalSceneManager::ActiveScene::Undefined);
}

TEST_F(Startup, TheStartSceneIsBuiltInALaterFrameAndSeesTheSavedProgress) {
    SaveSoundSettingOppositeToEditorValue();
    StartSceneProbe::awakeCount = 0;
    Engine::SceneManager::Register(GlobalSceneManager::MainScene, [](Engine::Scene) {
        Engine::SceneObject::Create("StartRoot")->AddComponent<StartSceneProbe>();
    }, 1);
    Boot();
    harness.Step();
    // Taken after the single step, as the mark that the probe's frame must exceed.
    const long bootFrame = Engine::Time::FrameCount();
    EXPECT_EQ(StartSceneProbe::awakeCount, 0) << "the start scene must not be built in the boot frame";

    // The wait has a limit, so a start scene that never comes fails the test instead of hanging
    // it.
    ASSERT_TRUE(StepUntil([] { return StartSceneProbe::awakeCount > 0; }, 10));
    EXPECT_EQ(StartSceneProbe::awakeCount, 1);
    EXPECT_GT(StartSceneProbe::awakeFrame, bootFrame);
    EXPECT_TRUE(StartSceneProbe::sawSavedData);
}

TEST_F(Startup, TheBootSceneLinksEveryManagerAndDataAsset) {
    Boot();
    harness.Step();
    ReferenceManager* refs = ReferenceManager::Instance();
    ASSERT_NE(refs, nullptr);
    EXPECT_NE(refs->GeneralProjectSettingsSO(), nullptr);
    EXPECT_NE(refs->ActiveRaceHolder(), nullptr);
    EXPECT_NE(refs->GlobalSceneManager(), nullptr);
    EXPECT_NE(refs->CoroutineHelper(), nullptr);
    EXPECT_NE(refs->GlobalUIManager(), nullptr);
    EXPECT_NE(refs->LoadingUIController(), nullptr);
    EXPECT_NE(refs->TimeManager(), nullptr);
    EXPECT_NE(refs->GlobalInputManager(), nullptr);
    EXPECT_NE(refs->GlobalAudioManager(), nullptr);
    EXPECT_NE(refs->AnalyticsManager(), nullptr);
    EXPECT_NE(refs->ThirdPartyManager(), nullptr);
    EXPECT_NE(refs->GlobalSettingsManager(), nullptr);
    // The static accessors must give the very objects that are linked, since a second instance
    // would split the state between two callers.
    EXPECT_EQ(Helper::CoroutineHelper::Instance(), refs->CoroutineHelper());
    EXPECT_EQ(TimeManager::Instance(), refs->TimeManager());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace StartupTests
