/*
 * Plays a DrawList through an SDL_Renderer and keeps what it makes for later frames: picture
 * textures, rendered texts and masked groups flattened into one texture. Execute and ExecuteRegion
 * advance the frame number, set the clip and pass the commands to DrawRange, which calls a method
 * by kind; DrawMask calls back into DrawRange for a mask's contents. Cache entries are stamped
 * with the frame number, by which Sweep and KeepOnlyLastFrame choose what to drop. The drawer must
 * be destroyed before its renderer and before SDL_ttf is stopped, since it frees textures and
 * fonts.
 */
#include "engine/platform/SdlDrawer.h"

#include "engine/core/Log.h"
#include "engine/platform/PngWriter.h"
#include "engine/render/SpriteCache.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <unordered_set>

namespace engine {

namespace {

// Counted in Execute and ExecuteRegion calls, not in time, so a texture does not age while nothing
// is drawn. At 60 drawn frames a second, 180 is three seconds.
constexpr std::uint64_t kKeepFrames = 180; // textures unused this long are dropped
constexpr std::size_t kMaxFonts = 32;      // sizes, and sizes with an outline

SDL_Color ToSdl(Rgba8 c) {
    return {c.r, c.g, c.b, c.a};
}

/// The point at (u, v) of a rectangle given by its screen corners (u right, v down, 0..1).
Vec2 At(const DrawCommand& cmd, float u, float v) {
    // Corners run lower left, upper left, upper right, lower right. Three are enough for a
    // parallelogram: (1, 1) gives ur + ll - ul, the lower right one.
    const Vec2 ul = cmd.corners[1], ur = cmd.corners[2], ll = cmd.corners[0];
    return ul + (ur - ul) * u + (ll - ul) * v;
}

SDL_Vertex Vertex(Vec2 p, Vec2 offset, Rgba8 c, float u, float v) {
    SDL_Vertex vx;
    vx.position = {p.x + offset.x, p.y + offset.y};
    vx.color = ToSdl(c);
    vx.tex_coord = {u, v};
    return vx;
}

/// Where the fill sweep of `degrees` clockwise from the top meets the unit square (u, v).
Vec2 SquarePoint(float degrees) {
    // The direction is scaled until its longer component is 0.5, which puts the point on the
    // square's edge. At 45 degrees both are about 0.707 long, t is 0.707 and the result is (1, 0),
    // the upper right corner; at 90 degrees it is (1, 0.5).
    const float rad = degrees * 3.14159265358979f / 180.0f;
    const float dx = std::sin(rad), dy = -std::cos(rad);
    const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * t, 0.5f + dy * t};
}

/// Rewrites the <svg> tag so nanosvg fills exactly width x height (non-uniform scale, as an Image
/// stretches its picture to its rectangle).
std::string StretchedSvg(const std::string& bytes, int width, int height) {
    // Works on the text of the opening tag alone and copies the rest unchanged. Without a complete
    // tag the bytes come back as they were.
    const std::size_t start = bytes.find("<svg");
    if (start == std::string::npos) return bytes;
    const std::size_t end = bytes.find('>', start);
    if (end == std::string::npos) return bytes;
    std::string tag = bytes.substr(start, end - start);
    // Takes an attribute out of the tag and returns its value, or an empty string when it is not
    // there. Removal matters as much as the value: the sizes are appended again below, and a tag
    // must not hold the same attribute twice.
    auto grab = [&tag](const std::string& name) -> std::string {
        for (std::size_t pos = 0; (pos = tag.find(name, pos)) != std::string::npos; pos += name.size()) {
            // A name counts only after white space, so the search for "width" passes over
            // "stroke-width". The tests below, for the equals sign and the quote, likewise move on
            // to the next match.
            if (pos == 0 || !std::isspace(static_cast<unsigned char>(tag[pos - 1]))) continue;
            std::size_t p = pos + name.size();
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p])))
                ++p;
            if (p >= tag.size() || tag[p] != '=') continue;
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p])))
                ++p;
            if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
            const std::size_t close = tag.find(tag[p], p + 1);
            if (close == std::string::npos) continue;
            std::string value = tag.substr(p + 1, close - p - 1);
            // The white space before the name goes too, hence pos - 1, which is valid because pos
            // is not 0 here.
            tag.erase(pos - 1, close + 1 - (pos - 1));
            return value;
        }
        return {};
    };
    const std::string w = grab("width"), h = grab("height");
    grab("preserveAspectRatio");
    std::string viewBox = grab("viewBox");
    // The new width and height would lose the drawing's own coordinate range, so a missing viewBox
    // is made from the old size: width 100 and height 50 give "0 0 100.000000 50.000000". Without
    // two positive numbers none is added.
    if (viewBox.empty()) {
        const float fw = std::strtof(w.c_str(), nullptr), fh = std::strtof(h.c_str(), nullptr);
        if (fw > 0 && fh > 0) viewBox = "0 0 " + std::to_string(fw) + " " + std::to_string(fh);
    }
    // "none" lets the two axes scale by different factors; otherwise the picture would keep its
    // proportions and leave part of the rectangle empty.
    tag += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" preserveAspectRatio=\"none\"";
    if (!viewBox.empty()) tag += " viewBox=\"" + viewBox + "\"";
    return bytes.substr(0, start) + tag + bytes.substr(end);
}

