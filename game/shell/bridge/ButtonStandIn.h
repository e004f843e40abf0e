#pragma once
// Stands in for engine::Button until the UI input lands: a click event and the interactable flag.
// Click() is what a tap on the button will do. Switch the alias in game/shell/EngineParts.h when
// the engine offers the real one.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

namespace game {

class ButtonStandIn : public engine::Component {
    TIARA_COMPONENT(ButtonStandIn)
public:
    engine::Event<> onClick;
    bool interactable = true;

    void Click() {
        if (interactable && IsActiveAndEnabled()) onClick.Invoke();
    }

    static void Reflect(engine::TypeBuilder<ButtonStandIn>& t) {
        t.Field("onClick", &ButtonStandIn::onClick).Field("interactable", &ButtonStandIn::interactable).Method("Click", &ButtonStandIn::Click);
    }
};

} // namespace game
