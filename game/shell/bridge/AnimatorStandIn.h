#pragma once
// Stands in for engine::Animator until the animation module lands: it keeps the parameters and the
// state last played, which is all the shell's code and tests look at. Switch the alias in
// game/shell/EngineParts.h when the engine offers the real one.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

namespace game {

class AnimatorStandIn : public engine::Component {
    TIARA_COMPONENT(AnimatorStandIn)
public:
    /// The state entered at start (and by Rebind).
    std::string defaultState;

    void SetBool(const std::string& name, bool value) { bools[name] = value; }
    bool GetBool(const std::string& name) const {
        auto it = bools.find(name);
        return it != bools.end() && it->second;
    }
    void SetTrigger(const std::string& name) { triggers.push_back(name); }
    void SetInteger(const std::string& name, int value) { ints[name] = value; }
    int GetInteger(const std::string& name) const {
        auto it = ints.find(name);
        return it == ints.end() ? 0 : it->second;
    }
    void Play(const std::string& stateName) {
        state = stateName;
        played.push_back(stateName);
    }
    void Rebind() {
        bools.clear();
        ints.clear();
        triggers.clear();
        state = defaultState;
    }
    bool IsInState(const std::string& stateName) const { return state == stateName; }

    /// What tests read: the state now, every state played so far, the triggers set.
    std::string state;
    std::vector<std::string> played;
    std::vector<std::string> triggers;

    static void Reflect(engine::TypeBuilder<AnimatorStandIn>& t) {
        t.Field("defaultState", &AnimatorStandIn::defaultState)
            .Method("Play", &AnimatorStandIn::Play)
            .Method("SetTrigger", &AnimatorStandIn::SetTrigger)
            .Method("Rebind", &AnimatorStandIn::Rebind);
    }

private:
    std::map<std::string, bool> bools;
    std::map<std::string, int> ints;
};

} // namespace game