// Takes ownership of the surface and frees it on success and on failure, so callers can pass a
// decoder's result straight in. A null surface, meaning a failed decode, gives false.
bool CopyOut(SDL_Surface* s, int width, int height, Bitmap& out) {
    if (!s) return false;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32 && s->w == width && s->h == height) {
        // nanosvg's own byte order: one swizzling pass instead of a conversion and a copy.
        out.width = width;
        out.height = height;
        out.pixels.resize(static_cast<std::size_t>(width) * height);
        SDL_LockSurface(s);
        for (int y = 0; y < height; ++y) {
            const auto* src = reinterpret_cast<const std::uint8_t*>(static_cast<const char*>(s->pixels) +
                                                                    static_cast<std::size_t>(y) * s->pitch);
            std::uint32_t* dst = out.pixels.data() + static_cast<std::size_t>(y) * width;
            for (int x = 0; x < width; ++x, src += 4)
                dst[x] = (std::uint32_t(src[3]) << 24) | (std::uint32_t(src[0]) << 16) |
                         (std::uint32_t(src[1]) << 8) | src[2];
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        return true;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return false;
    SDL_Surface* sized = argb;
    // A decoded raster picture has its file's size, not the one asked for, and is scaled here. The
    // SVG path asks its decoder for the final size beforehand.
    if (argb->w != width || argb->h != height) {
        sized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!sized || SDL_SoftStretchLinear(argb, nullptr, sized, nullptr) != 0) {
            if (sized) SDL_FreeSurface(sized);
            SDL_FreeSurface(argb);
            return false;
        }
        SDL_FreeSurface(argb);
    }
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * height);
    SDL_LockSurface(sized);
    // Copied by rows because a surface's pitch may be larger than width * 4, while the Bitmap has
    // no gaps between rows.
    for (int y = 0; y < height; ++y)
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * width,
                    static_cast<const char*>(sized->pixels) + static_cast<std::size_t>(y) * sized->pitch,
                    static_cast<std::size_t>(width) * 4);
    SDL_UnlockSurface(sized);
    SDL_FreeSurface(sized);
    return true;
}

} // namespace

