#pragma once
// The platform contract: one EngineSystem that owns the output (a window, or an off-screen surface
// when headless) and the sound device, turns platform events into input (step 1 of the frame),
// routes input (step 3), draws (step 7, through its FramePresenter: skipped when nothing changed
// since the last frame drawn) and hands addresses to the system.
//
//   engine::Engine engine;
//   auto platform = engine::CreatePlatform({.headless = true});   // adds itself to the engine
//   engine::AudioSystem audio(engine, platform->OpenAudioDevice());
//   engine.Frame(1 / 60.0f);
//   platform->DrawForPixels();
//   platform->SaveScreenshot("shot.png");
//
// Backends: sdl2/ (a resizable, high-DPI window; F11 or the fullscreen setting toggles full screen;
// the screen saver stays off; minimise, focus loss and the mobile background events pause the
// engine) and headless/ (SDL's dummy drivers, the software renderer drawing into a surface, no vsync;
// used by tests and play scripts). Only files under engine/platform/ include SDL. What the platform
// does for the process without a window (user folders, file locks, memory) is in Os.h.

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/FramePresenter.h"

#include <memory>
#include <string>

namespace engine {

class AudioDevice;
class DrawTarget;

struct PlatformConfig {
    bool headless = false;
    /// Output size in pixels; 0 picks the default (1280 x 720).
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    /// Forces a window even when fullscreen is asked for (a desktop setting wins over a default).
    bool windowed = false;
    /// The window's title (the program's name).
    std::string title;
    /// The program's folder under the user's cache folder (Os::CacheFolder), where rasterised
    /// pictures are kept between runs, in "sprites". Empty: no disk cache, unless spriteCacheDir.
    std::string folderName;
    /// Where rasterised pictures are kept between runs, instead of the one under folderName.
    std::string spriteCacheDir;
};

class Platform : public EngineSystem {
public:
    ~Platform() override;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    virtual bool IsHeadless() const = 0;
    /// The output in pixels (what screen points refer to).
    Vec2 ScreenSize() const;
    /// Writes what was last drawn to a PNG file; false (and a log line) when it cannot. An output
    /// drawn on demand is drawn first (FramePresenter::BeforeReadingPixels).
    virtual bool SaveScreenshot(const std::string& path) = 0;
    /// Reads what was last drawn into `out` (0xAARRGGBB pixels); drawn first as SaveScreenshot.
    virtual bool ReadPixels(Bitmap& out) = 0;
    /// Draws the present state in full, every picture at its exact size, for a screenshot whose
    /// pixels do not depend on which frames before it were drawn.
    void DrawForPixels();
    virtual void SetFullscreen(bool on) { (void)on; }
    virtual bool IsFullscreen() const { return false; }

    /// The sound device that goes with this output: the sound card for a window, a device on the
    /// engine's clock when headless (see engine/audio/AudioDevice.h).
    virtual std::unique_ptr<AudioDevice> OpenAudioDevice() = 0;
    /// Hands a web address to the system's opener, as it is (never through a shell). Which
    /// addresses may open, and the grown-up check before, are the caller's (engine::UrlGate).
    /// Headless runs open nothing.
    virtual void LaunchUrl(const std::string& url) = 0;

    /// What each frame draws, and whether it drew.
    FramePresenter& Presenter() { return presenter; }

    void PollEvents() override;
    void DispatchInput() override;
    void Draw() override;
    void EndFrame() override;

protected:
    explicit Platform(PlatformConfig config);
    /// Pumps the backend's events into Input (step 1).
    virtual void PumpEvents() = 0;
    /// The current output size in pixels.
    virtual void OutputSize(int& width, int& height) const = 0;
    /// The output frames are drawn on.
    virtual DrawTarget& Target() = 0;

    PlatformConfig config;

private:
    FramePresenter presenter;
    bool addedToEngine = false;
};

/// Writes a picture in memory to a PNG file (contact sheets, test references); false and a log line
/// when it cannot.
bool SaveBitmapPng(const Bitmap& bitmap, const std::string& path);

/// Makes the headless or the windowed backend (nullptr, with a log line, when SDL cannot start).
/// When an Engine exists the platform adds itself to it as a system, and removes itself on
/// destruction.
std::unique_ptr<Platform> CreatePlatform(const PlatformConfig& config);

} // namespace engine
