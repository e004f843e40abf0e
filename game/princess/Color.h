#pragma once

namespace game {

/// A colour as the catalogues and figure layers carry it: four channels in 0..1.
/// A default colour is transparent black (0, 0, 0, 0), as a fresh record holds it.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    /// Colours compare as the game has always compared them: equal when the sum of the squared
    /// channel differences is below 1e-10, so a colour that went through a fade still matches.
    friend bool operator==(const Color& x, const Color& y) {
        const float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
        return dr * dr + dg * dg + db * db + da * da < 1e-10f;
    }
};

} // namespace game
