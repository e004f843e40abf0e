#include "engine/platform/web/WebPlatform.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlDrawer.h"
#include "engine/platform/sdl2/MixerAudioDevice.h"
#include "engine/render/SpriteCache.h"
#include "engine/store/PreferenceStore.h"

#include <SDL.h>
#include <array>
#include <emscripten.h>
#include <string>

namespace engine {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// The page's own script (page.js) keeps the saves in the browser's storage and opens other pages.
// NOLINTBEGIN: emscripten's JavaScript glue
EM_JS(void, SyncSavesToBrowser, (), {
    if (Module.tiaraSyncSaves) Module.tiaraSyncSaves();
});
// What the page (and a test driving it) can see of the game: the scene on show, as the canvas's
// data-scene, and when the first frame was drawn (ms since the page began to load).
EM_JS(void, TellPageScene, (const char* name), { Module.canvas.dataset.scene = UTF8ToString(name); });
EM_JS(void, TellPageFirstFrame, (double ms), { Module.tiaraFirstFrameMs = ms; });
EM_JS(void, OpenInNewTab, (const char* url), {
    // No opener: the page outside the game gets no handle back to it.
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
// NOLINTEND

Key KeyOf(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE: // the browser's back key
    case SDLK_AC_BACK:
        return Key::Back;
    case SDLK_RETURN:
        return Key::Enter;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    default:
        return Key::Unknown;
    }
}

class WebPlatform final : public SdlDrawingPlatform {
public:
    explicit WebPlatform(const PlatformConfig& cfg) : SdlDrawingPlatform(cfg) {
        // The browser's file system lives in memory: a disk cache of pictures would only hold them
        // twice.
        SpriteCache::Get().SetDiskFolder({});
    }

    bool Start() {
        if (!SdlDrawer::StartLibraries(kSubsystems)) return false;
        started = true;
        // The page sizes the canvas (16:9, as large as the page allows); the window follows it, in
        // device pixels.
        window =
            SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                             config.width, config.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            Log::Error(std::string("The canvas could not be used: ") + SDL_GetError());
            return false;
        }
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) {
            Log::Warning(std::string("No WebGL (") + SDL_GetError() +
                         "); drawing with the software renderer");
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer) {
            Log::Error(std::string("No renderer could be made: ") + SDL_GetError());
            return false;
        }
        drawer = std::make_unique<SdlDrawer>(renderer, SdlDrawer::Output::Window);
        fingers.fill(-1);
        return true;
    }

    ~WebPlatform() override {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (started) SdlDrawer::StopLibraries(kSubsystems);
    }

    bool IsHeadless() const override { return false; }

    bool SaveScreenshot(const std::string& path) override {
        SDL_Surface* s = Grab();
        const bool ok = SdlDrawer::SavePng(s, path);
        if (s) SDL_FreeSurface(s);
        return ok;
    }
    bool ReadPixels(Bitmap& out) override {
        SDL_Surface* s = Grab();
        const bool ok = SdlDrawer::CopySurface(s, out);
        if (s) SDL_FreeSurface(s);
        return ok;
    }

    /// The browser's audio starts suspended and wakes on the first tap (SDL resumes it then).
    std::unique_ptr<AudioDevice> OpenAudioDevice() override { return std::make_unique<MixerAudioDevice>(); }
    void LaunchUrl(const std::string& url) override {
        // Right after the tap on the grown-up check's answer, while the browser still counts the
        // page as just used, so it opens the tab instead of blocking a pop-up.
        OpenInNewTab(url.c_str());
    }

    void Draw() override {
        SdlDrawingPlatform::Draw();
        if (firstFrameDrawn || Presenter().FramesDrawn() == 0) return;
        firstFrameDrawn = true;
        const double ms = emscripten_get_now(); // performance.now(): from the start of the page's load
        TellPageFirstFrame(ms);
        Log::Info("First frame drawn " + std::to_string(static_cast<long>(ms)) +
                  " ms after the page began to load");
    }

