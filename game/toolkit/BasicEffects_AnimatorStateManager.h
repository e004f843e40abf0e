#pragma once
// Counts an animation state machine's integer "Counter" up or down, for content whose states follow
// a count (a picture that changes with every target done).

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "game/shell/EngineParts.h"

namespace game {

class BasicEffects_AnimatorStateManager : public engine::Behaviour {
    TIARA_COMPONENT(BasicEffects_AnimatorStateManager)
public:
    static constexpr const char* kCounter = "Counter";

    /// Set in the editor, or the one on the same object.
    engine::Ref<Animator> anim;

    void Awake() override;

    void Effect_IncreaseStateCounter();
    void Effect_DecreaseStateCounter();

    static void Reflect(engine::TypeBuilder<BasicEffects_AnimatorStateManager>& t) {
        t.Field("anim", &BasicEffects_AnimatorStateManager::anim)
            .Method("Effect_IncreaseStateCounter",
                    &BasicEffects_AnimatorStateManager::Effect_IncreaseStateCounter)
            .Method("Effect_DecreaseStateCounter",
                    &BasicEffects_AnimatorStateManager::Effect_DecreaseStateCounter);
    }

private:
    void Add(int step);
};

} // namespace game
