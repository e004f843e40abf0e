#include "engine/platform/web/WebPlatform.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlWindowPlatform.h"
#include "engine/platform/sdl2/MixerAudioDevice.h"
#include "engine/render/SpriteCache.h"
#include "engine/store/PreferenceStore.h"

#include <SDL.h>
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

class WebPlatform final : public SdlWindowPlatform {
public:
    explicit WebPlatform(const PlatformConfig& cfg) : SdlWindowPlatform(cfg) {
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
        return true;
    }

    ~WebPlatform() override {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (started) SdlDrawer::StopLibraries(kSubsystems);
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
    void HandleOther(const SDL_Event& e) override {
        switch (e.type) {
        case SDL_WINDOWEVENT:
            // Hidden and shown pages are the page script's business (they cannot wait for a frame:
            // a hidden page gets none); a resized or exposed canvas is drawn again.
            Presenter().ForceRedraw();
            break;
        default:
            break;
        }
    }

private:
    bool started = false;
    bool savePending = false;
    bool firstFrameDrawn = false;
    std::string sceneShown;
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