    void EndFrame() override {
        SdlDrawingPlatform::EndFrame();
        if (Engine::Exists() && Engine::Get().ActiveScene().Name() != sceneShown) {
            sceneShown = Engine::Get().ActiveScene().Name();
            TellPageScene(sceneShown.c_str());
        }
        // The store flushes after this (its AfterFrame); what was pending now is on file then.
        savePending = HasPrefs() && Prefs().HasPendingChanges();
    }
    void AfterFrame() override {
        if (savePending && !Prefs().HasPendingChanges()) SyncSavesToBrowser();
        savePending = false;
    }
    // The store flushes on pause and quit before the platform hears of them (it was added first).
    void ApplicationPaused(bool paused) override {
        if (paused) SyncSavesToBrowser();
    }
    void ApplicationQuitting() override { SyncSavesToBrowser(); }

protected:
    void PumpEvents() override {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            Handle(e);
    }
    void OutputSize(int& w, int& h) const override {
        if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
            w = config.width;
            h = config.height;
        }
    }

private:
    /// Draws the current tree again and reads it back before showing it: WebGL keeps no drawn
    /// buffer after it is shown.
    SDL_Surface* Grab() {
        DrawList list;
        Presenter().Renderer().Build(list);
        drawer->Execute(list);
        int w = 0, h = 0;
        OutputSize(w, h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s &&
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
            Log::Error(std::string("The canvas could not be read: ") + SDL_GetError());
            SDL_FreeSurface(s);
            s = nullptr;
        }
        SDL_RenderPresent(renderer);
        return s;
    }

    /// Mouse positions come in CSS pixels; the output is in device pixels.
    Vec2 ToPixels(float x, float y) const {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        OutputSize(pw, ph);
        const float sx = ww > 0 ? static_cast<float>(pw) / ww : 1,
                    sy = wh > 0 ? static_cast<float>(ph) / wh : 1;
        return {x * sx, y * sy};
    }

    int FingerSlot(SDL_FingerID id, bool claim) {
        for (int i = 0; i < static_cast<int>(fingers.size()); ++i)
            if (fingers[i] == id) return i + 1;
        if (!claim) return -1;
        for (int i = 0; i < static_cast<int>(fingers.size()); ++i)
            if (fingers[i] == -1) {
                fingers[i] = id;
                return i + 1;
            }
        return -1;
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_WINDOWEVENT:
            // Hidden and shown pages are the page script's business (they cannot wait for a frame:
            // a hidden page gets none); a resized or exposed canvas is drawn again.
            Presenter().ForceRedraw();
            break;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            const Key k = KeyOf(e.key.keysym.sym);
            if (k != Key::Unknown) Input::InjectKeyDown(k);
            break;
        }
        case SDL_KEYUP: {
            const Key k = KeyOf(e.key.keysym.sym);
            if (k != Key::Unknown) Input::InjectKeyUp(k);
            break;
        }
        // A touch also arrives as a mouse event made from it; that one is dropped, the finger speaks.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::InjectPointerDown(
                    ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::InjectPointerUp(
                    ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::InjectPointerMove(
                    ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 of the canvas.
            int pw = 0, ph = 0;
            OutputSize(pw, ph);
            const Vec2 p{e.tfinger.x * pw, e.tfinger.y * ph};
            const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            if (e.type == SDL_FINGERDOWN)
                Input::InjectPointerDown(p, slot);
            else if (e.type == SDL_FINGERMOTION)
                Input::InjectPointerMove(p, slot);
            else {
                Input::InjectPointerUp(p, slot);
                fingers[slot - 1] = -1;
            }
            break;
        }
        default:
            break;
        }
    }

    bool started = false;
    bool savePending = false;
    bool firstFrameDrawn = false;
    std::string sceneShown;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::array<SDL_FingerID, Input::kMaxPointers - 1> fingers{};
};

} // namespace

std::unique_ptr<Platform> MakeWebPlatform(const PlatformConfig& config) {
    auto p = std::make_unique<WebPlatform>(config);
    if (!p->Start()) return nullptr;
    return p;
}

} // namespace engine

// Called by the page script (page.js) as they happen, not at the next frame: a hidden page gets no
// more frames, and a closing one none at all.
extern "C" {

/// The page was hidden (another tab, the phone's home screen) or shown again.
EMSCRIPTEN_KEEPALIVE void tiara_page_hidden(int hidden) {
    if (!engine::Engine::Exists()) return;
    if (hidden)
        engine::Engine::Get().Pause();
    else
        engine::Engine::Get().Resume();
}

/// The page is going away: the game quits as it does when its window closes.
EMSCRIPTEN_KEEPALIVE void tiara_page_closing() {
    if (engine::Engine::Exists()) engine::Engine::Get().Quit();
}

} // extern "C"
