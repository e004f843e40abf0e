#pragma once
// The platform contract: one EngineSystem that owns the output (a window, or an off-screen surface
// when headless), turns platform events into input (step 1 of the frame), routes input (step 3),
// and draws the UI tree (step 7, skipped when nothing changed since the last frame drawn).
//
//   engine::Engine engine;
//   auto platform = engine::CreatePlatform({.headless = true});   // adds itself to the engine
//   engine.Frame(1 / 60.0f);
//   platform->SaveScreenshot("shot.png");
//
// Backends: sdl2/ (a resizable, high-DPI window; F11 or the fullscreen setting toggles full screen;
// the screen saver stays off; minimise, focus loss and the mobile background events pause the
// engine) and headless/ (SDL's dummy drivers, the software renderer drawing into a surface, no vsync;
// used by tests and play scripts). Only files under engine/platform/ include SDL.

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/UiRenderer.h"

namespace engine {

class AudioDevice;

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
    /// Writes what was last drawn to a PNG file; false (and a log line) when it cannot.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    /// Reads what was last drawn into `out` (0xAARRGGBB pixels).
    virtual bool ReadPixels(Bitmap& out) = 0;
    virtual void SetFullscreen(bool on) { (void)on; }
    virtual bool IsFullscreen() const { return false; }

    /// The sound device that goes with this output: the sound card for a window, a device on the
    /// engine's clock when headless (see engine/audio/AudioDevice.h).
    virtual std::unique_ptr<AudioDevice> OpenAudioDevice() = 0;

    /// Hands a web address to the system's opener, as it is (never through a shell). Which
    /// addresses may open, and the grown-up check before, are the caller's (engine::UrlGate).
    /// Headless runs open nothing.
    virtual void LaunchUrl(const std::string& url) = 0;

    /// Draws the next frame even when the draw list has not changed.
    void ForceRedraw() { forceRedraw = true; }
    /// Whether the last Draw executed the list (false when it was the same as the frame before).
    bool LastFrameDrawn() const { return lastFrameDrawn; }
    std::uint64_t FramesDrawn() const { return framesDrawn; }
    /// Frames of those that redrew only the part that changed.
    std::uint64_t PartialFramesDrawn() const { return partialFramesDrawn; }
    const DrawList& LastDrawList() const { return previous; }
    UiRenderer& Renderer() { return renderer; }

    void PollEvents() override;
    void DispatchInput() override;
    void Draw() override;
    void EndFrame() override;

protected:
    explicit Platform(const PlatformConfig& config);
    /// Pumps the backend's events into Input (step 1).
    virtual void PumpEvents() = 0;
    /// The current output size in pixels.
    virtual void OutputSize(int& width, int& height) const = 0;
    /// Executes the list and shows it.
    virtual void Execute(const DrawList& list) = 0;
    /// Redraws only `region`; for outputs that keep the last frame (the default redraws it all).
    virtual void ExecuteRegion(const DrawList& list, const IntRect& region) {
        (void)region;
        Execute(list);
    }
    /// Drops textures unused for a while, or (onlyLastFrame) all but those the last frame drew.
    virtual void SweepTextures(bool onlyLastFrame) { (void)onlyLastFrame; }
    /// Drops the textures of pictures the list does not draw.
    virtual void KeepOnlyPicturesOf(const DrawList& list) { (void)list; }

    PlatformConfig config;

private:
    void WatchScenes();

    UiRenderer renderer;
    DrawList current;
    DrawList previous;
    bool forceRedraw = true;
    bool lastFrameDrawn = false;
    std::uint64_t framesDrawn = 0;
    std::uint64_t partialFramesDrawn = 0;
    std::uint64_t frameCounter = 0;
    const void* lastScene = nullptr;
    bool sceneChanged = false;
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
