/*
 * Opens real windows, renders the UI through the engine and judges it by the pixels read back. The
 * parameterised suite draws a small test canvas at two window sizes and also feeds mouse events
 * through SDL's queue, so input takes the path from the window to the widgets. Two further tests
 * cover a canvas standing in the 3D scene and a raw image showing a camera's render texture. Where
 * no window can be opened the tests are skipped, not failed. UI rectangles count y from the
 * bottom, while the frame and SDL count from the top, so At() and Push() flip it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "engine/Rendering/RenderTexture.h"
#include "engine/Rendering/Window.h"
#include "engine/Testing/FrameGrab.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "tests/engine/UI/UITestSupport.h"

namespace {

using Engine::Color;
using Engine::Rect;
using Engine::Testing::FrameGrab;
using Engine::Vector2;

constexpr Color PanelColour{0.16f, 0.32f, 0.62f, 1};

// The test canvas: a panel, a button with a label and a slider at one half.
struct TestCanvas {
    // The initialisers run in the order of declaration: the panel needs the canvas, and both
    // widgets need the panel.
    Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("Canvas");
    Engine::Image* panel = Engine::DefaultControls::CreatePanel("Panel", canvas->GetTransform(), PanelColour);
    Engine::Button* button = Engine::DefaultControls::CreateButton("Play", panel->GetTransform(), "PLAY");
    Engine::Slider* slider = Engine::DefaultControls::CreateSlider("Volume", panel->GetTransform());
    int clicks = 0;

    TestCanvas() {
        panel->GetRectTransform()->SetSizeDelta({1200, 700});
        button->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 120});
        slider->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, -150});
        slider->SetValue(0.5f);
        // The listener holds the address of this object, so a copy's button would go on counting
        // in the original.
        button->onClick.AddListener([this] { ++clicks; });
    }
};

class UIWindowTest : public ::testing::TestWithParam<Vector2> {
protected:
    // The parameter is the window size in pixels. A skip here keeps the test body from running,
    // but GoogleTest still calls TearDown().
    void SetUp() override {
        std::string error;
        if (!FrameGrab::OpenTestWindow(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y), error))
            GTEST_SKIP() << "no window: " << error;
    }
    // Runs before the members are destroyed, so the window closes while the harness still exists.
    void TearDown() override { Engine::Window::Close(); }

    // A pixel of the frame at a screen point (pixels from the bottom-left corner).
    FrameGrab::Rgb At(Vector2 p) const { return _frame.At(static_cast<int>(p.x), _frame.Height() - 1 - static_cast<int>(p.y)); }
    // ASSERT_TRUE returns from the function it stands in without a value, so this helper has to
    // return void.
    void Grab() { ASSERT_TRUE(_frame.Grab()); }
    // On these canvases world units are screen pixels, so the result can be handed straight to
    // At() and Push().
    static Rect ScreenRect(const Engine::Component& c) { return c.GetComponent<Engine::RectTransform>()->WorldRect(); }

    // SDL's own queue, drained by the window's pump at the next frame.
    static void Push(Uint32 type, Vector2 screen) {
        SDL_Event e{};
        // The window is found through the current GL context, so it must be open and current on
        // this thread.
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        // In a window 360 high, y 0 at the bottom becomes 359 and y 359 becomes 0.
        const int x = static_cast<int>(screen.x), y = h - 1 - static_cast<int>(screen.y);  // SDL counts from the top
        e.type = type;
        // SDL_Event is a union, so only the member that belongs to the type may be filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window);
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(window);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        // SDL copies the event into its queue, so the local variable may go out of scope.
        SDL_PushEvent(&e);
    }

    Engine::Testing::Harness _harness;
    FrameGrab _frame;
};

TEST_P(UIWindowTest, TheCanvasIsDrawnAtTheScreensScale) {
    TestCanvas ui;
    _harness.Step(2);
    Grab();
    // The size is part of the file name, which keeps the runs from overwriting each other's
    // picture, as in ui-test-canvas-640x360.png.
    const std::string size = std::to_string(_frame.Width()) + "x" + std::to_string(_frame.Height());
    const auto dir = std::filesystem::path(KORVANTA_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(_frame.Save(dir / ("ui-test-canvas-" + size + ".png"), error)) << error;

    const Rect panel = ScreenRect(*ui.panel);
    // 15% in from the left edge lies on the bare panel, clear of the button and the slider in the
    // middle.
    EXPECT_TRUE(At({panel.x + panel.width * 0.15f, panel.Center().y}).Near(PanelColour, 6)) << "the panel's colour beside its widgets";
    EXPECT_LT(At({panel.x * 0.5f, panel.Center().y}).Brightness(), 10) << "nothing drawn beside the panel";

    // The label's rectangle holds dark glyph pixels on the light button.
    const Rect label = ScreenRect(*ui.button->GetComponentInChildren<Engine::Text>());
    int dark = 0, light = 0;
    // The bounds leave out pixels only partly covered by the rectangle: from 100.6 to 120.3 the
    // rows 101 to 119 are read.
    for (int y = static_cast<int>(label.YMin()) + 1; y < static_cast<int>(label.YMax()); ++y)
        for (int x = static_cast<int>(label.XMin()) + 1; x < static_cast<int>(label.XMax()); ++x) {
            const int b = At({static_cast<float>(x), static_cast<float>(y)}).Brightness();
            // Brightness between the two limits counts as neither, which leaves out the blended
            // pixels at the glyphs' edges.
            if (b < 200) ++dark;
            if (b > 650) ++light;
        }
    EXPECT_GT(dark, 20) << "glyph pixels";
    EXPECT_GT(light, dark) << "more button than glyphs";

    // The slider's fill runs to its handle at one half; the track shows beyond.
    const Rect track = ScreenRect(*ui.slider);
    // With the handle at one half, 0.2 lies well inside the fill and 0.85 well beyond the handle.
    const FrameGrab::Rgb fill = At({track.x + track.width * 0.2f, track.Center().y});
    const FrameGrab::Rgb rest = At({track.x + track.width * 0.85f, track.Center().y});
    EXPECT_GT(fill.r, fill.b + 100) << "orange fill";
    EXPECT_LT(rest.Brightness(), 250) << "dark track";
    EXPECT_GT(At(ScreenRect(*ui.slider->handleRect.Get()).Center()).Brightness(), 700) << "white handle";
}

TEST_P(UIWindowTest, TheMouseClicksTheButtonAndDragsTheSlider) {
    TestCanvas ui;
    _harness.Step();
    const Vector2 button = ScreenRect(*ui.button).Center();
    // The pointer is moved to the button before the press; both events wait in the queue and are
    // handled by the same step.
    Push(SDL_MOUSEMOTION, button);
    Push(SDL_MOUSEBUTTONDOWN, button);
    _harness.Step();
    EXPECT_EQ(ui.clicks, 0) << "not before the release";
    Push(SDL_MOUSEBUTTONUP, button);
    _harness.Step();
    EXPECT_EQ(ui.clicks, 1);

    // The width of the handle's parent stands for the whole value range, so a share of it is also
    // a change in value.
    const Rect travel = ScreenRect(*ui.slider->handleRect->ParentRect());
    const Vector2 handle = ScreenRect(*ui.slider->handleRect.Get()).Center();
    Push(SDL_MOUSEMOTION, handle);
    Push(SDL_MOUSEBUTTONDOWN, handle);
    _harness.Step();
    for (int i = 1; i <= 4; ++i) {
        // Each target is measured from where the handle was first gripped, not from where it is
        // now. Four steps of 0.075 make 0.3, which takes the slider from 0.5 to 0.8.
        Push(SDL_MOUSEMOTION, handle + Vector2(travel.width * 0.075f * i, 0));
        _harness.Step();
    }
    Push(SDL_MOUSEBUTTONUP, handle + Vector2(travel.width * 0.3f, 0));
    _harness.Step();
    // Push() cuts positions to whole pixels, and one pixel is a larger share of the travel in the
    // small window, hence the wide tolerance.
    EXPECT_NEAR(ui.slider->Value(), 0.8f, 0.02f);
    EXPECT_EQ(ui.clicks, 1);
}

// Both sizes are 16:9, so the layout keeps its proportions and only the scale differs. The
// generator casts to int because a test name may not contain the dot that a float would bring.
INSTANTIATE_TEST_SUITE_P(Sizes, UIWindowTest, ::testing::Values(Vector2{640, 360}, Vector2{1920, 1080}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.x)) + "x" + std::to_string(static_cast<int>(info.param.y)); });

}  // namespace

namespace {

// A world canvas stands in the scene: in front of what is behind it, behind what is in front.
TEST(UIWorldCanvasWindow, IsDrawnInTheScenesPassWithTheDepthTest) {
    Engine::Testing::Harness harness;
    std::string error;
    if (!FrameGrab::OpenTestWindow(320, 180, error)) GTEST_SKIP() << "no window: " << error;
    // Makes a cube of 1 m in a single colour at the given place.
    auto box = [](const char* name, Engine::Vector3 at, Color colour) {
        Engine::SceneObject* o = Engine::Testing::Harness::CreateObject(name);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box({1, 1, 1}));
        o->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({std::make_shared<Engine::Material>(name, colour)});
    };
    Engine::SceneObject* eye = Engine::Testing::Harness::CreateObject("Camera");
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->backgroundColor = Color::black();
    box("Behind", {-1.5f, 0, 8}, Color(0, 0.8f, 0));   // covered by the sign
    box("InFront", {1.5f, 0, 3}, Color(0, 0, 0.8f));   // covers the sign
    Engine::SceneObject* sign = Engine::Testing::Harness::CreateObject("Sign");
    // Centred on x 0, the sign reaches from -3 to 3, so both sampled points at x -1.5 and 1.5 lie
    // on it.
    sign->AddComponent<Engine::RectTransform>()->SetSizeDelta({6, 2});  // metres
    sign->GetTransform()->SetPosition({0, 0, 5});
    sign->AddComponent<Engine::Canvas>()->renderMode = Engine::RenderMode::WorldSpace;
    Engine::Image* face = Engine::DefaultControls::CreateImage("Face", sign->GetTransform());
    Engine::DefaultControls::Stretch(*face->GetRectTransform());
    face->SetColor(Color(0.9f, 0.1f, 0.1f, 1));
    harness.Step(2);
    FrameGrab frame;
    ASSERT_TRUE(frame.Grab());
    const FrameGrab::Rgb overBehind = frame.AtWorld(*camera, {-1.5f, 0, 5});
    // The point is on the sign's own plane at z 5, with the blue box at z 3 in front of it. A
    // canvas simply painted over the finished scene would show red here.
    const FrameGrab::Rgb underFront = frame.AtWorld(*camera, {1.5f, 0, 5});
    // There is no fixture to close the window in this test; the colours have already been read out
    // as values.
    Engine::Window::Close();
    EXPECT_GT(overBehind.r, 150) << "the sign over the box behind it";
    EXPECT_LT(overBehind.g, 60);
    EXPECT_GT(underFront.b, underFront.r + 40) << "the box in front hides the sign";
    EXPECT_LT(underFront.r, 60);
}

}  // namespace

namespace {

// What a camera rendered into a texture shows on a raw image: the blurred background's way.
TEST(UIRawImageWindow, ShowsARenderTextureACameraDrewThisFrame) {
    Engine::Testing::Harness harness;
    std::string error;
    if (!FrameGrab::OpenTestWindow(320, 180, error)) GTEST_SKIP() << "no window: " << error;
    Engine::SceneObject* block = Engine::Testing::Harness::CreateObject("Block");
    block->GetTransform()->SetPosition({0, 0, 4});
    block->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box({1, 1, 1}));
    // Black with an emission colour: the block shows red although the test sets up no light.
    auto lamp = std::make_shared<Engine::Material>("Lamp", Color::black());
    lamp->emissionColor = Color(0.9f, 0.2f, 0.1f);
    block->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({lamp});
    auto* camera = Engine::Testing::Harness::CreateObject("Snapshot")->AddComponent<Engine::Camera>();
    camera->backgroundColor = Color(0.1f, 0.6f, 0.1f);
    // The only camera this test creates draws into the texture and not into the window, so the
    // block can reach the window only through the raw image.
    camera->targetTexture = std::make_shared<Engine::RenderTexture>(64, 64, 16);

    Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("Canvas");
    Engine::RectTransform* rect = Engine::DefaultControls::CreateRect("Background", canvas->GetTransform());
    Engine::DefaultControls::Stretch(*rect);
    // Camera and image are given the same texture, so the image shows what the camera draws
    // without any copying in the test.
    rect->GetSceneObject()->AddComponent<Engine::RawImage>()->SetTexture(camera->targetTexture);
    harness.Step(2);
    FrameGrab frame;
    ASSERT_TRUE(frame.Grab());
    Engine::Window::Close();
    // The square texture is stretched over a 320x180 window, which distorts shapes but leaves the
    // middle in the middle and the border at the border, so only those two places are compared.
    const FrameGrab::Rgb centre = frame.At(frame.Width() / 2, frame.Height() / 2), edge = frame.At(4, 4);
    EXPECT_GT(centre.r, 150) << "the block in the middle of the snapshot";
    EXPECT_GT(edge.g, edge.r + 60) << "the snapshot's background at its edge";
}

}  // namespace
