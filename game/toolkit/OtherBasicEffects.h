#pragma once
// Ready-made reactions for scene authors to wire to the toolkit's events and to buttons: destroy
// the object, switch a tool and its targets on or off, play or freeze its animation, play or stop
// the particles of its first child, count up the animation's "Counter", and fade its picture in or
// out over physics steps.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"

#include <string>

namespace game {

class OtherBasicEffects : public engine::Behaviour {
    TIARA_COMPONENT(OtherBasicEffects)
public:
    static constexpr const char* kCounter = "Counter";

    /// The last value IncreaseAnimatorCounter wrote.
    int tempAnimCounter = 0;
    /// The picture a soft fade works on.
    engine::Ref<engine::Image> tmpImage;
    /// The change a running soft fade makes per physics step: (0, 0, 0, amount).
    engine::Color tmpColor{0, 0, 0, 0};

    void Effect_Destroy();
    /// The ItemDrag on this object, its area, its body and every one of its targets' areas.
    void Effect_EnableDragableItem(bool enabled);
    void Effect_PlayAnimation(const std::string& stateName);
    /// Freezes the animation where it is.
    void Effect_StopAnimation();
    void PlayParticles();
    void StopParticles();
    void IncreaseAnimatorCounter();
    /// From transparent white to opaque, `amount` alpha per physics step, showing the object.
    void Effect_SoftAppear(float amount);
    /// From opaque white to transparent, `amount` alpha per physics step; then the object is hidden
    /// and its picture left opaque white for the next time it shows.
    void Effect_SoftDisappear(float amount);

    static void Reflect(engine::TypeBuilder<OtherBasicEffects>& t) {
        t.Field("tempAnimCounter", &OtherBasicEffects::tempAnimCounter)
            .Field("tmpImage", &OtherBasicEffects::tmpImage)
            .Field("tmpColor", &OtherBasicEffects::tmpColor)
            .Method("Effect_Destroy", &OtherBasicEffects::Effect_Destroy)
            .Method("Effect_EnableDragableItem", &OtherBasicEffects::Effect_EnableDragableItem)
            .Method("Effect_PlayAnimation", &OtherBasicEffects::Effect_PlayAnimation)
            .Method("Effect_StopAnimation", &OtherBasicEffects::Effect_StopAnimation)
            .Method("PlayParticles", &OtherBasicEffects::PlayParticles)
            .Method("StopParticles", &OtherBasicEffects::StopParticles)
            .Method("IncreaseAnimatorCounter", &OtherBasicEffects::IncreaseAnimatorCounter)
            .Method("Effect_SoftAppear", &OtherBasicEffects::Effect_SoftAppear)
            .Method("Effect_SoftDisappear", &OtherBasicEffects::Effect_SoftDisappear);
    }

private:
    engine::Routine SoftAppear();
    engine::Routine SoftDisappear();
    /// The object's picture for a soft fade, or nullptr after saying what is missing.
    engine::Image* FadeImage(const char* operation);
    void Missing(const char* operation, const char* what) const;
};

} // namespace game
