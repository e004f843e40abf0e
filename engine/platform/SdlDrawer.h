#pragma once
// Internal to the platform: the draw target of both backends. Executes a DrawList on an
// SDL_Renderer, keeps the textures of sprites, texts and mask composites, and drops those unused
// for a while. What to draw and when is the FramePresenter's business (engine/render/).
//
// Masks: SDL_Renderer has no stencil and the software renderer no custom blend modes, so a mask's
// subtree is drawn into a target texture, read back, multiplied by the mask picture's alpha on the
// CPU and kept as a texture until what lies under the mask changes.

#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawTarget.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SdlDrawer final : public DrawTarget {
public:
    enum class Output {
        Window,  ///< a window's renderer: each frame is shown (presented) and the buffer is then lost
        Surface, ///< a software renderer on a surface, which keeps the last frame
    };
    SdlDrawer(SDL_Renderer* renderer, Output output);
    ~SdlDrawer() override;
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    void Execute(const DrawList& list) override;
    bool KeepsLastFrame() const override { return output == Output::Surface; }
    void ExecuteRegion(const DrawList& list, const IntRect& region) override;
    void Show() override;
    void Sweep() override;
    /// After a scene change, the old scene's pictures are not coming back soon, and keeping them
    /// doubles the memory of a scene.
    void KeepOnlyLastFrame() override;
    /// Before a new scene's first frame, so the old scene's pictures and the new one's are not held
    /// at the same time (and, drawing on demand, instead of it: its texts and masks go too).
    void KeepOnlyPicturesOf(const DrawList& list) override;

    /// The decoder the sprite cache uses: SVG through nanosvg at exactly width x height, other
    /// pictures through SDL_image, stretched to that size.
    static bool Decode(const std::string& bytes, bool svg, int width, int height, Bitmap& out);
    /// Starts SDL subsystems and SDL_ttf (counted: every Start has its Stop); false with a log line.
    static bool StartLibraries(Uint32 sdlFlags);
    static void StopLibraries(Uint32 sdlFlags);
    /// Writes a surface of the output to PNG, opaque as a screen is; false with a log line.
    static bool SavePng(SDL_Surface* surface, const std::string& path);
    /// Copies a surface's pixels into `out` as 0xAARRGGBB.
    static bool CopySurface(SDL_Surface* surface, Bitmap& out);
    /// The font file texts are drawn with (Quicksand Bold, else DejaVu Sans Bold).
    static const std::string& FontPath();

    struct Counters {
        std::uint64_t maskComposites = 0, textRenders = 0, textureUploads = 0;
    };
    const Counters& GetCounters() const { return counters; }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    struct TextEntry {
        std::string text;
        int pixels = 0, wrap = 0, outlinePixels = 0;
        TextAlign align = TextAlign::Center;
        Texture fill, outline;
        std::uint64_t lastUsed = 0;
    };
    struct MaskEntry {
        std::uint64_t hash = 0;
        Texture composite;
        Texture target;
        std::vector<std::uint32_t> pixels;
    };

    void DrawRange(const DrawList& list, int begin, int end, Vec2 offset);
    int DrawMask(const DrawList& list, int index, Vec2 offset);
    void DrawSprite(const DrawCommand& cmd, Vec2 offset);
    void DrawRect(const DrawCommand& cmd, Vec2 offset);
    void DrawText(const DrawCommand& cmd, Vec2 offset);
    SDL_Texture* TextureFor(const Bitmap& bitmap);
    /// Whether a command lies outside the region being redrawn (it is then only marked as used).
    bool OutsideRegion(const DrawCommand& cmd) const;
    bool regionActive = false;
    IntRect region;
    TextEntry* TextFor(const DrawCommand& cmd);
    /// The font at a pixel size, drawing glyphs outlined by `outline` pixels (0: filled).
    TTF_Font* FontFor(int pixels, int outline);
    void DropOlderThan(std::uint64_t frames);
    /// Drops, with their SDL textures, the sprite textures, texts and masks each test finds gone.
    template <class TextureGone, class TextGone, class MaskGone>
    void DropWhere(TextureGone textureGone, TextGone textGone, MaskGone maskGone);

    SDL_Renderer* renderer;
    Output output;
    bool software = false; ///< SDL's software renderer: a texture's pixels can be written in place
    std::uint64_t frame = 0;
    std::unordered_map<std::uint64_t, Texture> textures;
    std::unordered_map<std::uint64_t, TextEntry> texts;
    std::unordered_map<std::uint64_t, MaskEntry> masks;
    std::unordered_map<std::int64_t, TTF_Font*> fonts; ///< by pixel size and outline
    std::vector<SDL_Vertex> vertices;
    Counters counters;
};

/// What the headless and the windowed backends share: both draw through an SdlDrawer.
class SdlDrawingPlatform : public Platform {
protected:
    explicit SdlDrawingPlatform(const PlatformConfig& cfg) : Platform(cfg) {}
    DrawTarget& Target() override { return *drawer; }

    std::unique_ptr<SdlDrawer> drawer;
};

} // namespace engine
