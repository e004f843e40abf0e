#pragma once
// What sits on every target a tool works on, beside the target's trigger area, and decides when the
// target is done. The tool steps the condition (once on touching, or once per physics step while it
// stays or rubs, as `effectTriggerEnum` says), tells it when it arrives and leaves, and listens to
// `event_TargetDone` while it is connected; scene authors wire more reactions to that event.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "game/toolkit/EEffectTriggerEnum.h"

#include <string>
#include <string_view>

namespace game {

class TargetConditionBase : public engine::Behaviour {
public:
    /// A tool's current target is kept as a reference to any condition.
    static constexpr const char* kTypeName = "TargetConditionBase";

    /// Whether this target's completion brings the tool closer to its own completion.
    bool countTarget = true;
    EEffectTriggerEnum effectTriggerEnum = EEffectTriggerEnum::OnTouchEnter;
    engine::Event<> event_TargetDone;

    TargetConditionBase() { countTarget = true; }

    /// One step of the condition.
    virtual void TargetCondition() = 0;
    /// The tool has arrived (targets met by staying only).
    virtual void TargetEffects_Start() = 0;
    /// The tool has left, or moved on to another of its targets.
    virtual void TargetEffects_Stop() = 0;

    static void Reflect(engine::TypeBuilder<TargetConditionBase>& t) {
        t.Field("countTarget", &TargetConditionBase::countTarget)
            .Field("effectTriggerEnum", &TargetConditionBase::effectTriggerEnum)
            .Field("event_TargetDone", &TargetConditionBase::event_TargetDone);
    }

protected:
    /// The target's path, to say where a content fault is.
    std::string Where() const;
    /// Conditions that add up contact time need repeated steps: a target set to be stepped once on
    /// touching says so at start-up.
    void RequireRepeatedSteps(std::string_view condition) const;
    /// Switches off this target's own trigger area, so no tool can hit it again.
    void DisableOwnArea() const;
};

} // namespace game
