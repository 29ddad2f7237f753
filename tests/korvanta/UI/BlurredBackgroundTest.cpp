// The blurred snapshot behind a view: taken once at the end of the frame it opens, reduced, blurred
// pass by pass, and let go when it closes.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Graphics.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/RenderTexture.h"
#include "engine/Rendering/Screen.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/RectTransform.h"
#include "korvanta/UI/BlurredBackground.h"

namespace {

using Engine::Graphics;

// Builds a scene with one main camera and an image whose object also carries the blur component.
// The tests open the blur, step one frame and read the blit log and the camera's render count.
class BlurredBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneObject* eye = Engine::SceneObject::Create("Main Camera");
        // The tag matters, not the name: the last test finds its camera under another name with
        // the same tag.
        eye->SetTag(Engine::Camera::MainCameraTag);
        camera = eye->AddComponent<Engine::Camera>();
        Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("Canvas");
        Engine::RectTransform* rect = Engine::DefaultControls::CreateRect("Blur", canvas->GetTransform());
        image = rect->GetSceneObject()->AddComponent<Engine::RawImage>();
        // Off from the start, so an enabled image proves that the snapshot was put on show.
        image->SetEnabled(false);
        blur = rect->GetSceneObject()->AddComponent<Korvanta::BlurredBackground>();
        blur->uiImage = image;
        blur->blurMaterial = std::make_shared<Engine::Material>("Blur");
        blur->downSample = 4;
    }

    // The offsets of the blits since the show, and whether each read what the one before wrote.
    static std::vector<float> Offsets() {
        std::vector<float> offsets;
        // Reads the value stored with each blit. The current global value would only tell the
        // offset of the last one.
        for (const auto& blit : Graphics::BlitLog())
            for (const auto& [name, value] : blit.globalFloats)
                if (name == "_offset") offsets.push_back(value);
        return offsets;
    }

    Engine::Testing::Harness h;
    Engine::Camera* camera = nullptr;
    Engine::RawImage* image = nullptr;
    Korvanta::BlurredBackground* blur = nullptr;
};

TEST_F(BlurredBackgroundTest, EachPassReadsTheLastOneAndTheLastLandsInTheShownTexture) {
    struct Case {
        int passes;
        std::vector<float> offsets;
    };
    // The first offset is 1.5 and the last is the number of passes minus 0.5, so 3 passes end with
    // 2.5 and 1 pass ends with 0.5. Those between rise by one from 1.5. A single pass still makes
    // two blits, hence two offsets in the first case.
    const Case cases[] = {{1, {1.5f, 0.5f}}, {2, {1.5f, 1.5f}}, {3, {1.5f, 1.5f, 2.5f}}, {4, {1.5f, 1.5f, 2.5f, 3.5f}}};
    blur->Init();
    EXPECT_EQ(blur->DownSampledWidth(), Engine::Screen::Width() / 4);
    EXPECT_EQ(blur->DownSampledHeight(), Engine::Screen::Height() / 4);
    // All cases share one component and one Init, so this also covers changing the number of
    // passes and opening again after Hide.
    for (const Case& c : cases) {
        blur->blurPasses = c.passes;
        Graphics::ClearBlitLog();
        // The count grows over the cases, so each one compares with its own starting value.
        const int renders = camera->RenderCount();
        blur->Show();
        EXPECT_EQ(Graphics::BlitLog().size(), 0u) << "nothing before the end of the frame";
        h.Step();
        EXPECT_EQ(Offsets(), c.offsets) << c.passes << " passes";
        EXPECT_EQ(camera->RenderCount(), renders + 2) << "the frame's own render and the snapshot's";
        EXPECT_EQ(camera->targetTexture, nullptr) << "the camera draws into the window again";
        const auto& log = Graphics::BlitLog();
        // Must stop the test on a mismatch, since the lines below read the first and last entries
        // of the log.
        ASSERT_EQ(log.size(), c.offsets.size());
        EXPECT_EQ(log.front().material, "Blur");
        // Each blit has to read the texture that the previous one wrote; otherwise a pass would be
        // lost from the result.
        for (size_t i = 1; i < log.size(); ++i) EXPECT_EQ(log[i].source, log[i - 1].destination) << "pass " << i + 1;
        EXPECT_EQ(log.back().destination, blur->RenderTexture().get());
        EXPECT_EQ(image->GetTexture(), blur->RenderTexture());
        EXPECT_TRUE(image->Enabled());
        EXPECT_EQ(blur->RenderTexture()->Width(), Engine::Screen::Width() / 4);
        // Checked while the snapshot is still on show, so the shown texture does not count as a
        // temporary one.
        EXPECT_EQ(Engine::RenderTexture::TemporaryInUseCount(), 0) << "the camera's and the work texture are given back";
        blur->Hide();
    }
}

TEST_F(BlurredBackgroundTest, HideLetsTheSnapshotGoAndASnapshotNotYetTakenIsNeverTaken) {
    blur->downSample = 0;  // read as 1: no division by zero
    blur->Init();
    // The full width, since a factor of 0 acts as 1.
    EXPECT_EQ(blur->DownSampledWidth(), Engine::Screen::Width());
    blur->Show();
    h.Step();
    ASSERT_NE(blur->RenderTexture(), nullptr);
    blur->Hide();
    EXPECT_EQ(blur->RenderTexture(), nullptr);
    EXPECT_EQ(image->GetTexture(), nullptr) << "the image keeps nothing freed";
    EXPECT_FALSE(image->Enabled());

    // Empties the log of the first snapshot, so that any entry found later belongs to the second
    // opening.
    Graphics::ClearBlitLog();
    blur->Show();
    blur->Hide();  // in the same frame, before the end-of-frame snapshot
    // Reaches the end of the frame, where a snapshot still pending after Hide would be taken.
    h.Step();
    EXPECT_EQ(Graphics::BlitLog().size(), 0u);
    EXPECT_EQ(blur->RenderTexture(), nullptr);
    EXPECT_EQ(image->GetTexture(), nullptr);
}

TEST_F(BlurredBackgroundTest, AMainCameraThatCameAfterTheInitIsTheOneSnapshotted) {
    Engine::Destroy(camera->GetSceneObject());
    // Lets the destruction take effect, so that Init really finds no main camera.
    h.Step();
    blur->Init();  // no camera yet, as in a racing scene before its track has arrived
    Engine::SceneObject* eye = Engine::SceneObject::Create("Track Camera");
    eye->SetTag(Engine::Camera::MainCameraTag);
    auto* trackCamera = eye->AddComponent<Engine::Camera>();
    // Gives the new camera an ordinary frame before its renders are counted.
    h.Step();
    const int renders = trackCamera->RenderCount();
    blur->Show();
    h.Step();
    // Two renders prove that the camera is looked up after Init; a lookup made only in Init would
    // have found none, and the count would rise by just one.
    EXPECT_EQ(trackCamera->RenderCount(), renders + 2) << "the frame's own render and the snapshot's";
}

}  // namespace
