/*
 * Turns SDL's event queue into engine input and reads the drawn screen back for screenshots.
 * PumpEvents offers an event to HandleInput first, and what that declines goes to the backend's
 * HandleOther. Mouse and finger positions both end up in output pixels, by different routes: the
 * mouse through ToPixels, fingers scaled directly by OutputSize. Pointer 0 is the mouse and
 * fingers take 1 upwards, held in the fingers table from finger down to finger up. SaveScreenshot
 * and ReadPixels share Grab, which draws a fresh frame and hands them a surface they must free.
 */
#include "engine/platform/SdlWindowPlatform.h"

#include "engine/core/Log.h"

namespace engine {

bool SdlWindowPlatform::SaveScreenshot(const std::string& path) {
    SDL_Surface* s = Grab();
    const bool ok = SdlDrawer::SavePng(s, path);
    if (s) SDL_FreeSurface(s);
    return ok;
}

bool SdlWindowPlatform::ReadPixels(Bitmap& out) {
    SDL_Surface* s = Grab();
    const bool ok = SdlDrawer::CopySurface(s, out);
    if (s) SDL_FreeSurface(s);
    return ok;
}

void SdlWindowPlatform::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!HandleInput(e)) HandleOther(e);
}

// Falls back to the configured size when the renderer cannot report one, so callers that scale by
// the result still get usable numbers.
void SdlWindowPlatform::OutputSize(int& w, int& h) const {
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
        w = config.width;
        h = config.height;
    }
}

Key SdlWindowPlatform::KeyFor(SDL_Keycode k) const {
    switch (k) {
    case SDLK_ESCAPE: // and the browser's back key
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

bool SdlWindowPlatform::HandleInput(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN: {
        // Auto-repeat is swallowed here: returning true keeps it from HandleOther as well, so a
        // held key counts as one press.
        if (e.key.repeat) return true;
        const Key k = KeyFor(e.key.keysym.sym);
        // Runs for Key::Unknown too, so a backend can react to a key that the game itself is not
        // told about.
        KeyPressed(k);
        if (k != Key::Unknown) Input::InjectKeyDown(k);
        return true;
    }
    case SDL_KEYUP: {
        const Key k = KeyFor(e.key.keysym.sym);
        if (k != Key::Unknown) Input::InjectKeyUp(k);
        return true;
    }
    // A touch also arrives as a mouse event made from it; that one is dropped, the finger speaks.
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            Input::InjectPointerDown(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                     0);
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            Input::InjectPointerUp(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                   0);
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            Input::InjectPointerMove(ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                                     0);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are 0..1 of the window (of the canvas in a page), not points.
        int pw = 0, ph = 0;
        OutputSize(pw, ph);
        const Vec2 p{e.tfinger.x * pw, e.tfinger.y * ph};
        // Only a finger going down may claim a slot. Motion or release of a finger that found none
        // yields -1 and is dropped.
        const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0) return true;
        if (e.type == SDL_FINGERDOWN)
            Input::InjectPointerDown(p, slot);
        else if (e.type == SDL_FINGERMOTION)
            Input::InjectPointerMove(p, slot);
        else {
            Input::InjectPointerUp(p, slot);
            // Freed after the release is injected, so the slot can serve the next finger.
            fingers[slot - 1] = -1;
        }
        return true;
    }
    default:
        return false;
    }
}

// The caller owns the returned surface, which is null when it could not be created or read. The
// frame is presented in either case.
SDL_Surface* SdlWindowPlatform::Grab() {
    DrawList list;
    Presenter().Renderer().Build(list);
    drawer->Execute(list);
    int w = 0, h = 0;
    OutputSize(w, h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        Log::Error(std::string("The screen could not be read: ") + SDL_GetError());
        SDL_FreeSurface(s);
        s = nullptr;
    }
    SDL_RenderPresent(renderer);
    return s;
}

// Scales by output size over window size on each axis: in a window 800 points wide with an output
// of 1600 pixels, x = 100 becomes 200. A window reporting zero size uses a scale of 1, which
// avoids dividing by zero.
Vec2 SdlWindowPlatform::ToPixels(float x, float y) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    OutputSize(pw, ph);
    const float sx = ww > 0 ? static_cast<float>(pw) / ww : 1, sy = wh > 0 ? static_cast<float>(ph) / wh : 1;
    return {x * sx, y * sy};
}

// Looks for the finger's existing slot before claiming a free one, so a finger keeps its number
// while others come and go. If fingers A and B hold 1 and 2 and A lifts, B stays 2 and the next
// finger gets 1.
int SdlWindowPlatform::FingerSlot(SDL_FingerID id, bool claim) {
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

} // namespace engine
