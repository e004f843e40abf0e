#pragma once
// Clips the node's children to the shape of its Image's picture (its alpha); without a picture, to
// its rectangle. The pointer cannot hit children outside the mask either.

#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

namespace engine {

class Mask : public Component {
    TIARA_COMPONENT(Mask)
public:
    /// Whether the mask's own picture is drawn as well (under the clipped children).
    bool showMaskGraphic = true;

    static void Reflect(TypeBuilder<Mask>& t) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); }
};

} // namespace engine
