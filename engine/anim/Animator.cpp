/*
 * Runs one node's animation state machine from a loaded controller. Bind turns the controller's
 * slots into nodes and components to write to, and Advance then takes at most one transition,
 * moves the clip clock, writes the sampled values and last fires the events passed on the way. The
 * parameter setters only store integers, which the next Advance tests. Tracks, bindings and the
 * blend scratch arrays share the controller's slot index, so they are usable only after a
 * successful Bind, which is why the public entry points go through EnsureBound or check for a
 * loaded controller.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Built on first call, so it does not depend on the order in which files initialise their statics.
// It holds plain pointers, so an animator has to leave it before it dies.
std::vector<Animator*>& LiveList() {
    static std::vector<Animator*> live;
    return live;
}

// A value that is none of the listed kinds, such as an event without an argument, counts as None.
ArgKind KindOf(const MethodArg& a) {
    if (std::holds_alternative<std::string>(a)) return ArgKind::String;
    if (std::holds_alternative<int>(a)) return ArgKind::Int;
    if (std::holds_alternative<float>(a)) return ArgKind::Float;
    if (std::holds_alternative<bool>(a)) return ArgKind::Bool;
    if (std::holds_alternative<Ref<Node>>(a)) return ArgKind::Node;
    return ArgKind::None;
}

// CurrentStateName returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoState;

} // namespace

// Everything not named here keeps its default: unbound, no state, no bindings. Copying the
// bindings would make the copy write to the original's nodes.
Animator::Animator(const Animator& other)
    : Component(other), controller(other.controller), enabledOnLoad(other.enabledOnLoad) {}

Animator::~Animator() {
    // Erasing an absent pointer does nothing, so this is harmless after OnDisable and still
    // prevents a dangling entry when OnDisable did not run.
    std::erase(LiveList(), this);
}

// This is the list itself, not a copy: enabling or disabling an animator changes it, so a caller
// that may trigger either while walking it needs its own snapshot.
const std::vector<Animator*>& Animator::Live() {
    return LiveList();
}

const AnimatorController* Animator::Controller() const {
    return loaded.get();
}

std::string Animator::Where() const {
    const std::string file = controller.path.empty() ? std::string("Animator") : controller.path;
    return file + ": " + (GetNode() ? GetNode()->Path() : std::string("(no node)"));
}

// Advance runs every frame, so each distinct message is logged once per animator. The set is not
// cleared on a new bind, and it is mutable because const getters report too.
void Animator::Report(const std::string& what) const {
    if (!reported.insert(what).second) return;
    Log::Error(Where() + ": " + what);
}

// --- lifecycle ------------------------------------------------------------------------------

void Animator::Awake() {
    // Binding still follows for an animator that starts disabled, so faults in its targets and
    // events show at load.
    if (!enabledOnLoad) SetEnabled(false);
    EnsureBound();
}

// An animator not bound yet needs no reset here, because Bind ends with one.
void Animator::OnEnable() {
    LiveList().push_back(this);
    if (restartOnEnable) {
        restartOnEnable = false;
        if (bound) ResetMachine();
    }
}

// The reason for the disable has to be noted now: by the time OnEnable runs the node is active
// again and the two cases look alike.
void Animator::OnDisable() {
    std::erase(LiveList(), this);
    // Only a deactivated node starts afresh; a disabled component just freezes.
    restartOnEnable = GetNode() && !GetNode()->ActiveInHierarchy();
}

// --- binding --------------------------------------------------------------------------------

void Animator::EnsureBound() {
    // Code may add an animator and set its controller afterwards: bind to whatever is set now.
    if ((bound && boundPath == controller.path) || controller.path.empty()) return;
    Bind();
}

void Animator::Bind() {
    // Marked before the load, so a missing or broken file is not tried again every frame. Setting
    // a different path makes EnsureBound try once more.
    bound = true;
    boundPath = controller.path;
    bindings.clear();
    loaded = AnimatorController::Load(controller.path);
    if (!loaded) return; // the controller's load already logged why
    const AnimatorController& c = *loaded;
    Node* self = GetNode();
    // All three arrays have one entry per slot and are indexed by a track's slot. A slot that
    // cannot be resolved keeps its entry with Sink::None, which Write ignores, so the other
    // indexes stay right.
    bindings.assign(c.slots.size(), Binding{});
    scratch.assign(c.slots.size(), AnimValue{});
    scratchSet.assign(c.slots.size(), 0);
    for (std::size_t i = 0; i < c.slots.size(); ++i) {
        const AnimSlot& slot = c.slots[i];
        Binding& b = bindings[i];
        Node* target = slot.target.empty() ? self : (self ? self->Find(slot.target) : nullptr);
        if (!target) {
            Report("clip target \"" + slot.target + "\" not found below the animator's node");
            continue;
        }
        b.node = target;
        using Sink = Binding::Sink;
        switch (slot.property) {
        case AnimProperty::Position:
            // Chosen once per bind: a node with a rect is moved through its anchored position, any
            // other through its local position.
            b.sink = target->HasRect() ? Sink::AnchoredPosition : Sink::Position;
            break;
        case AnimProperty::Scale:
            b.sink = Sink::Scale;
            break;
        case AnimProperty::Rotation:
            b.sink = Sink::Rotation;
            break;
        case AnimProperty::Active:
            b.sink = Sink::Active;
            break;
        case AnimProperty::Alpha:
            // Only one component receives the alpha. A CanvasGroup wins over an Image, and an
            // Image over a Text.
            if (auto* g = target->GetComponent<CanvasGroup>())
                b.component = g, b.sink = Sink::GroupAlpha;
            else if (auto* im = target->GetComponent<Image>())
                b.component = im, b.sink = Sink::ImageAlpha;
            else if (auto* tx = target->GetComponent<Text>())
                b.component = tx, b.sink = Sink::TextAlpha;
            break;
        case AnimProperty::Color:
            if (auto* im = target->GetComponent<Image>())
                b.component = im, b.sink = Sink::ImageColor;
            else if (auto* tx = target->GetComponent<Text>())
                b.component = tx, b.sink = Sink::TextColor;
            break;
        case AnimProperty::FillAmount:
            if (auto* im = target->GetComponent<Image>()) b.component = im, b.sink = Sink::ImageFill;
            break;
        }
        // Position, scale, rotation and active need only the node and have a sink by now, so just
        // the three component properties can get here. That is why the last choice below can name
        // Image for the fill amount.
        if (b.sink == Sink::None) {
            const char* needs = slot.property == AnimProperty::Alpha   ? "CanvasGroup, Image or Text"
                                : slot.property == AnimProperty::Color ? "Image or Text"
                                                                       : "Image";
            Report("clip target \"" + slot.target + "\" has no " + needs + " for " + ToString(slot.property));
            continue;
        }
        // Taken before this controller's clips write anything, so Rebind can put the property
        // back.
        b.authored = Read(b);
    }
    // Events call methods of this node's components: check now, so a typo shows at load.
    for (const AnimationClip& clip : c.clips)
        for (const AnimEventDef& ev : clip.events) {
            const std::string name = ev.type.empty() ? ev.method : ev.type + "." + ev.method;
            const MethodInfo* found = nullptr;
            if (self)
                for (const auto& comp : self->Components()) {
                    // The same search as CallEvent: without a type name the first component that
                    // has the method wins, so the method checked here is the one that will be
                    // called.
                    const TypeInfo* type = comp->TypePtr();
                    if (!type || (!ev.type.empty() && type->name != ev.type)) continue;
                    if ((found = type->FindMethod(ev.method))) break;
                }
            // Kinds must match exactly: an argument written as 2 is an Int and is reported against
            // a method that takes a Float.
            if (!found)
                Report("clip \"" + clip.name + "\": event method \"" + name +
                       "\" is not on the node's components");
            else if (found->arg != KindOf(ev.argument))
                Report("clip \"" + clip.name + "\": event method \"" + name + "\" takes " +
                       ToString(found->arg) + ", the event gives " + ToString(KindOf(ev.argument)));
        }
    ResetMachine();
}

// Authored values are written at once rather than at the next advance. If EnsureBound has only
// just bound, they equal the current ones and nothing visibly changes.
void Animator::Rebind() {
    EnsureBound();
    if (!loaded) return;
    for (auto& b : bindings) {
        if (b.sink != Binding::Sink::None && b.node) Write(b, b.authored);
    }
    ResetMachine();
}

// Puts parameters, pending triggers included, back to their defaults and drops a running
// cross-fade. Properties are left alone: they keep the last written value until a clip writes them
// again.
void Animator::ResetMachine() {
    if (!loaded) return;
    params.resize(loaded->parameters.size());
    for (std::size_t i = 0; i < params.size(); ++i)
        params[i] = loaded->parameters[i].defaultValue;
    blendFrom = -1;
    EnterState(loaded->defaultState);
}

// The serial rises even when the same state is entered again, so FireEvents can tell that an event
// restarted it. blendFrom is left to the caller, which must save the old state and time first
// because both are overwritten here.
void Animator::EnterState(int s) {
    state = s;
    stateTime = 0;
    stateFresh = true;
    ++stateSerial;
}

// --- values ---------------------------------------------------------------------------------

AnimValue Animator::Read(const Binding& b) const {
    AnimValue v;
    Node* n = b.node.Get();
    if (!n) return v;
    using Sink = Binding::Sink;
    auto put2 = [&v](Vec2 p) { v.v[0] = p.x, v.v[1] = p.y; };
    auto putColor = [&v](const Color& c) { v.v[0] = c.r, v.v[1] = c.g, v.v[2] = c.b, v.v[3] = c.a; };
    // The sink decides the casts below, which hold because Bind sets sink and component together.
    // A component that has gone leaves the value at its default.
    Component* c = b.component.Get();
    switch (b.sink) {
    case Sink::None:
        break;
    case Sink::Position:
        put2(n->LocalPosition());
        break;
    case Sink::AnchoredPosition:
        put2(n->AnchoredPosition());
        break;
    case Sink::Scale:
        put2(n->LocalScale());
        break;
    case Sink::Rotation:
        v.v[0] = n->LocalRotation();
        break;
    case Sink::Active:
        // Stored as 1 or 0 so that it fits the common value type; Write turns it back at 0.5.
        v.v[0] = n->ActiveSelf() ? 1.0f : 0.0f;
        break;
    case Sink::GroupAlpha:
        if (c) v.v[0] = static_cast<CanvasGroup*>(c)->alpha;
        break;
    case Sink::ImageAlpha:
        if (c) v.v[0] = static_cast<Image*>(c)->color.a;
        break;
    case Sink::TextAlpha:
        if (c) v.v[0] = static_cast<Text*>(c)->color.a;
        break;
    case Sink::ImageColor:
        if (c) putColor(static_cast<Image*>(c)->color);
        break;
    case Sink::TextColor:
        if (c) putColor(static_cast<Text*>(c)->color);
        break;
    case Sink::ImageFill:
        if (c) v.v[0] = static_cast<Image*>(c)->fillAmount;
        break;
    }
    return v;
}

void Animator::Write(Binding& b, const AnimValue& v) {
    Node* n = b.node.Get();
    if (!n) return;
    using Sink = Binding::Sink;
    Component* c = b.component.Get();
    auto color = [&v] { return Color{v.v[0], v.v[1], v.v[2], v.v[3]}; };
    switch (b.sink) {
    case Sink::None:
        break;
    case Sink::Position:
        n->SetLocalPosition({v.v[0], v.v[1]});
        break;
    case Sink::AnchoredPosition:
        n->SetAnchoredPosition({v.v[0], v.v[1]});
        break;
    case Sink::Scale:
        n->SetLocalScale({v.v[0], v.v[1]});
        break;
    case Sink::Rotation:
        n->SetLocalRotation(v.v[0]);
        break;
    case Sink::Active: {
        const bool active = v.v[0] >= 0.5f;
        // A clip writes its tracks on every advance, so SetActive is called only on a real change.
        if (n->ActiveSelf() != active) n->SetActive(active);
        break;
    }
    case Sink::GroupAlpha:
        if (c) static_cast<CanvasGroup*>(c)->SetAlpha(v.v[0]);
        break;
    case Sink::ImageAlpha:
        // Keys may lie far outside 0 to 1 and this goes straight into the field, so the limit is
        // applied here.
        if (c) static_cast<Image*>(c)->color.a = std::clamp(v.v[0], 0.0f, 1.0f);
        break;
    case Sink::TextAlpha:
        if (c) static_cast<Text*>(c)->color.a = std::clamp(v.v[0], 0.0f, 1.0f);
        break;
    case Sink::ImageColor:
        if (c) static_cast<Image*>(c)->color = color();
        break;
    case Sink::TextColor:
        if (c) static_cast<Text*>(c)->color = color();
        break;
    case Sink::ImageFill:
        if (c) static_cast<Image*>(c)->SetFillAmount(v.v[0]);
        break;
    }
}

float Animator::KeptFinite(int s, float time) const {
    // Time in a state grows without end while the state lasts; long before a float runs out (or a
    // fast state's time becomes infinite), a loop is wound back by whole cycles and a clip that
    // plays once is held at its end: either looks the same.
    if (std::isfinite(time) && time < kLongestStateTime) return time;
    const AnimState& st = loaded->states[s];
    const float len = st.clip >= 0 ? loaded->clips[st.clip].length : 0;
    // A time that is not finite is held at the clip's end, and a state with no clip or a zero
    // length goes back to 0. Otherwise a looping clip of 2.5 s at 86401 s is wound back to 1 s,
    // and one that plays once is held at 2.5 s.
    if (!std::isfinite(time) || len <= 0) return len > 0 ? len : 0;
    return st.loop ? std::fmod(time, len) : std::min(time, len);
}

// Turns unwrapped state time into a position in the clip. With a length of 2 s, a time of 5 gives
// 1 when looping and 2 when not; exactly 4 gives 0 for a loop, its first moment again.
float Animator::ClipTime(int s, float time) const {
    const AnimState& st = loaded->states[s];
    if (st.clip < 0) return 0;
    const float len = loaded->clips[st.clip].length;
    if (len <= 0) return 0;
    return st.loop ? std::fmod(time, len) : std::min(time, len);
}

// The outgoing clip's samples are parked by slot first, then the incoming clip mixes with those it
// shares. A property only in the incoming clip is written at full value at once; one only in the
// outgoing clip is not written and keeps its last value.
void Animator::ApplyClip(int clip, float time, const AnimationClip* blendClip, float blendTime,
                         float weight) {
    if (blendClip)
        for (const AnimTrack& t : blendClip->tracks) {
            scratch[t.slot] = t.Sample(blendTime);
            scratchSet[t.slot] = 1;
        }
    if (clip >= 0)
        for (const AnimTrack& t : loaded->clips[clip].tracks) {
            AnimValue v = t.Sample(time);
            // A node cannot be half active, so the incoming clip's value applies from the start of
            // the fade.
            if (scratchSet[t.slot] && t.property != AnimProperty::Active) {
                const AnimValue& from = scratch[t.slot];
                // From 10 to 20 at weight 0.25 gives 12.5.
                for (int i = 0; i < 4; ++i)
                    v.v[i] = from.v[i] + (v.v[i] - from.v[i]) * weight;
            }
            Write(bindings[t.slot], v);
        }
    // Only the flags set above are cleared, which leaves the whole array at zero for the next
    // call.
    if (blendClip)
        for (const AnimTrack& t : blendClip->tracks)
            scratchSet[t.slot] = 0;
}

// --- the machine ----------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimTransition& t) const {
    // All conditions must hold, and an empty list passes. Triggers are only tested here, so one
    // stays set when another condition or the exit time holds the transition back.
    for (const AnimCondition& c : t.conditions) {
        const int v = params[c.parameter];
        bool ok = false;
        switch (c.kind) {
        case AnimConditionKind::IfTrue:
        case AnimConditionKind::Trigger:
            ok = v != 0;
            break;
        case AnimConditionKind::IfFalse:
            ok = v == 0;
            break;
        case AnimConditionKind::Equals:
            ok = v == c.value;
            break;
        case AnimConditionKind::NotEquals:
            ok = v != c.value;
            break;
        case AnimConditionKind::Greater:
            ok = v > c.value;
            break;
        case AnimConditionKind::Less:
            ok = v < c.value;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimTransition& t) const {
    // Time is not wrapped, so an exit time of 2 on a loop waits for two cycles. The small slack
    // covers rounding, as when sixty steps of 1/60 s add up to just under 1. A state without a
    // clip counts as 1 and passes any exit time up to 1.
    return !t.hasExitTime || NormalizedTime() >= t.exitTime - 1e-5f;
}

// Clears only the triggers the taken transition tests. Others stay set until a later transition
// uses them or ResetTrigger is called.
void Animator::ConsumeTriggers(const AnimTransition& t) {
    for (const AnimCondition& c : t.conditions)
        if (c.kind == AnimConditionKind::Trigger) params[c.parameter] = 0;
}

void Animator::Advance(float dt) {
    EnsureBound();
    if (!loaded || state < 0) {
        // Only the empty path is reported here; a failed load was logged when it happened.
        if (controller.path.empty()) Report("no controller file is set");
        return;
    }
    const AnimatorController& c = *loaded;

    // "Any" transitions first, then those from the current state; one transition per advance.
    const AnimTransition* taken = nullptr;
    for (int pass = 0; pass < 2 && !taken; ++pass)
        for (const AnimTransition& t : c.transitions) {
            if (pass == 0 ? t.from != AnimTransition::kAnyState : t.from != state) continue;
            // Without this, a condition that stays true, such as a bool, would restart its own
            // target state on every advance.
            if (t.from == AnimTransition::kAnyState && t.to == state && !t.toSelf) continue;
            if (ConditionsHold(t) && ExitTimeReached(t)) {
                taken = &t;
                // The first match in file order wins.
                break;
            }
        }
    if (taken) {
        ConsumeTriggers(*taken);
        if (taken->duration > 0) {
            // The old state keeps its own clock and goes on playing while it fades. Only one
            // source is kept: a transition taken during a fade starts from the state that was
            // fading in and forgets the earlier one.
            blendFrom = state;
            blendFromTime = stateTime;
            blendElapsed = 0;
            blendDuration = taken->duration;
        } else {
            blendFrom = -1;
        }
        // Has to follow the saving of state and stateTime above. The new state is then moved by
        // this same step, so it does not lose a frame.
        EnterState(taken->to);
    }

    // A step that is not a finite number of seconds (a stalled clock, a caller's bad value) moves
    // nothing.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    const AnimState& st = c.states[state];
    const float from = stateTime;
    stateTime = KeptFinite(state, stateTime + dt * st.speed);
    const AnimationClip* blendClip = nullptr;
    float weight = 1;
    if (blendFrom >= 0) {
        blendFromTime = KeptFinite(blendFrom, blendFromTime + dt * c.states[blendFrom].speed);
        // The fade runs in plain seconds whatever the states' speeds: 0.05 s into a 0.2 s fade the
        // weight is 0.25.
        blendElapsed += dt;
        if (blendElapsed >= blendDuration) {
            // With no blend clip and the weight still 1, the incoming clip is written in full on
            // this very step.
            blendFrom = -1;
        } else {
            weight = blendElapsed / blendDuration;
            if (c.states[blendFrom].clip >= 0) blendClip = &c.clips[c.states[blendFrom].clip];
        }
    }
    // Values go out before events, so a method called by an event sees this step's values.
    ApplyClip(st.clip, ClipTime(state, stateTime), blendClip,
              blendClip ? ClipTime(blendFrom, blendFromTime) : 0, weight);

    const bool includeFrom = stateFresh;
    // Cleared before the events fire: an event may call Play, which sets the flag again, and
    // clearing it afterwards would lose the new state's events at time 0. FireEvents comes last
    // because an event may destroy this animator.
    stateFresh = false;
    if (st.clip >= 0 && !c.clips[st.clip].events.empty())
        FireEvents(c.clips[st.clip], from, stateTime, includeFrom);
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    const Ref<Animator> self(this);
    const unsigned serial = stateSerial;
    const bool loop = loaded->states[state].loop && clip.length > 0;
    // Looping clips pass their events once per cycle; a long stall is capped to a few cycles.
    float cycle = loop ? std::floor(from / clip.length) * clip.length : 0;
    // At most 64 cycles are visited per step; events of later cycles are skipped.
    for (int guard = 0; guard < 64; ++guard) {
        for (const AnimEventDef& ev : clip.events) {
            const float at = cycle + ev.time;
            // Relies on the clip's events being sorted by time.
            if (at > to) break;
            if (at < from || (at == from && !includeFrom)) continue;
            CallEvent(ev);
            // The call may have destroyed this animator, or played another state.
            if (!self || serial != stateSerial) return;
        }
        if (!loop) return;
        cycle += clip.length;
        if (cycle > to) return;
    }
}

// Calls the first match only, and does nothing if there is none, which Bind has reported already.
void Animator::CallEvent(const AnimEventDef& ev) {
    Node* self = GetNode();
    if (!self) return;
    for (const auto& i : self->Components()) {
        Component* comp = i.get();
        const TypeInfo* type = comp->TypePtr();
        if (!type || (!ev.type.empty() && type->name != ev.type)) continue;
        if (const MethodInfo* m = type->FindMethod(ev.method)) {
            m->call(*comp, ev.argument);
            // Leaves the loop at once, since the call may have changed the component list being
            // walked.
            return;
        }
    }
}

// --- parameters -----------------------------------------------------------------------------

int Animator::Parameter(std::string_view name, AnimParamType type, const char* operation) const {
    // Lets a const getter bind on first use, so parameters work before Awake. Binding resets them,
    // so it has to come before the index is used.
    const_cast<Animator*>(this)->EnsureBound();
    if (!loaded) return -1;
    const int i = loaded->FindParameter(name);
    if (i < 0) {
        Report(std::string(operation) + ": no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    // A parameter of another type is refused, not converted, although all are stored as integers.
    if (loaded->parameters[i].type != type) {
        Report(std::string(operation) + ": parameter \"" + std::string(name) + "\" is " +
               WithArticle(loaded->parameters[i].type) + ", not " + WithArticle(type));
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, AnimParamType::Bool, "SetBool"); i >= 0) params[i] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimParamType::Bool, "GetBool");
    // An unknown name or a wrong type reads as false.
    return i >= 0 && params[i] != 0;
}

void Animator::SetTrigger(std::string_view name) {
    // Stays at 1 until a transition uses it, so setting it twice before the next advance counts
    // once.
    if (int i = Parameter(name, AnimParamType::Trigger, "SetTrigger"); i >= 0) params[i] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimParamType::Trigger, "ResetTrigger"); i >= 0) params[i] = 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, AnimParamType::Int, "SetInteger"); i >= 0) params[i] = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimParamType::Int, "GetInteger");
    return i >= 0 ? params[i] : 0;
}

// --- states ---------------------------------------------------------------------------------

void Animator::Play(std::string_view stateName) {
    EnsureBound();
    if (!loaded) return;
    const int s = loaded->FindState(stateName);
    if (s < 0) {
        Report("Play: no state \"" + std::string(stateName) + "\"");
        return;
    }
    // Drops a running fade but leaves the parameters as they are. Playing the current state
    // restarts it.
    blendFrom = -1;
    EnterState(s);
}

// During a cross-fade the incoming state is already the current one.
bool Animator::IsInState(std::string_view stateName) const {
    return loaded && state >= 0 && loaded->states[state].name == stateName;
}

const std::string& Animator::CurrentStateName() const {
    // The reference points into the loaded controller, so it should not be kept across a change of
    // controller.
    return loaded && state >= 0 ? loaded->states[state].name : kNoState;
}

float Animator::NormalizedTime() const {
    if (!loaded || state < 0) return 0;
    const AnimState& st = loaded->states[state];
    const float len = st.clip >= 0 ? loaded->clips[st.clip].length : 0;
    // A clip that plays once also goes above 1: 3 s in a state with a 2 s clip gives 1.5. With no
    // clip or a zero length the state counts as finished.
    return len > 0 ? stateTime / len : 1.0f;
}

} // namespace engine

TIARA_REGISTER(engine::Animator)