bool SdlDrawer::Decode(const std::string& bytes, bool svg, int width, int height, Bitmap& out) {
    if (svg) {
        // SDL_image leaks nanosvg's result when it finds no picture in the text, so anything
        // without an <svg> element is turned away here.
        if (bytes.find("<svg") == std::string::npos) return false;
        // The stream reads this string's memory without copying it, so the string has to live
        // until the surface is made.
        const std::string stretched = StretchedSvg(bytes, width, height);
        SDL_RWops* rw = SDL_RWFromConstMem(stretched.data(), static_cast<int>(stretched.size()));
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
        SDL_RWclose(rw);
        return CopyOut(s, width, height, out);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, on failure as well; the SVG branch above closes its
    // own.
    return CopyOut(IMG_Load_RW(rw, 1), width, height, out);
}

// Starts SDL's subsystems, then SDL_ttf, and undoes the first when the second fails. After false
// there is nothing to stop, so StopLibraries belongs only to a call that returned true, with the
// same flags.
bool SdlDrawer::StartLibraries(Uint32 sdlFlags) {
    if (SDL_InitSubSystem(sdlFlags) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    if (TTF_Init() != 0) {
        Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
        SDL_QuitSubSystem(sdlFlags);
        return false;
    }
    return true;
}

void SdlDrawer::StopLibraries(Uint32 sdlFlags) {
    // The reverse of the starting order. SDL counts the starts of each subsystem, so another user
    // of the same one keeps it running.
    TTF_Quit();
    SDL_QuitSubSystem(sdlFlags);
    // The last one out shuts SDL down whole, which also frees its per-thread error buffers.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlDrawer::SavePng(SDL_Surface* surface, const std::string& path) {
    // The message for a null surface; WritePng or a failed conversion replaces it.
    std::string error = "nothing was drawn";
    bool ok = false;
    if (surface) {
        // A surface already in the writer's format is used directly, without a copy. That is why
        // it is freed below only when it differs from the caller's, who keeps ownership.
        SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? surface
                                : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            SDL_LockSurface(argb);
            ok = WritePng(static_cast<const std::uint32_t*>(argb->pixels), argb->w, argb->h,
                          static_cast<std::size_t>(argb->pitch) / 4, path, error, PngAlpha::Opaque);
            SDL_UnlockSurface(argb);
            if (argb != surface) SDL_FreeSurface(argb);
        } else {
            error = SDL_GetError();
        }
    }
    if (!ok) Log::Error("Screenshot " + path + " could not be written: " + error);
    return ok;
}

// The conversion always makes a new surface, so the caller's is left as it was and only the copy
// is freed.
bool SdlDrawer::CopySurface(SDL_Surface* surface, Bitmap& out) {
    if (!surface) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    out.width = argb->w;
    out.height = argb->h;
    out.pixels.resize(static_cast<std::size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * argb->w,
                    static_cast<const char*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                    static_cast<std::size_t>(argb->w) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

const std::string& SdlDrawer::FontPath() {
    // Looked up once per process: the first candidate that exists wins, and when none does the
    // error is logged a single time. FontFor takes the empty path as "no text".
    static const std::string path = [] {
        const char* candidates[] = {"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
        for (const char* c : candidates) {
            std::error_code ec;
            if (std::filesystem::exists(c, ec)) return std::string(c);
        }
        Log::Error("No font found (Quicksand Bold or DejaVu Sans Bold): texts will not be drawn");
        return std::string();
    }();
    return path;
}

SdlDrawer::SdlDrawer(SDL_Renderer* r, Output out) : renderer(r), output(out) {
    SDL_RendererInfo info{};
    // Decides how TextureFor fills a texture: the software renderer can take pixels straight from
    // the cache file, while the other path needs them back in the bitmap first.
    software = r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SpriteCache::Get().SetReadReleasedAhead(!software);
}

SdlDrawer::~SdlDrawer() {
    // The setting belongs to the shared cache and would outlast this drawer, so it is put back to
    // true.
    SpriteCache::Get().SetReadReleasedAhead(true);
    // No null check is needed here, because TextureFor stores an entry only once its texture
    // exists. Texts and masks can hold null textures after a failed or empty render.
    for (auto& [id, t] : textures)
        SDL_DestroyTexture(t.texture);
    for (auto& [id, t] : texts) {
        if (t.fill.texture) SDL_DestroyTexture(t.fill.texture);
        if (t.outline.texture) SDL_DestroyTexture(t.outline.texture);
    }
    for (auto& [id, m] : masks) {
        if (m.composite.texture) SDL_DestroyTexture(m.composite.texture);
        if (m.target.texture) SDL_DestroyTexture(m.target.texture);
    }
    for (auto& [px, f] : fonts)
        TTF_CloseFont(f);
}

void SdlDrawer::Execute(const DrawList& list) {
    ++frame;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // Clears the whole output, so the bars around a smaller viewport turn black too; the clip that
    // keeps drawing inside the viewport is set afterwards.
    SDL_RenderClear(renderer);
    const SDL_Rect clip{list.viewport.x, list.viewport.y, list.viewport.w, list.viewport.h};
    SDL_RenderSetClipRect(renderer, &clip);
    DrawRange(list, 0, static_cast<int>(list.commands.size()), {0, 0});
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Redraws one rectangle of the output and leaves the other pixels as they are, which presumes that
// the target still holds the previous frame.
void SdlDrawer::ExecuteRegion(const DrawList& list, const IntRect& region) {
    ++frame;
    SDL_SetRenderTarget(renderer, nullptr);
    const SDL_Rect clip{region.x, region.y, region.w, region.h};
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // A filled rectangle, not SDL_RenderClear, which ignores the clip and would wipe the whole
    // output.
    SDL_RenderFillRect(renderer, &clip);
    // Lets OutsideRegion reject commands. It is switched off again after the drawing, so the next
    // Execute does not skip anything.
    regionActive = true;
    this->region = region;
    DrawRange(list, 0, static_cast<int>(list.commands.size()), {0, 0});
    regionActive = false;
    SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlDrawer::Show() {
    // An output that is not a window has nothing to present; its pixels are read from the surface.
    if (output == Output::Window) SDL_RenderPresent(renderer);
}

bool SdlDrawer::OutsideRegion(const DrawCommand& cmd) const {
    if (!regionActive) return false;
    // Tests the upright box around the corners, so a turned command may be kept although it misses
    // the region, which costs time but not correctness.
    float x0 = cmd.corners[0].x, x1 = x0, y0 = cmd.corners[0].y, y1 = y0;
    for (const Vec2& p : cmd.corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Touching counts as inside. With region.x 100 and region.w 50, a command starting at 150 is
    // still drawn and one starting at 151 is not.
    return x1 < region.x || y1 < region.y || x0 > region.x + region.w || y0 > region.y + region.h;
}

// Draws the commands from begin up to, but not including, end. The offset is added to screen
// positions: zero on the output itself, minus the mask's corner inside a mask's texture.
void SdlDrawer::DrawRange(const DrawList& list, int begin, int end, Vec2 offset) {
    for (int i = begin; i < end; ++i) {
        const DrawCommand& cmd = list.commands[i];
        // Mask commands are exempt: skipping a BeginMask alone would let the loop walk into its
        // contents and draw them unmasked.
        if (cmd.kind != DrawKind::BeginMask && cmd.kind != DrawKind::EndMask && OutsideRegion(cmd)) {
            // Not drawn, but still on screen: its textures must not be swept as unused.
            if (cmd.kind == DrawKind::Sprite && cmd.bitmap) {
                if (auto it = textures.find(cmd.bitmap->id); it != textures.end())
                    it->second.lastUsed = frame;
            } else if (cmd.kind == DrawKind::Text) {
                TextFor(cmd);
            }
            continue;
        }
        switch (cmd.kind) {
        case DrawKind::Sprite:
            DrawSprite(cmd, offset);
            break;
        case DrawKind::Rect:
            DrawRect(cmd, offset);
            break;
        case DrawKind::Text:
            DrawText(cmd, offset);
            break;
        case DrawKind::BeginMask:
            // DrawMask has dealt with the contents and returns the index where they end; the
            // loop's own increment then steps over that command.
            i = DrawMask(list, i, offset);
            break;
        case DrawKind::EndMask:
            break;
        }
    }
}

// Returns the picture's texture, uploading it on first use, or null when it cannot be made or its
// pixels cannot be had. A failure is not remembered, so the next draw tries again.
SDL_Texture* SdlDrawer::TextureFor(const Bitmap& bitmap) {
    auto it = textures.find(bitmap.id);
    if (it != textures.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    SpriteCache& cache = SpriteCache::Get();
    SDL_Texture* t = nullptr;
    if (software) {
        // A software texture is pixels in memory: they are written into it straight, from the
        // picture or, when the picture let them go, from its disk cache file.
        t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, bitmap.width,
                              bitmap.height);
        if (!t) return nullptr;
        void* pixels = nullptr;
        int pitch = 0;
        const bool filled = SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0 &&
                            cache.CopyPixelsTo(bitmap, static_cast<std::uint32_t*>(pixels), pitch);
        // The lock may succeed and the copy fail, so the pointer, not the result, tells whether
        // there is something to unlock.
        if (pixels) SDL_UnlockTexture(t);
        if (!filled) {
            SDL_DestroyTexture(t);
            return nullptr;
        }
    } else {
        // A picture whose pixels went into a texture that has since been dropped gets them back first.
        if (bitmap.pixels.empty() && !cache.RestorePixels(bitmap)) return nullptr;
        if (bitmap.pixels.size() < static_cast<std::size_t>(bitmap.width) * bitmap.height) return nullptr;
        t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bitmap.width,
                              bitmap.height);
        if (!t) return nullptr;
        SDL_UpdateTexture(t, nullptr, bitmap.pixels.data(), bitmap.width * 4);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    ++counters.textureUploads;
    textures[bitmap.id] = {t, bitmap.width, bitmap.height, frame};
    // The texture holds its own copy of the pixels.
    cache.ReleasePixels(bitmap);
    return t;
}

void SdlDrawer::DrawSprite(const DrawCommand& cmd, Vec2 offset) {
    if (!cmd.bitmap) return;
    SDL_Texture* tex = TextureFor(*cmd.bitmap);
    if (!tex) return;
    // Tint and alpha are state of the texture, which several commands may share, so they are set
    // before each draw, also when they are plain white.
    SDL_SetTextureColorMod(tex, cmd.color.r, cmd.color.g, cmd.color.b);
    SDL_SetTextureAlphaMod(tex, cmd.color.a);
    const int bw = cmd.bitmap->width, bh = cmd.bitmap->height;
    const float f = cmd.filled ? cmd.fillAmount : 1.0f;

    // An upright picture is copied to whole pixels. A turned one, or a radial fill, needs the
    // triangles further down.
    if (cmd.axisAligned && (!cmd.filled || cmd.fillMethod != FillMethod::Radial360)) {
        SDL_Rect src{0, 0, bw, bh};
        SDL_Rect dst{cmd.dst.x + static_cast<int>(offset.x), cmd.dst.y + static_cast<int>(offset.y),
                     cmd.dst.w, cmd.dst.h};
        if (cmd.filled && cmd.fillMethod == FillMethod::Horizontal) {
            // Source and target are cut by the same fraction, so the picture is uncovered, not
            // squeezed. With a 100-wide picture, a 200-wide target and f = 0.25, the source is 25
            // wide and the target 50; from origin 1 they start at 75 and at 150 from the left.
            const int w = static_cast<int>(std::lround(cmd.dst.w * f));
            src.w = static_cast<int>(std::lround(bw * f));
            if (cmd.fillOrigin == 1) {
                src.x = bw - src.w;
                dst.x += cmd.dst.w - w;
            }
            dst.w = w;
        } else if (cmd.filled && cmd.fillMethod == FillMethod::Vertical) {
            const int h = static_cast<int>(std::lround(cmd.dst.h * f));
            // As for the width, but the origins are turned round: 1 keeps the upper part, where
            // both rectangles already start, and other values move both down to the lower part.
            src.h = static_cast<int>(std::lround(bh * f));
            if (cmd.fillOrigin == 1) { // from the top
            } else {                   // from the bottom
                src.y = bh - src.h;
                dst.y += cmd.dst.h - h;
            }
            dst.h = h;
        }
        // A small fill may round to nothing: 0.02 of a 20-pixel picture is 0.4, so 0 columns.
        if (dst.w > 0 && dst.h > 0 && src.w > 0 && src.h > 0) SDL_RenderCopy(renderer, tex, &src, &dst);
        return;
    }

    vertices.clear();
    const Rgba8 c = cmd.color;
    if (cmd.filled && cmd.fillMethod == FillMethod::Radial360) {
        // Signed, so that a counter-clockwise sweep runs through negative angles; the comparisons
        // with the corners turn round with it.
        const float sweep = f * 360.0f * (cmd.fillClockwise ? 1.0f : -1.0f);
        const Vec2 centre = At(cmd, 0.5f, 0.5f);
        // Corners of the square lie at 45, 135, 225 and 315 degrees; between two of them the edge is
        // straight.
        float points[8];
        int count = 0;
        points[count++] = 0;
        // A fan of triangles around the centre needs a point wherever the edge bends. Clockwise
        // with f = 0.4 the sweep is 144, the points are 0, 45, 135 and 144, and three triangles
        // result. A full circle gives six points, which fit the array.
        for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
            const float a = cmd.fillClockwise ? corner : -corner;
            if ((cmd.fillClockwise && a < sweep) || (!cmd.fillClockwise && a > sweep)) points[count++] = a;
        }
        points[count++] = sweep;
        for (int i = 0; i + 1 < count; ++i) {
            const Vec2 a = SquarePoint(points[i]), b = SquarePoint(points[i + 1]);
            vertices.push_back(Vertex(centre, offset, c, 0.5f, 0.5f));
            vertices.push_back(Vertex(At(cmd, a.x, a.y), offset, c, a.x, a.y));
            vertices.push_back(Vertex(At(cmd, b.x, b.y), offset, c, b.x, b.y));
        }
    } else {
        // The turned form of the straight fills: the same cut as above, made in picture
        // coordinates, which At maps to the screen. Vertical from the bottom with f = 0.25 keeps v
        // from 0.75 to 1.
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        if (cmd.filled && cmd.fillMethod == FillMethod::Horizontal) {
            if (cmd.fillOrigin == 1)
                u0 = 1 - f;
            else
                u1 = f;
        } else if (cmd.filled && cmd.fillMethod == FillMethod::Vertical) {
            if (cmd.fillOrigin == 1)
                v1 = f;
            else
                v0 = 1 - f;
        }
        const SDL_Vertex q[4] = {
            Vertex(At(cmd, u0, v0), offset, c, u0, v0), Vertex(At(cmd, u1, v0), offset, c, u1, v0),
            Vertex(At(cmd, u1, v1), offset, c, u1, v1), Vertex(At(cmd, u0, v1), offset, c, u0, v1)};
        // Two triangles that share the diagonal from the first point to the third.
        for (int i : {0, 1, 2, 0, 2, 3})
            vertices.push_back(q[i]);
    }
    if (!vertices.empty())
        SDL_RenderGeometry(renderer, tex, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void SdlDrawer::DrawRect(const DrawCommand& cmd, Vec2 offset) {
    const Rgba8 c = cmd.color;
    // An opaque colour needs no blending. This setting also governs the untextured triangles at
    // the end, which have no texture to take a blend mode from.
    SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    float f = cmd.filled ? cmd.fillAmount : 1.0f;
    if (cmd.axisAligned && (!cmd.filled || cmd.fillMethod != FillMethod::Radial360)) {
        SDL_Rect r{cmd.dst.x + static_cast<int>(offset.x), cmd.dst.y + static_cast<int>(offset.y), cmd.dst.w,
                   cmd.dst.h};
        if (cmd.filled && cmd.fillMethod == FillMethod::Horizontal) {
            const int w = static_cast<int>(std::lround(r.w * f));
            // Moved before r.w is overwritten, since the shift needs the full width: 200 wide at
            // 0.25 gives w = 50 and a shift of 150.
            if (cmd.fillOrigin == 1) r.x += r.w - w;
            r.w = w;
        } else if (cmd.filled && cmd.fillMethod == FillMethod::Vertical) {
            const int h = static_cast<int>(std::lround(r.h * f));
            if (cmd.fillOrigin != 1) r.y += r.h - h;
            r.h = h;
        }
        if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer, &r);
        return;
    }
    (void)f;
    vertices.clear();
    const SDL_Vertex q[4] = {Vertex(cmd.corners[1], offset, c, 0, 0), Vertex(cmd.corners[2], offset, c, 1, 0),
                             Vertex(cmd.corners[3], offset, c, 1, 1),
                             Vertex(cmd.corners[0], offset, c, 0, 1)};
    // The points above run clockwise from the upper left corner, and the quad is split in two as
    // in DrawSprite.
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices.push_back(q[i]);
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

TTF_Font* SdlDrawer::FontFor(int pixels, int outline) {
    // An outlined text has a font of its own: setting a font's outline empties its glyph cache, so
    // sharing one font between the fill and the outline would shape every glyph twice per text.
    const std::int64_t key = (std::int64_t(pixels) << 16) | outline;
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    if (FontPath().empty()) return nullptr;
    // Opening one more would pass the limit, so one is closed first. If the open fonts all have
    // this size there is no victim, and the limit gives way.
    if (fonts.size() >= kMaxFonts) {
        // Texts keep their own textures, so any font may go; the largest is the dearest to keep.
        // Not one of this size, though: a text holds its fill font while it asks for its outline.
        auto victim = fonts.end();
        // The key holds the size in its upper bits, so the largest key is the largest size and,
        // among equals, the widest outline. Shifting right by 16 gives the size back: size 40 with
        // outline 2 is 2621442, and 2621442 >> 16 is 40.
        for (auto f = fonts.begin(); f != fonts.end(); ++f)
            if ((f->first >> 16) != pixels && (victim == fonts.end() || f->first > victim->first)) victim = f;
        if (victim != fonts.end()) {
            TTF_CloseFont(victim->second);
            fonts.erase(victim);
        }
    }
    TTF_Font* f = TTF_OpenFont(FontPath().c_str(), pixels);
    if (!f) {
        Log::Error(std::string("Font ") + FontPath() + " could not be opened: " + TTF_GetError());
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(f, outline);
    // Stored only after a successful opening, so a failed size is tried again, and logged again,
    // at the next request.
    fonts[key] = f;
    return f;
}

namespace {
int OutlinePixels(const DrawCommand& cmd) {
    // Grows with the text, but stays at least one pixel: size 40 gives 2 and size 10 gives 1. A
    // fully transparent outline gives 0, which means none.
    return cmd.outline.a > 0 ? std::max(1, cmd.fontPixels / 14) : 0;
}
int WrapPixels(const DrawCommand& cmd) {
    // A negative width would turn into a huge number in the cast to Uint32. With 0, SDL_ttf breaks
    // lines only at newlines.
    return std::max(0, cmd.dst.w);
}
/// What a text's textures are kept by: its characters and everything that shapes them.
std::uint64_t TextKey(const DrawCommand& cmd) {
    // The colours are left out on purpose: texts are rendered white and tinted when drawn, so a
    // change of colour reuses the textures.
    std::uint64_t key = cmd.textHash;
    for (int v : {cmd.fontPixels, WrapPixels(cmd), OutlinePixels(cmd), static_cast<int>(cmd.align)})
        key = HashBytes(&v, sizeof v, key);
    return key;
}
std::uint64_t MaskKey(const DrawCommand& cmd) {
    // Index in the upper half, generation in the lower, so two nodes with the same index but
    // different generations have separate entries.
    return (std::uint64_t(cmd.maskNode.index) << 32) | cmd.maskNode.generation;
}
} // namespace

// Finds or renders the textures of a text and stamps them as used in this frame. Null means that a
// font was missing; an entry may still have a null fill, which DrawText checks.
SdlDrawer::TextEntry* SdlDrawer::TextFor(const DrawCommand& cmd) {
    const int outlinePixels = OutlinePixels(cmd);
    const int wrap = WrapPixels(cmd);
    const std::uint64_t key = TextKey(cmd);
    auto it = texts.find(key);
    // The key is only a hash, so the text and its layout are compared as well. Should two texts
    // collide, the entry is rendered anew instead of showing the wrong words.
    if (it != texts.end() && it->second.text == cmd.text && it->second.pixels == cmd.fontPixels &&
        it->second.wrap == wrap && it->second.outlinePixels == outlinePixels &&
        it->second.align == cmd.align) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    TTF_Font* font = FontFor(cmd.fontPixels, 0);
    TTF_Font* outlineFont = outlinePixels > 0 ? FontFor(cmd.fontPixels, outlinePixels) : nullptr;
    if (!font || (outlinePixels > 0 && !outlineFont)) return nullptr;
    // The stale entry goes only after both fonts were found, and its textures are destroyed first,
    // because erasing the entry does not free them.
    if (it != texts.end()) {
        if (it->second.fill.texture) SDL_DestroyTexture(it->second.fill.texture);
        if (it->second.outline.texture) SDL_DestroyTexture(it->second.outline.texture);
        texts.erase(it);
    }
    TextEntry e;
    // An own copy, since the entry is compared with commands of later frames and SDL_ttf needs a
    // terminated string.
    e.text = std::string(cmd.text);
    e.pixels = cmd.fontPixels;
    e.wrap = wrap;
    e.outlinePixels = outlinePixels;
    e.align = cmd.align;
    e.lastUsed = frame;
    const int align = cmd.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                      : cmd.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                      : TTF_WRAPPED_ALIGN_CENTER;
    auto render = [&](TTF_Font* with, Texture& into) {
        // Alignment is state of the font, which texts of the same size share, so it is set before
        // each render.
        TTF_SetFontWrappedAlign(with, align);
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(with, e.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrap));
        // Nothing was rendered, as with an empty text. The entry is kept all the same, so the
        // attempt is not repeated in each frame.
        if (!s) return;
        into.texture = SDL_CreateTextureFromSurface(renderer, s);
        into.width = s->w;
        into.height = s->h;
        SDL_FreeSurface(s);
        if (into.texture) SDL_SetTextureBlendMode(into.texture, SDL_BLENDMODE_BLEND);
    };
    render(font, e.fill);
    if (outlineFont) render(outlineFont, e.outline);
    ++counters.textRenders;
    // The key is free here: a stale entry was erased above, so no texture is overwritten and lost.
    auto& slot = texts[key];
    slot = std::move(e);
    return &slot;
}

void SdlDrawer::DrawText(const DrawCommand& cmd, Vec2 offset) {
    TextEntry* e = TextFor(cmd);
    if (!e || !e->fill.texture) return;
    const Vec2 centre = At(cmd, 0.5f, 0.5f) + offset;
    const auto boxW = static_cast<float>(cmd.dst.w);
    // Placed by alignment along the rectangle's width, centred on its height.
    float dx = 0;
    // An offset from the centre: a text 80 wide in a box of 200 moves by -60, its centre lies 40
    // from the left edge, and its own left edge meets the box's.
    if (cmd.align == TextAlign::Left) dx = -(boxW - e->fill.width) * 0.5f;
    if (cmd.align == TextAlign::Right) dx = (boxW - e->fill.width) * 0.5f;
    const float rad = cmd.angle * 3.14159265358979f / 180.0f;
    // The shift follows the text's own baseline, so an aligned text stays at its side of the box
    // when it is turned.
    const Vec2 at{centre.x + dx * std::cos(rad), centre.y + dx * std::sin(rad)};
    auto blit = [&](const Texture& t, Rgba8 c) {
        SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t.texture, c.a);
        // Upright text is snapped to whole pixels and drawn at its own size, which keeps its edges
        // sharp. Turned text is resampled anyway and keeps its fractional position.
        if (std::fabs(cmd.angle) < 0.01f) {
            const SDL_Rect dst{static_cast<int>(std::lround(at.x - t.width * 0.5f)),
                               static_cast<int>(std::lround(at.y - t.height * 0.5f)), t.width, t.height};
            SDL_RenderCopy(renderer, t.texture, nullptr, &dst);
        } else {
            const SDL_FRect dst{at.x - t.width * 0.5f, at.y - t.height * 0.5f, static_cast<float>(t.width),
                                static_cast<float>(t.height)};
            SDL_RenderCopyExF(renderer, t.texture, nullptr, &dst, cmd.angle, nullptr, SDL_FLIP_NONE);
        }
    };
    // The outline goes underneath. Its texture is larger than the fill's, but both are centred on
    // the same point, so the border is even all round.
    if (e->outline.texture) blit(e->outline, cmd.outline);
    blit(e->fill, cmd.color);
}

// Draws a mask's contents into a texture of its own, multiplies their alpha by the mask picture's,
// and puts the result on the current target. Returns the index where the contents end, also when
// it draws nothing, so that the caller skips them.
int SdlDrawer::DrawMask(const DrawList& list, int index, Vec2 offset) {
    const DrawCommand& begin = list.commands[index];
    // The lower limit makes the caller's loop move forward, and the upper one keeps it inside the
    // list, whatever endIndex holds.
    const int end = std::clamp(begin.endIndex, index + 1, static_cast<int>(list.commands.size()));
    // A turned mask clips to its upright bounding box (its picture is only used upright).
    float minX = begin.corners[0].x, maxX = minX, minY = begin.corners[0].y, maxY = minY;
    for (const Vec2& c : begin.corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // Rounded outwards so that no partly covered pixel is lost: from 10.4 to 20.2 gives x = 10 and
    // w = 11.
    const int x = begin.axisAligned ? begin.dst.x : static_cast<int>(std::floor(minX));
    const int y = begin.axisAligned ? begin.dst.y : static_cast<int>(std::floor(minY));
    const int w = begin.axisAligned ? begin.dst.w : static_cast<int>(std::ceil(maxX)) - x;
    const int h = begin.axisAligned ? begin.dst.h : static_cast<int>(std::ceil(maxY)) - y;
    if (w <= 0 || h <= 0) return end;
    MaskEntry& m = masks[MaskKey(begin)];
    // The fingerprint of the finished picture: the content's hash, the mask picture and the
    // rectangle. The position counts too, so a mask that moves is composed again.
    std::uint64_t hash = begin.contentHash;
    const std::uint64_t maskId = begin.bitmap ? begin.bitmap->id : 0;
    hash = HashBytes(&maskId, sizeof maskId, hash);
    for (int v : {x, y, w, h})
        hash = HashBytes(&v, sizeof v, hash);

    // While the fingerprint holds, the contents are not drawn at all. Their own textures then get
    // no new stamp and may be swept while the composite stays.
    if (!m.composite.texture || m.hash != hash || m.composite.width != w || m.composite.height != h) {
        // Two textures of the same size: the contents are drawn into the target and read back, and
        // the masked result is uploaded into the composite. Both are kept while the size holds.
        if (!m.target.texture || m.target.width != w || m.target.height != h) {
            if (m.target.texture) SDL_DestroyTexture(m.target.texture);
            m.target = {SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h),
                        w, h, frame};
            if (m.composite.texture) SDL_DestroyTexture(m.composite.texture);
            m.composite = {
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h), w, h,
                frame};
            if (!m.target.texture || !m.composite.texture) return end;
            SDL_SetTextureBlendMode(m.composite.texture, SDL_BLENDMODE_BLEND);
        }
        // Masks may be nested, so the current target may be an outer mask's texture. It is put
        // back afterwards together with its clip, or the rest of the outer contents would land in
        // the wrong place.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_Rect previousClip;
        SDL_RenderGetClipRect(renderer, &previousClip);
        const bool hadClip = SDL_RenderIsClipEnabled(renderer);
        SDL_SetRenderTarget(renderer, m.target.texture);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        // Transparent black, so that the pixels the contents do not touch keep alpha 0 and let the
        // background through.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        // Moves the mask's corner to the texture's origin: with x = 300, a child at 310 is drawn
        // at 10. The caller's offset is not added here but used once, when the composite is
        // placed.
        DrawRange(list, index + 1, end, {-static_cast<float>(x), -static_cast<float>(y)});
        m.pixels.resize(static_cast<std::size_t>(w) * h);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, m.pixels.data(), w * 4);
        SDL_SetRenderTarget(renderer, previous);
        SDL_RenderSetClipRect(renderer, hadClip ? &previousClip : nullptr);
        // Drawing over a clear target leaves premultiplied colour; undo that, then take the mask's alpha.
        const Bitmap* mask = begin.bitmap.get();
        // The alpha is read on the CPU, and TextureFor releases a picture's pixels once they are
        // in a texture, so they may have to be fetched back.
        if (mask && mask->pixels.empty()) SpriteCache::Get().RestorePixels(*mask);
        for (int py = 0; py < h; ++py) {
            for (int px = 0; px < w; ++px) {
                std::uint32_t& p = m.pixels[static_cast<std::size_t>(py) * w + px];
                std::uint32_t a = p >> 24;
                // Without alpha there is no colour to recover, and the division below would be by
                // zero.
                if (a == 0) {
                    p = 0;
                    continue;
                }
                std::uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                // Divides the colour by its alpha: half-transparent white reads back as 128 with
                // alpha 128, and 128 * 255 / 128 is 255 again. The limit catches a colour that
                // rounding left a little above its alpha and that would spill into the next
                // channel.
                if (a < 255) {
                    r = std::min(255u, r * 255 / a);
                    g = std::min(255u, g * 255 / a);
                    b = std::min(255u, b * 255 / a);
                }
                if (mask) {
                    // The nearest pixel of the mask when the sizes differ: with a mask 64 wide
                    // over w = 128, column 100 reads column 50.
                    const int mx = mask->width == w ? px : px * mask->width / w;
                    const int my = mask->height == h ? py : py * mask->height / h;
                    // Alpha 200 under a mask value of 128 becomes 200 * 128 / 255 = 100. Without a
                    // mask picture this is left out, and the rectangle alone clips.
                    a = a * mask->AlphaAt(mx, my) / 255;
                }
                p = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
        SDL_UpdateTexture(m.composite.texture, nullptr, m.pixels.data(), w * 4);
        // Recorded after the upload, so the fingerprint describes what the composite holds.
        m.hash = hash;
        ++counters.maskComposites;
    }
    // The composite's stamp stands for the whole entry: DropOlderThan looks at no other.
    m.composite.lastUsed = frame;
    // Here the caller's offset counts: a mask at 320 inside an outer one at 300 is placed at 20 in
    // the outer texture.
    const SDL_Rect dst{x + static_cast<int>(offset.x), y + static_cast<int>(offset.y), w, h};
    SDL_RenderCopy(renderer, m.composite.texture, nullptr, &dst);
    return end;
}

void SdlDrawer::Sweep() {
    DropOlderThan(kKeepFrames);
}

void SdlDrawer::KeepOnlyLastFrame() {
    // Keeps what the latest Execute or ExecuteRegion stamped and drops the rest.
    DropOlderThan(0);
}

// Goes by the list instead of the frame stamps. Pictures and texts inside an unchanged mask, which
// were not stamped, are therefore kept as well, since their commands are in the list.
void SdlDrawer::KeepOnlyPicturesOf(const DrawList& list) {
    std::unordered_set<std::uint64_t> pictures, shown, masked;
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.kind == DrawKind::Sprite && cmd.bitmap) pictures.insert(cmd.bitmap->id);
        if (cmd.kind == DrawKind::Text) shown.insert(TextKey(cmd));
        if (cmd.kind == DrawKind::BeginMask) masked.insert(MaskKey(cmd));
    }
    DropWhere([&](std::uint64_t id, const Texture&) { return !pictures.count(id); },
              [&](std::uint64_t key, const TextEntry&) { return !shown.count(key); },
              [&](std::uint64_t key, const MaskEntry&) { return !masked.count(key); });
}

void SdlDrawer::DropOlderThan(std::uint64_t keep) {
    // Stamps are copied from the frame counter and never run ahead of it, so the unsigned
    // difference cannot wrap. With keep 180 in frame 200, a stamp of 20 stays and one of 19 goes.
    const auto old = [&](std::uint64_t lastUsed) { return frame - lastUsed > keep; };
    DropWhere([&](std::uint64_t, const Texture& t) { return old(t.lastUsed); },
              [&](std::uint64_t, const TextEntry& t) { return old(t.lastUsed); },
              [&](std::uint64_t, const MaskEntry& m) { return old(m.composite.lastUsed); });
}

// Removes the entries for which the matching test returns true. The tests get the key and the
// entry, so callers can judge by identity or by age. Fonts are not touched; FontFor limits them.
template <class TextureGone, class TextGone, class MaskGone>
void SdlDrawer::DropWhere(TextureGone textureGone, TextGone textGone, MaskGone maskGone) {
    const auto destroy = [](const Texture& t) {
        if (t.texture) SDL_DestroyTexture(t.texture);
    };
    // The SDL textures are destroyed before the entry is erased, because the entry is the last
    // holder of their pointers. The two passes below do the same for entries with two textures
    // each.
    std::erase_if(textures, [&](const auto& entry) {
        if (!textureGone(entry.first, entry.second)) return false;
        destroy(entry.second);
        return true;
    });
    std::erase_if(texts, [&](const auto& entry) {
        if (!textGone(entry.first, entry.second)) return false;
        destroy(entry.second.fill);
        destroy(entry.second.outline);
        return true;
    });
    std::erase_if(masks, [&](const auto& entry) {
        if (!maskGone(entry.first, entry.second)) return false;
        destroy(entry.second.composite);
        destroy(entry.second.target);
        return true;
    });
}

} // namespace engine
