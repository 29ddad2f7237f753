/*
 * Opens one SDL window with an OpenGL 3.3 core context and ties it to the frame loop. Open
 * installs the rendering backend and adds three hooks: events are pumped at input, the backend
 * begins its frame before rendering, and the finished picture is shown at the end of the frame.
 * The hooks and the public calls share g_window, which is null while no window is open, and pass
 * the drawable size on through Screen. Close undoes this in an order that matters, as the hooks
 * and the backend need the window and context alive.
 */
#include "engine/Rendering/PngWriter.h"
#include "engine/Rendering/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/Core/Log.h"
#include "engine/Rendering/GL/GLBackend.h"
#include "engine/Rendering/RenderBackend.h"
#include "engine/Rendering/Screen.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Runtime/WindowEvents.h"

namespace Engine {

namespace {

// All that lives from one Open to the matching Close. The backend pointer is only borrowed, so it
// must not be deleted or used once another backend is installed.
struct OpenWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GL::GLBackend* backend = nullptr;  // owned by RenderBackend while installed
    WindowOptions options;
    int pumpHook = -1, beginHook = -1, presentHook = -1;
    bool keepFrames = false;
    std::vector<std::uint8_t> lastFrame;
    int lastWidth = 0, lastHeight = 0;
    std::chrono::steady_clock::time_point lastPresent = std::chrono::steady_clock::now();
};

// The hooks use this without checking it, so it must be set whenever they are registered.
std::unique_ptr<OpenWindow> g_window;

void UpdateScreenSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(g_window->window, &w, &h);
    Screen::SetSize(w, h);
}

bool IsFullScreenToggle(const SDL_KeyboardEvent& key) {
    // Holding the key down sends repeats, which would flip the mode over and over.
    if (key.repeat) return false;
    if (key.keysym.sym == SDLK_F11) return true;
    const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
    return enter && (key.keysym.mod & KMOD_ALT);
}

void PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
                    UpdateScreenSize();
                break;
            case SDL_KEYDOWN:
                if (IsFullScreenToggle(event.key)) Window::SetFullScreen(!Window::IsFullScreen());
                break;
            default: break;
        }
        // Runs for every event, including those handled above, so listeners also see quit, resize
        // and the full-screen keys.
        WindowEvents::Dispatch(event);
    }
}

// The size is read again each frame, so Screen and the backend work from the same numbers even if
// no resize event arrived.
void BeginFrame() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(g_window->window, &w, &h);
    Screen::SetSize(w, h);
    g_window->backend->BeginFrame(w, h);
}

void KeepFrame() {
    OpenWindow& win = *g_window;
    const int w = Screen::Width(), h = Screen::Height();
    std::vector<std::uint8_t> bottomUp(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Reads the frame just drawn, which is still in the back buffer. It must happen before the
    // swap, after which that buffer's contents are undefined.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    win.lastFrame.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(w) * 4;
    // OpenGL returns rows from the bottom up, and the kept frame is top row first. With h = 3, row
    // 0 is copied from row 2, row 1 from itself and row 2 from row 0.
    for (int y = 0; y < h; ++y) std::memcpy(&win.lastFrame[y * row], &bottomUp[(h - 1 - y) * row], row);
    win.lastWidth = w;
    win.lastHeight = h;
}

void PaceFrame() {
    OpenWindow& win = *g_window;
    const int fps = Application::TargetFrameRate();
    // A target of 0 or less means no waiting, and also keeps the division below from seeing 0.
    if (win.options.paceFrames && fps > 0) {
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / fps));
        // At 60 frames per second the period is about 16.7 ms: if 10 ms have passed since the last
        // present, this sleeps for the remaining 6.7 ms or so.
        const auto due = win.lastPresent + period;
        if (std::chrono::steady_clock::now() < due) std::this_thread::sleep_until(due);
    }
    // Taken after the sleep, so time lost to a slow frame is not made up by shortening the next
    // ones.
    win.lastPresent = std::chrono::steady_clock::now();
}

// The order is fixed: the backend completes the picture, it is copied if wanted, then swapped.
// Pacing comes last, so the wait does not hold back a finished frame.
void Present() {
    g_window->backend->FinishFrame();
    if (g_window->keepFrames) KeepFrame();
    SDL_GL_SwapWindow(g_window->window);
    PaceFrame();
}

// Undoes a half-finished Open. The context goes before its window, and g_window is reset so the
// next Open is not refused as already open. Callers build the message first, so SDL's error text
// is read before the clean-up calls can change it.
void Fail(std::string& error, const std::string& what) {
    error = what;
    if (g_window) {
        if (g_window->context) SDL_GL_DeleteContext(g_window->context);
        if (g_window->window) SDL_DestroyWindow(g_window->window);
        g_window.reset();
    }
}

// Started once and kept; a failed start is tried again by the next Open.
bool VideoReady(std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        // Held for the process, so closing the last window does not unload the OpenGL driver.
        SDL_GL_LoadLibrary(nullptr);
        return true;
    }
    error = std::string("no display to open a window on (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

}  // namespace

