#pragma once
// Group transparency: multiplies the alpha of everything drawn below its node, and can make the
// subtree ignore the pointer.

#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

namespace engine {

class CanvasGroup : public Component {
    TIARA_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    void SetAlpha(float a) { alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }

    static void Reflect(TypeBuilder<CanvasGroup>& t) {
        t.Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .Method("SetAlpha", &CanvasGroup::SetAlpha);
    }
};

} // namespace engine
