/*
 * Runs the game in an SDL2 window. MakeWindowPlatform builds the object and calls Start, which
 * brings up the libraries, window, renderer and drawer in that order; the destructor takes them
 * down in reverse, also after a Start that stopped halfway. While it runs, events become Pause,
 * Resume and Quit calls on the engine: app lifecycle events through a filter, window and quit
 * events through HandleOther. Those calls are guarded by Engine::Exists, so an event that arrives
 * while there is no engine leaves it alone.
 */
#include "engine/platform/sdl2/WindowPlatform.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlWindowPlatform.h"
#include "engine/platform/sdl2/MixerAudioDevice.h"

#include <SDL.h>

namespace engine {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

/// Mobile systems may stop the process soon after these arrive, so they are handled as they come
/// (the engine pauses and the store flushes there), not at the next poll.
int SDLCALL AppEventFilter(void*, SDL_Event* e) {
    // A result of 0 drops the event before it reaches SDL's queue, so HandleOther never sees
    // these; 1 lets every other event through to the normal poll.
    switch (e->type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        if (Engine::Exists()) Engine::Get().Pause();
        return 0;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        if (Engine::Exists()) Engine::Get().Resume();
        return 0;
    case SDL_APP_TERMINATING:
        if (Engine::Exists()) Engine::Get().Quit();
        return 0;
    case SDL_APP_LOWMEMORY:
        return 0;
    default:
        return 1;
    }
}

class WindowPlatform final : public SdlWindowPlatform {
public:
    explicit WindowPlatform(const PlatformConfig& cfg) : SdlWindowPlatform(cfg) {}

    // A failure returns at once and leaves whatever was already made in the members; the
    // destructor checks each of them, so a half-finished start is still cleaned up.
    bool Start() {
        if (!SdlDrawer::StartLibraries(kSubsystems)) return false;
        started = true;
        // The windowed setting wins when the config asks for both.
        fullscreen = config.fullscreen && !config.windowed;
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.width, config.height, flags);
        if (!window) {
            Log::Error(std::string("The window could not be made: ") + SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(window, 320, 180);
        renderer = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) {
            // SDL's error text is read here, before the second attempt can replace it.
            Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                         "); using the software one");
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer) {
            Log::Error(std::string("No renderer could be made: ") + SDL_GetError());
            return false;
        }
        drawer = std::make_unique<SdlDrawer>(renderer, SdlDrawer::Output::Window);
        // A child watching a slow animation should not see the screen go dark.
        SDL_DisableScreenSaver();
        SDL_SetEventFilter(AppEventFilter, nullptr);
        return true;
    }

    ~WindowPlatform() override {
        if (started) SDL_SetEventFilter(nullptr, nullptr);
        // The drawer was built on the renderer and the renderer on the window, so they go in that
        // order, before the libraries stop. The drawer is reset by hand because, as a base class
        // member, it would otherwise outlive this body and the renderer with it.
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        // StopLibraries is paired only with a StartLibraries that succeeded.
        if (started) {
            SDL_EnableScreenSaver();
            SdlDrawer::StopLibraries(kSubsystems);
        }
    }

    void SetFullscreen(bool on) override {
        if (on == fullscreen) return;
        // SDL returns 0 on success. After a failure the flag keeps its old value, so the next F11
        // tries the same switch again.
        if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen = on;
        Presenter().ForceRedraw();
    }
    bool IsFullscreen() const override { return fullscreen; }

    std::unique_ptr<AudioDevice> OpenAudioDevice() override { return std::make_unique<MixerAudioDevice>(); }
    void LaunchUrl(const std::string& url) override {
        // SDL hands the address to the system's opener directly; no shell ever sees it.
        if (SDL_OpenURL(url.c_str()) != 0)
            Log::Error("The address " + url + " could not be opened: " + SDL_GetError());
    }

protected:
    void HandleOther(const SDL_Event& e) override {
        switch (e.type) {
        case SDL_QUIT:
            if (Engine::Exists()) Engine::Get().Quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (Engine::Exists()) Engine::Get().Pause();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (Engine::Exists()) Engine::Get().Resume();
                Presenter().ForceRedraw();
                break;
            default:
                Presenter().ForceRedraw();
                break; // exposed, resized, moved: show the frame again
            }
            break;
        default:
            break;
        }
    }
    Key KeyFor(SDL_Keycode k) const override {
        return k == SDLK_F11 ? Key::F11 : SdlWindowPlatform::KeyFor(k);
    }
    void KeyPressed(Key k) override {
        if (k == Key::F11) SetFullscreen(!fullscreen);
    }

private:
    bool started = false;
    bool fullscreen = false;
};

} // namespace

std::unique_ptr<Platform> MakeWindowPlatform(const PlatformConfig& config) {
    auto p = std::make_unique<WindowPlatform>(config);
    // Returning here destroys p, which undoes the partial start; the caller gets null.
    if (!p->Start()) return nullptr;
    return p;
}

} // namespace engine