// On failure returns false with the reason in error. The hooks are added last, so a failed start
// never leaves one behind to run without a window.
bool Window::Open(const WindowOptions& options, std::string& error) {
    if (g_window) {
        error = "the window is already open";
        return false;
    }
    if (!VideoReady(error)) return false;
    // Without a display SDL falls back to drawing off screen: fine for hidden test windows, but a
    // window nobody can see is no window unless the user asked for that driver.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Setting SDL_VIDEODRIVER counts as asking for the driver, so the check is then skipped;
    // hidden windows skip it as well.
    if (!options.hidden && (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "no display to open a window on (set DISPLAY, or use --headless)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);  // nothing of OpenGL is loaded yet; a later Open starts afresh
        return false;
    }
    g_window = std::make_unique<OpenWindow>();
    g_window->options = options;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    // A width or height of 0 or less takes the default, each on its own: 0 x 600 opens as 1280 x
    // 600.
    const int w = options.width > 0 ? options.width : 1280, h = options.height > 0 ? options.height : 720;
    g_window->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!g_window->window) {
        Fail(error, std::string("cannot open a window (") + SDL_GetError() + ")");
        return false;
    }
    g_window->context = SDL_GL_CreateContext(g_window->window);
    if (!g_window->context) {
        Fail(error, std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")");
        return false;
    }
    // The backend builds its shaders next, and OpenGL calls need a current context.
    SDL_GL_MakeCurrent(g_window->window, g_window->context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    std::string shaderError;
    std::unique_ptr<GL::GLBackend> backend = GL::GLBackend::Create(shaderError);
    if (!backend) {
        Fail(error, "OpenGL shaders do not build: " + shaderError);
        return false;
    }
    // The plain pointer is taken before the move empties the unique_ptr; from then on
    // RenderBackend owns the object.
    g_window->backend = backend.get();
    RenderBackend::Install(std::move(backend));
    // The drawable area can hold more pixels than the size asked for on high-density displays, so
    // Screen gets the measured size, not w and h.
    UpdateScreenSize();
    Log::Info(std::string("Window (") + SDL_GetCurrentVideoDriver() + ") " + std::to_string(Screen::Width()) + "x" + std::to_string(Screen::Height()) + ", OpenGL " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " + std::to_string(g_window->backend->Samples()) +
              " samples per pixel");

    g_window->pumpHook = FrameLoop::AddHook(FrameStage::Input, 0, PumpEvents, "Window events");
    g_window->beginHook = FrameLoop::AddHook(FrameStage::PreRender, -1000, BeginFrame, "Window frame begins");
    g_window->presentHook = FrameLoop::AddHook(FrameStage::EndOfFrame, 1000, Present, "Window presents");
    return true;
}

void Window::Close() {
    if (!g_window) return;
    // The hooks go first because they reach through g_window, which is about to be torn down.
    FrameLoop::RemoveHook(g_window->pumpHook);
    FrameLoop::RemoveHook(g_window->beginHook);
    FrameLoop::RemoveHook(g_window->presentHook);
    // The backend frees its GPU objects while the context is still current.
    RenderBackend::Install(nullptr);
    SDL_GL_DeleteContext(g_window->context);
    SDL_DestroyWindow(g_window->window);
    g_window.reset();
    // The video subsystem stays up until the process ends: shutting it down unloads the OpenGL
    // driver, and reopening a window (tests do, many times) would load it all again.
    Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
    Screen::SetFullScreenFlag(false);
}

bool Window::IsOpen() { return g_window != nullptr; }

void Window::SetFullScreen(bool fullScreen) {
    if (!g_window) return;
    // The desktop variant covers the screen at its current resolution without changing the display
    // mode; 0 returns to a normal window.
    if (SDL_SetWindowFullscreen(g_window->window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Full screen could not be switched: ") + SDL_GetError());
        return;
    }
    // Set only after SDL has accepted the switch, so after a failure IsFullScreen still reports
    // the old mode.
    Screen::SetFullScreenFlag(fullScreen);
    UpdateScreenSize();
}

bool Window::IsFullScreen() { return g_window && Screen::FullScreen(); }

void Window::SetKeepFrames(bool keep) {
    // Takes effect from the next Present. Without a window the request is dropped, and a newly
    // opened window starts with it off.
    if (g_window) g_window->keepFrames = keep;
}

bool Window::LastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    // Empty until a frame has been presented with keeping switched on. Close discards the copy
    // along with the window.
    if (!g_window || g_window->lastFrame.empty()) return false;
    rgba = g_window->lastFrame;
    width = g_window->lastWidth;
    height = g_window->lastHeight;
    return true;
}

bool Window::SaveLastFrame(const std::filesystem::path& file, std::string& error) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    // Works on its own copy of the kept pixels, already top row first and 4 bytes each. A failure
    // in WritePng is passed on through its result and error.
    if (!LastFrame(rgba, w, h)) {
        error = "no frame has been drawn";
        return false;
    }
    return WritePng(file, w, h, rgba, error);
}

// This and the two counters below answer 0 while no window is open, so callers need not check
// first.
int Window::Samples() { return g_window ? g_window->backend->Samples() : 0; }

int Window::DrawCallsLastFrame() { return g_window ? g_window->backend->DrawCallsLastFrame() : 0; }
int Window::MeshUploadsLastFrame() { return g_window ? g_window->backend->MeshUploadsLastFrame() : 0; }

}  // namespace Engine
