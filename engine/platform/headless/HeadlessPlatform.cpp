/*
 * Runs the engine without a window by drawing into a plain memory surface. MakeHeadlessPlatform
 * constructs the object and then calls Start, which brings up SDL, the surface, a software
 * renderer on it and the drawer, in that order. Screenshots and pixel reads take the surface
 * directly, after the presenter has had its chance to draw. The destructor undoes Start in reverse
 * and copes with one that stopped halfway.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include "engine/core/Log.h"
#include "engine/platform/SdlDrawer.h"
#include "engine/platform/headless/HeadlessAudioDevice.h"

#include <SDL.h>

namespace engine {

namespace {

// Start and the destructor must pass the same set, so that what is started is also stopped.
constexpr Uint32 kSubsystems = SDL_INIT_EVENTS;

class HeadlessPlatform final : public SdlDrawingPlatform {
public:
    explicit HeadlessPlatform(const PlatformConfig& cfg) : SdlDrawingPlatform(cfg) {}

    bool Start() {
        // Nothing here may need a display or a sound card: tests and play scripts run anywhere.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        // Both hints have to be set before the libraries start, because SDL picks a driver when
        // the subsystem is initialised.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!SdlDrawer::StartLibraries(kSubsystems)) return false;
        // Set only once the libraries are up, so a failed start is not followed by a stop.
        started = true;
        surface =
            SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) {
            Log::Error(std::string("The headless renderer could not be made: ") + SDL_GetError());
            return false;
        }
        drawer = std::make_unique<SdlDrawer>(renderer, SdlDrawer::Output::Surface);
        return true;
    }

    // Order matters: the drawer uses the renderer, the renderer draws into the surface, and both
    // are SDL objects that must go before SDL stops.
    ~HeadlessPlatform() override {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (started) SdlDrawer::StopLibraries(kSubsystems);
    }

    bool IsHeadless() const override { return true; }
    // A run drawn on demand draws before its pixels are read.
    bool SaveScreenshot(const std::string& path) override {
        Presenter().BeforeReadingPixels(Target());
        return SdlDrawer::SavePng(surface, path);
    }
    bool ReadPixels(Bitmap& out) override {
        Presenter().BeforeReadingPixels(Target());
        return SdlDrawer::CopySurface(surface, out);
    }
    std::unique_ptr<AudioDevice> OpenAudioDevice() override {
        return std::make_unique<HeadlessAudioDevice>();
    }
    void LaunchUrl(const std::string&) override {}

protected:
    void PumpEvents() override {
        SDL_Event e;
        // Drains the whole queue but acts on a quit request alone, and then only if an engine
        // exists to receive it.
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT && Engine::Exists()) Engine::Get().Quit();
    }
    // The same size the surface was created with, so layout and pixels agree.
    void OutputSize(int& w, int& h) const override {
        w = config.width;
        h = config.height;
    }

private:
    bool started = false;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

} // namespace

std::unique_ptr<Platform> MakeHeadlessPlatform(const PlatformConfig& config) {
    auto p = std::make_unique<HeadlessPlatform>(config);
    // On failure the unique_ptr destroys the half-started platform, which releases whatever Start
    // had made.
    if (!p->Start()) return nullptr;
    return p;
}

} // namespace engine
