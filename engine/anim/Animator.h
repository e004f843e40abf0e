#pragma once
// Animator: runs an animation state machine from a controller file on its node. The AnimationSystem
// advances every active, enabled animator once a frame (frame step 6). Clip tracks write to nodes
// below this one ("" is the node itself, "Panel/Title" a descendant), found when the animator binds
// (at Awake, or on first use). Parameters set by code are seen at the next advance.
//
// Deactivating the node and activating it again starts the machine afresh: default state from its
// start, parameters at their defaults (as the game's panels expect: activate, then set "IsOpen").
// Disabling the component only freezes it; enabling it again resumes where it stopped.

#include "engine/anim/AnimatorController.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator : public Component {
    TIARA_COMPONENT(Animator)
public:
    /// A controller file under content/ ("anim/menu.controller.json").
    AssetPath controller;

    Animator() = default;
    /// A copy binds afresh to its own node.
    Animator(const Animator& other);
    ~Animator() override;

    // --- parameters --------------------------------------------------------------------------
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // --- states ------------------------------------------------------------------------------
    /// Enters the state at its start at once (no cross-fade); seen from the next advance.
    void Play(std::string_view stateName);
    /// Back to the default state, parameters at their defaults, and every animated property at the
    /// value it had when the animator bound.
    void Rebind();
    bool IsInState(std::string_view stateName) const;
    /// The current state's name, or "" when there is no controller.
    const std::string& CurrentStateName() const;
    /// Time in the current state over its clip's length (above 1 once a looping clip wraps).
    float NormalizedTime() const;
    bool IsInTransition() const { return blendFrom >= 0; }

    /// Advances by `dt` seconds: transitions, clip time, property values, events. The system calls
    /// this; tests may too.
    void Advance(float dt);

    /// The loaded controller (null when the file is missing or the field is empty).
    const AnimatorController* Controller() const;
    /// Binds now if it has not yet (Awake does it for animators in a live scene).
    void EnsureBound();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Every active, enabled animator, in the order they were enabled.
    static const std::vector<Animator*>& Live();

    static void Reflect(TypeBuilder<Animator>& t) {
        t.Field("controller", &Animator::controller)
            .Field("enabled", &Animator::enabledOnLoad)
            .Method("Play", &Animator::PlayByName)
            .Method("SetTrigger", &Animator::SetTriggerByName)
            .Method("Rebind", &Animator::Rebind);
    }

private:
    struct Binding {
        Ref<Node> node;
        Ref<Component> component; ///< CanvasGroup, Image or Text, by `sink`
        enum class Sink {
            None,
            Position,
            AnchoredPosition,
            Scale,
            Rotation,
            Active,
            GroupAlpha,
            ImageColor,
            ImageAlpha,
            TextColor,
            TextAlpha,
            ImageFill
        } sink = Sink::None;
        AnimValue authored;
    };

    void Bind();
    void ResetMachine();
    void EnterState(int state);
    bool ConditionsHold(const AnimTransition& t) const;
    bool ExitTimeReached(const AnimTransition& t) const;
    void ConsumeTriggers(const AnimTransition& t);
    void ApplyClip(int clip, float time, const AnimationClip* blendClip, float blendTime, float weight);
    void Write(Binding& b, const AnimValue& v);
    AnimValue Read(const Binding& b) const;
    float ClipTime(int state, float time) const;
    /// `time` in `state`, brought back within reach of a float's precision.
    float KeptFinite(int state, float time) const;
    /// Seconds in one state beyond which its time is wound back (a day).
    static constexpr float kLongestStateTime = 86400;
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    void CallEvent(const AnimEventDef& ev);
    int Parameter(std::string_view name, AnimParamType type, const char* operation) const;
    void Report(const std::string& what) const;
    std::string Where() const;
    void PlayByName(const std::string& stateName) { Play(stateName); }
    void SetTriggerByName(const std::string& name) { SetTrigger(name); }

    bool enabledOnLoad = true;
    std::shared_ptr<const AnimatorController> loaded;
    bool bound = false;
    std::string boundPath;
    std::vector<Binding> bindings;
    std::vector<int> params;
    int state = -1;
    float stateTime = 0;    ///< seconds of clip time since the state was entered
    bool stateFresh = true; ///< no advance yet since entering: events at time 0 are still due
    int blendFrom = -1;
    float blendFromTime = 0;
    float blendElapsed = 0;
    float blendDuration = 0;
    unsigned stateSerial = 0;
    bool restartOnEnable = false;
    std::vector<AnimValue> scratch;
    std::vector<unsigned char> scratchSet;
    mutable std::set<std::string, std::less<>> reported;
};

} // namespace engine
