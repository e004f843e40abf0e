#include "engine/platform/sdl2/WindowPlatform.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlDrawer.h"
#include "engine/platform/sdl2/MixerAudioDevice.h"

#include <SDL.h>
#include <array>

namespace engine {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

/// Mobile systems may stop the process soon after these arrive, so they are handled as they come
/// (the engine pauses and the store flushes there), not at the next poll.
int SDLCALL AppEventFilter(void*, SDL_Event* e) {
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

Key KeyOf(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Back;
    case SDLK_F11:
        return Key::F11;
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

class WindowPlatform final : public SdlDrawingPlatform {
public:
    explicit WindowPlatform(const PlatformConfig& cfg) : SdlDrawingPlatform(cfg) {}

    bool Start() {
        if (!SdlDrawer::StartLibraries(kSubsystems)) return false;
        started = true;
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
        fingers.fill(-1);
        return true;
    }

    ~WindowPlatform() override {
        if (started) SDL_SetEventFilter(nullptr, nullptr);
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (started) {
            SDL_EnableScreenSaver();
            SdlDrawer::StopLibraries(kSubsystems);
        }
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

    void SetFullscreen(bool on) override {
        if (on == fullscreen) return;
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
    /// Draws the current tree again and reads it back before showing it: after a present the
    /// back buffer of an accelerated renderer holds nothing reliable.
    SDL_Surface* Grab() {
        DrawList list;
        Presenter().Renderer().Build(list);
        drawer->Execute(list);
        int w = 0, h = 0;
        OutputSize(w, h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s &&
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
            Log::Error(std::string("The screen could not be read: ") + SDL_GetError());
            SDL_FreeSurface(s);
            s = nullptr;
        }
        SDL_RenderPresent(renderer);
        return s;
    }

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
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            const Key k = KeyOf(e.key.keysym.sym);
            if (k == Key::F11) SetFullscreen(!fullscreen);
            if (k != Key::Unknown) Input::InjectKeyDown(k);
            break;
        }
        case SDL_KEYUP: {
            const Key k = KeyOf(e.key.keysym.sym);
            if (k != Key::Unknown) Input::InjectKeyUp(k);
            break;
        }
        // Touches also arrive as synthetic mouse events; those are dropped, fingers speak for themselves.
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
            // Finger coordinates are 0..1 of the window, not points.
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
    bool fullscreen = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::array<SDL_FingerID, Input::kMaxPointers - 1> fingers{};
};

} // namespace

std::unique_ptr<Platform> MakeWindowPlatform(const PlatformConfig& config) {
    auto p = std::make_unique<WindowPlatform>(config);
    if (!p->Start()) return nullptr;
    return p;
}

} // namespace engine
