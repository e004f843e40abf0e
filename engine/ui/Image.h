#pragma once
// A UI picture: an SVG or PNG asset drawn into the node's rectangle, tinted by `color`.

#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

namespace engine {

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Component {
    TIARA_COMPONENT(Image)
public:
    AssetPath sprite;
    Color color = Color::White();
    /// Partial drawing (progress bars, timers) when `filled` is set: 0..1 of the picture.
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    /// Horizontal: 0 fills from the left, 1 from the right. Radial: 0 starts at the top.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    /// Whether the pointer can hit this image (an overlay that takes taps, or a decoration that does not).
    bool raycastTarget = true;

    void SetSprite(const std::string& path) { sprite.path = path; }
    void SetColor(Color c) { color = c; }
    void SetFillAmount(float amount) { fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }

    static void Reflect(TypeBuilder<Image>& t) {
        t.Field("sprite", &Image::sprite)
            .Field("color", &Image::color)
            .Field("filled", &Image::filled)
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillAmount", &Image::fillAmount)
            .Field("fillOrigin", &Image::fillOrigin)
            .Field("fillClockwise", &Image::fillClockwise)
            .Field("preserveAspect", &Image::preserveAspect)
            .Field("raycastTarget", &Image::raycastTarget)
            .Method("SetSprite", &Image::SetSprite)
            .Method("SetFillAmount", &Image::SetFillAmount);
    }
};

} // namespace engine
