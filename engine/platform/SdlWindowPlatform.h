#pragma once
// What a platform drawing into an SDL window shares, on the desktop and in a browser: the screen
// read back for screenshots, the output size, and the pointer, finger and key events turned into
// input. A backend adds its own window events and quitting (HandleOther) and its keys (KeyFor,
// KeyPressed).

#include "engine/input/Input.h"
#include "engine/platform/SdlDrawer.h"

#include <SDL.h>
#include <array>
#include <string>

namespace engine {

class SdlWindowPlatform : public SdlDrawingPlatform {
public:
    bool IsHeadless() const override { return false; }
    bool SaveScreenshot(const std::string& path) override;
    bool ReadPixels(Bitmap& out) override;

protected:
    explicit SdlWindowPlatform(const PlatformConfig& cfg) : SdlDrawingPlatform(cfg) { fingers.fill(-1); }

    void PumpEvents() override;
    void OutputSize(int& w, int& h) const override;

    /// An event that is not a pointer, finger or key: the backend's window and quitting.
    virtual void HandleOther(const SDL_Event& e) = 0;
    /// The game's key for an SDL key, or Key::Unknown when the game takes none.
    virtual Key KeyFor(SDL_Keycode k) const;
    /// Runs for a key pressed, before the game hears of it.
    virtual void KeyPressed(Key) {}

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

private:
    /// True when the event was input and has been handed on.
    bool HandleInput(const SDL_Event& e);
    /// Draws the current tree again and reads it back before showing it: after a present the back
    /// buffer of an accelerated renderer (and WebGL's) holds nothing reliable.
    SDL_Surface* Grab();
    /// Mouse positions come in window points (CSS pixels in a page); the output is in pixels.
    Vec2 ToPixels(float x, float y) const;
    int FingerSlot(SDL_FingerID id, bool claim);

    std::array<SDL_FingerID, Input::kMaxPointers - 1> fingers{};
};

} // namespace engine
