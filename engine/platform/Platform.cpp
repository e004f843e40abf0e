/*
 * Runs the frame steps the backends share, while the derived class supplies the events, the output
 * size and the draw target. PollEvents pumps events, fits the main camera to the output and opens
 * the presenter's frame; DispatchInput, Draw and EndFrame then hand over to Input and the
 * presenter. The constructor resets the shared Input and gives the shared SpriteCache its decoder
 * and folder, so the newest platform's settings apply.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Os.h"
#include "engine/platform/PngWriter.h"
#include "engine/platform/SdlDrawer.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl2/WindowPlatform.h"
#if defined(__EMSCRIPTEN__)
#include "engine/platform/web/WebPlatform.h"
#endif
#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"

#include <SDL.h>
#include <utility>

namespace engine {

namespace {

std::filesystem::path SpriteFolder(const PlatformConfig& config) {
    if (!config.spriteCacheDir.empty()) return config.spriteCacheDir;
    if (config.folderName.empty()) return {};
    const std::filesystem::path cache = Os::CacheFolder(config.folderName);
    return cache.empty() ? cache : cache / "sprites";
}

} // namespace

Platform::Platform(PlatformConfig cfg) : config(std::move(cfg)) {
    // One bad side replaces both: 800 x 0 becomes 1280 x 720, not 800 x 720.
    if (config.width <= 0 || config.height <= 0) {
        config.width = 1280;
        config.height = 720;
    }
    Input::Get().Reset();
    SpriteCache& sprites = SpriteCache::Get();
    sprites.SetDecoder(&SdlDrawer::Decode);
    sprites.SetDiskFolder(SpriteFolder(config));
    // Taken from config because OutputSize is pure virtual and the backend's part is not built
    // yet; PollEvents corrects it.
    Camera::Main().SetOutputSize(config.width, config.height);
    if (Engine::Exists()) {
        Engine::Get().AddSystem(this);
        addedToEngine = true;
    }
}

Platform::~Platform() {
    // The engine may have been destroyed first, so its existence is checked again.
    if (addedToEngine && Engine::Exists()) Engine::Get().RemoveSystem(this);
}

Vec2 Platform::ScreenSize() const {
    int w = 0, h = 0;
    OutputSize(w, h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Platform::PollEvents() {
    PumpEvents();
    int w = 0, h = 0;
    OutputSize(w, h);
    Camera& cam = Camera::Main();
    // Comparing sizes at each poll catches a change whatever caused it; the frame drawn at the old
    // size cannot stand.
    if (w != cam.OutputWidth() || h != cam.OutputHeight()) {
        cam.SetOutputSize(w, h);
        presenter.ForceRedraw();
    }
    presenter.BeginFrame(Engine::Exists() ? &Engine::Get().ActiveScene() : nullptr);
}

void Platform::DispatchInput() {
    Input::Get().Dispatch();
}

void Platform::Draw() {
    presenter.Draw(Target());
}

void Platform::DrawForPixels() {
    presenter.DrawForPixels(Target());
}

void Platform::EndFrame() {
    presenter.EndFrame(Target());
}

std::unique_ptr<Platform> CreatePlatform(const PlatformConfig& config) {
    if (config.headless) return MakeHeadlessPlatform(config);
#if defined(__EMSCRIPTEN__)
    return MakeWebPlatform(config); // a page's canvas is its window
#else
    return MakeWindowPlatform(config);
#endif
}

bool SaveBitmapPng(const Bitmap& bitmap, const std::string& path) {
    // WritePng is given no buffer length, so a picture with too few pixels must be stopped here.
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.pixels.size() < std::size_t(bitmap.width) * bitmap.height) {
        Log::Error("Cannot write " + path + ": the picture is empty");
        return false;
    }
    std::string error;
    if (!WritePng(bitmap.pixels.data(), bitmap.width, bitmap.height, static_cast<std::size_t>(bitmap.width),
                  path, error)) {
        Log::Error("Cannot write " + path + ": " + error);
        return false;
    }
    return true;
}

} // namespace engine
