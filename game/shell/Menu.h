#pragma once
// A panel that opens and closes through its animation state machine's boolean "IsOpen".

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "game/shell/EngineParts.h"

#include <string>

namespace game {

class Menu : public engine::Behaviour {
    TIARA_COMPONENT(Menu)
public:
    static constexpr const char* kIsOpen = "IsOpen";

    engine::Ref<Animator> _animtor;

    bool IsOpen();
    void SetIsOpen(bool value);
    /// Deactivates the panel's own object.
    void ResetObject();
    /// Deactivates the active scene object of that name, if there is one.
    void DisableObject(const std::string& objectName);

    void Awake() override;

    static void Reflect(engine::TypeBuilder<Menu>& t) {
        t.Method("SetIsOpen", &Menu::SetIsOpen)
            .Method("ResetObject", &Menu::ResetObject)
            .Method("DisableObject", &Menu::DisableObject);
    }

private:
    Animator* Anim();
    bool openWithoutAnimator = false;
    bool reportedMissingAnimator = false;
};

} // namespace game
