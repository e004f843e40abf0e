/*
 * Builds an AnimatorController from a JSON document and shares loaded controllers through a cache.
 * Parse works in a fixed order, because later parts look up earlier ones by name and keep only
 * their index: parameters, clips, states, default state, transitions, and finally the slots shared
 * by tracks. Mistakes are collected as faults and the broken piece is dropped or given a usable
 * value, so one slip does not lose the whole file. The animator relies on what is checked here,
 * such as valid indexes and events in time order.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/DataFileReader.h"
#include "engine/core/Log.h"
#include "engine/scene/Content.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

const char* ToString(AnimParamType type) {
    switch (type) {
    case AnimParamType::Bool:
        return "bool";
    case AnimParamType::Trigger:
        return "trigger";
    case AnimParamType::Int:
        return "int";
    }
    return "?";
}

// For messages that read as a sentence, such as "is an int, not a bool".
const char* WithArticle(AnimParamType type) {
    switch (type) {
    case AnimParamType::Bool:
        return "a bool";
    case AnimParamType::Trigger:
        return "a trigger";
    case AnimParamType::Int:
        return "an int";
    }
    return "?";
}

// Returns the position, or -1 when the name is absent. Conditions store this index, and each
// animator keeps its current values in the same order. Parse also uses it to detect duplicates.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// The result is what transitions and the animator use as a state's identity, so the order of
// states must not change after parsing.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

// A thousand times the authored pace: far beyond any animation a child could follow.
constexpr float kFastestState = 1000;

// The match is exact and case-sensitive, and `out` is left untouched when nothing matches.
bool ParseProperty(std::string_view s, AnimProperty& out) {
    static const std::pair<std::string_view, AnimProperty> kNames[] = {
        {"position", AnimProperty::Position},    {"scale", AnimProperty::Scale},
        {"rotation", AnimProperty::Rotation},    {"alpha", AnimProperty::Alpha},
        {"color", AnimProperty::Color},          {"active", AnimProperty::Active},
        {"fillAmount", AnimProperty::FillAmount}};
    for (const auto& [name, p] : kNames)
        if (name == s) {
            out = p;
            return true;
        }
    return false;
}

// Key values beyond this are no animation but a slip: kept, they would overflow the pixel sizes
// pictures are drawn at, or turn into infinities and NaN between keys.
constexpr float kFarthest = 1e6f;

bool Far(const json& j) {
    // The comparison is negated so that NaN counts as far too, and made in double, before the
    // value is narrowed to float. Exactly 1e6 is still accepted. Something other than a number is
    // not far; the shape checks deal with it.
    return j.is_number() && !(std::fabs(j.get<double>()) <= kFarthest);
}

/// One key value in the property's shape; false (with a fault) when it does not fit.
bool ReadValue(DataFileReader& r, const json& j, AnimProperty property, AnimValue& out) {
    // Runs before the switch, so no branch converts a number that is out of range. Only the direct
    // elements of a list are looked at, since a nested list fails the shape checks anyway.
    if (Far(j) || (j.is_array() && std::any_of(j.begin(), j.end(), Far))) {
        r.Fault("a key value is far out of range (at most 1e6 either way), found " + j.dump());
        return false;
    }
    switch (property) {
    case AnimProperty::Position:
    case AnimProperty::Scale: {
        if (property == AnimProperty::Scale && j.is_number()) {
            // A single number scales both axes: 1.5 means [1.5, 1.5].
            out.v[0] = out.v[1] = j.get<float>();
            return true;
        }
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
            r.Fault(std::string("a ") + ToString(property) + " value is [x, y]" +
                    (property == AnimProperty::Scale ? " or one number" : "") + ", found " + j.dump());
            return false;
        }
        out.v[0] = j[0].get<float>();
        out.v[1] = j[1].get<float>();
        return true;
    }
    case AnimProperty::Color: {
        // Success is judged by whether the codec added a fault, so the count is taken just before
        // the call.
        const std::size_t before = r.Faults().size();
        Color c;
        FieldCodec<Color>::Read(c, j, r);
        if (r.Faults().size() != before) return false;
        out.v[0] = c.r;
        out.v[1] = c.g;
        out.v[2] = c.b;
        out.v[3] = c.a;
        return true;
    }
    case AnimProperty::Active:
        if (!j.is_boolean()) {
            r.Fault("an active value is true or false, found " + j.dump());
            return false;
        }
        // Kept as 1 or 0; the animator switches the node on from 0.5 up.
        out.v[0] = j.get<bool>() ? 1.0f : 0.0f;
        return true;
    // Rotation, alpha and fill amount: one number, held in the first component.
    default:
        if (!j.is_number()) {
            r.Fault(std::string("a ") + ToString(property) + " value is a number, found " + j.dump());
            return false;
        }
        out.v[0] = j.get<float>();
        return true;
    }
}

// Adds the track to the clip only if at least one key is good; a bad key is skipped and the rest
// are kept. `lastTime` is shared by all tracks and events of the clip and only ever grows.
void ParseTrack(DataFileReader& r, const json& tj, AnimationClip& clip, float& lastTime) {
    if (!r.CheckKeys(tj, {"target", "property", "interpolation", "keys", "comment"})) return;
    AnimTrack track;
    r.Read(tj, "target", track.target);
    std::string property;
    if (!r.Read(tj, "property", property)) {
        r.Fault("a track needs a \"property\"");
        return;
    }
    if (!ParseProperty(property, track.property)) {
        r.Fault("unknown property \"" + property +
                "\" (position, scale, rotation, alpha, color, active, fillAmount)");
        return;
    }
    // Stands when the file gives none. An unknown name is a fault, but the track is kept.
    std::string interpolation = "linear";
    r.Read(tj, "interpolation", interpolation);
    if (interpolation == "linear")
        track.interpolation = Interpolation::Linear;
    else if (interpolation == "easeInOut")
        track.interpolation = Interpolation::EaseInOut;
    else if (interpolation == "step")
        track.interpolation = Interpolation::Step;
    else
        r.Fault("unknown interpolation \"" + interpolation + "\" (linear, easeInOut, step)");

    auto keys = tj.find("keys");
    if (keys == tj.end() || !keys->is_array() || keys->empty()) {
        r.Fault("a track needs \"keys\": a list of [time, value]");
        return;
    }
    for (std::size_t i = 0; i < keys->size(); ++i) {
        // Lives for one turn of the loop, so a fault raised in it belongs to this key.
        DataFileScope scope(r, DataFileReader::Item(".keys", i));
        const json& kj = (*keys)[i];
        if (!kj.is_array() || kj.size() != 2 || !kj[0].is_number()) {
            r.Fault("a key is [time, value], found " + kj.dump());
            continue;
        }
        AnimKey key;
        // Checked before the conversion to float below.
        if (Far(kj[0])) {
            r.Fault("a key's time is far out of range (at most 1e6 seconds)");
            continue;
        }
        key.time = kj[0].get<float>();
        if (key.time < 0) {
            r.Fault("a key's time cannot be negative");
            continue;
        }
        // Compared with the last accepted key, not the last one listed: after 0 and 0.5, keys at
        // 0.3 and 0.4 are both refused. Equal times pass.
        if (!track.keys.empty() && key.time < track.keys.back().time) {
            r.Fault("keys must be in time order");
            continue;
        }
        if (!ReadValue(r, kj[1], track.property, key.value)) continue;
        track.keys.push_back(key);
        // Reached only by accepted keys, so a refused one cannot lengthen the clip.
        lastTime = std::max(lastTime, key.time);
    }
    // Every stored track therefore has at least one key to sample.
    if (!track.keys.empty()) clip.tracks.push_back(std::move(track));
}

// An event with a bad time or no method is dropped, while one with an unusable argument is
// reported and kept without it.
void ParseEvent(DataFileReader& r, const json& ej, AnimationClip& clip, float& lastTime) {
    if (!r.CheckKeys(ej, {"time", "method", "argument", "comment"})) return;
    AnimEventDef ev;
    if (auto t = ej.find("time"); t != ej.end() && Far(*t)) {
        r.Fault("an event's time is far out of range (at most 1e6 seconds)");
        return;
    }
    if (!r.Read(ej, "time", ev.time) || ev.time < 0) {
        r.Fault("an event needs a \"time\" of 0 or more");
        return;
    }
    std::string method;
    if (!r.Read(ej, "method", method) || method.empty()) {
        r.Fault("an event needs a \"method\" (\"Type.Method\" or \"Method\")");
        return;
    }
    // Splits at the last dot: "Door.Open" gives type "Door" and method "Open". Without a dot the
    // type stays empty, and the animator looks through all components of its node.
    if (const auto dot = method.rfind('.'); dot != std::string::npos) {
        ev.type = method.substr(0, dot);
        ev.method = method.substr(dot + 1);
    } else {
        ev.method = method;
    }
    if (auto a = ej.find("argument"); a != ej.end()) {
        // The integer test must come before the general number test, which is true for integers as
        // well. So 2 becomes an int and 2.0 a float, which matters because the animator compares
        // argument kinds exactly.
        if (a->is_string())
            ev.argument = a->get<std::string>();
        else if (a->is_boolean())
            ev.argument = a->get<bool>();
        else if (a->is_number_integer())
            ev.argument = a->get<int>();
        else if (a->is_number())
            ev.argument = a->get<float>();
        else
            r.Fault("an event argument is a text, number or true/false");
    }
    // An event after the last key makes the clip longer, so a loop does not wrap before reaching
    // it.
    lastTime = std::max(lastTime, ev.time);
    clip.events.push_back(std::move(ev));
}

// Fills `clip` in place. The name is set first, so the clip has one even when its content is
// refused.
void ParseClip(DataFileReader& r, const std::string& name, const json& cj, AnimationClip& clip) {
    clip.name = name;
    if (!r.CheckKeys(cj, {"length", "tracks", "events", "comment"})) return;
    float lastTime = 0;
    if (auto tracks = cj.find("tracks"); tracks != cj.end()) {
        if (!tracks->is_array())
            r.Fault("\"tracks\" must be a list");
        else
            for (std::size_t i = 0; i < tracks->size(); ++i) {
                DataFileScope scope(r, DataFileReader::Item(".tracks", i));
                ParseTrack(r, (*tracks)[i], clip, lastTime);
            }
    }
    if (auto events = cj.find("events"); events != cj.end()) {
        if (!events->is_array())
            r.Fault("\"events\" must be a list");
        else
            for (std::size_t i = 0; i < events->size(); ++i) {
                DataFileScope scope(r, DataFileReader::Item(".events", i));
                ParseEvent(r, (*events)[i], clip, lastTime);
            }
    }
    // The animator stops at the first event beyond the current step, so the list must be in time
    // order. The stable sort keeps events with equal times in file order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimEventDef& a, const AnimEventDef& b) { return a.time < b.time; });
    // The default when no length is given. Keys up to 1 s and an event at 1.2 s give 1.2; a
    // "length" of 2 then replaces that and leaves 0.8 s of holding at the end.
    clip.length = lastTime;
    if (auto l = cj.find("length"); l != cj.end() && Far(*l)) {
        r.Fault("\"length\" is far out of range (at most 1e6 seconds)");
    } else if (r.Read(cj, "length", clip.length) && clip.length < 0) {
        r.Fault("\"length\" cannot be negative");
        // Goes back to the derived length, as the read has already overwritten it.
        clip.length = lastTime;
    }
}

// Needs the parameters to be parsed already, since it stores an index into them. On a fault it may
// return without adding anything; the caller notices by the fault count.
void ParseCondition(DataFileReader& r, const AnimatorController& c, const json& j, AnimTransition& t) {
    if (!r.CheckKeys(j, {"bool", "is", "trigger", "int", "equals", "notEquals", "greater", "less"})) return;
    const bool hasBool = j.contains("bool"), hasTrigger = j.contains("trigger"), hasInt = j.contains("int");
    // Exactly one of the three must be there, so the choices below need no further check.
    if (int(hasBool) + int(hasTrigger) + int(hasInt) != 1) {
        r.Fault("a condition names one parameter: {\"bool\": N, \"is\": true}, {\"trigger\": N} or "
                "{\"int\": N, \"equals\"|\"notEquals\"|\"greater\"|\"less\": V}");
        return;
    }
    const char* key = hasBool ? "bool" : hasTrigger ? "trigger" : "int";
    const AnimParamType expected = hasBool      ? AnimParamType::Bool
                                   : hasTrigger ? AnimParamType::Trigger
                                                : AnimParamType::Int;
    std::string name;
    if (!r.Read(j, key, name)) return;
    AnimCondition cond;
    cond.parameter = c.FindParameter(name);
    if (cond.parameter < 0) {
        r.Fault("unknown parameter \"" + name + "\"");
        return;
    }
    // The kind has to match the declaration. A trigger tested as a bool, for instance, would not
    // be cleared when the transition is taken.
    if (c.parameters[cond.parameter].type != expected) {
        r.Fault("parameter \"" + name + "\" is " + WithArticle(c.parameters[cond.parameter].type) + ", not " +
                WithArticle(expected));
        return;
    }
    if (hasBool) {
        // Leaving "is" out tests for true.
        bool is = true;
        r.Read(j, "is", is);
        cond.kind = is ? AnimConditionKind::IfTrue : AnimConditionKind::IfFalse;
    } else if (hasTrigger) {
        cond.kind = AnimConditionKind::Trigger;
    } else {
        static const std::pair<const char*, AnimConditionKind> kOps[] = {
            {"equals", AnimConditionKind::Equals},
            {"notEquals", AnimConditionKind::NotEquals},
            {"greater", AnimConditionKind::Greater},
            {"less", AnimConditionKind::Less}};
        // Counts the operators given, as none or several is a fault. {"greater": 1, "less": 5}
        // finds two and is refused; a range is written as two conditions, which must both hold.
        int found = 0;
        for (const auto& [op, kind] : kOps)
            if (r.Read(j, op, cond.value)) {
                cond.kind = kind;
                ++found;
            }
        if (found != 1) {
            r.Fault("an int condition has one of \"equals\", \"notEquals\", \"greater\", \"less\"");
            return;
        }
    }
    if ((hasBool && j.contains("equals")) || (!hasBool && j.contains("is")))
        r.Fault("this test does not fit " + std::string(WithArticle(expected)) + " parameter");
    // Still added after a misfit was reported above, but that fault makes the caller drop the
    // whole transition.
    t.conditions.push_back(cond);
}

// Adds at most one transition to `out`. Parameters and states must be complete by now, because
// both ends and all conditions are looked up by name.
void ParseTransition(DataFileReader& r, const AnimatorController& c, const json& j,
                     std::vector<AnimTransition>& out) {
    if (!r.CheckKeys(j, {"from", "to", "conditions", "exitTime", "duration", "toSelf", "comment"})) return;
    AnimTransition t;
    std::string from, to;
    if (!r.Read(j, "from", from) || !r.Read(j, "to", to)) {
        r.Fault("a transition needs \"from\" (a state or \"Any\") and \"to\"");
        return;
    }
    t.from = from == "Any" ? AnimTransition::kAnyState : c.FindState(from);
    // Tests the name again instead of the index alone, so the marker for "Any" is not mistaken for
    // a failed search.
    if (from != "Any" && t.from < 0) {
        r.Fault("unknown state \"" + from + "\" in \"from\"");
        return;
    }
    t.to = c.FindState(to);
    if (t.to < 0) {
        r.Fault("unknown state \"" + to + "\" in \"to\"");
        return;
    }
    if (auto conds = j.find("conditions"); conds != j.end()) {
        if (!conds->is_array()) {
            r.Fault("\"conditions\" must be a list");
            return;
        }
        // ParseCondition returns nothing, so a rise in the number of faults is the sign that one
        // of them was bad.
        const std::size_t before = r.Faults().size();
        for (std::size_t i = 0; i < conds->size(); ++i) {
            DataFileScope scope(r, DataFileReader::Item(".conditions", i));
            ParseCondition(r, c, (*conds)[i], t);
        }
        // A transition with a broken condition would fire when it should not: drop it.
        if (r.Faults().size() != before) return;
    }
    // Counted in clip lengths, not seconds: 0.5 is halfway through the clip. Whether it is present
    // matters by itself, since an exit time of 0 is allowed.
    t.hasExitTime = r.Read(j, "exitTime", t.exitTime);
    if (t.hasExitTime && t.exitTime < 0) {
        r.Fault("\"exitTime\" cannot be negative");
        // The transition stays, with an exit time that is met at once.
        t.exitTime = 0;
    }
    r.Read(j, "duration", t.duration);
    if (t.duration < 0) {
        r.Fault("\"duration\" cannot be negative");
        // A duration of 0 switches without a cross-fade.
        t.duration = 0;
    }
    // Matters only for transitions from "Any"; the animator does not consult it for one that names
    // its own state in "from".
    r.Read(j, "toSelf", t.toSelf);
    if (t.conditions.empty() && !t.hasExitTime) {
        r.Fault("a transition needs conditions or an \"exitTime\", or it would fire every frame");
        return;
    }
    // The order kept here is the priority: the animator takes the first that fits, with those from
    // "Any" ahead of the others.
    out.push_back(std::move(t));
}

} // namespace

// Returns a controller even when there are faults, so the caller must look at `faults` to learn
// whether the file was good. They are replaced, not appended to.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const json& doc, const std::string& file,
                                                              std::vector<std::string>& faults) {
    auto c = std::make_shared<AnimatorController>();
    c->file = file;
    DataFileReader r(file);
    if (!r.CheckKeys(doc, {"parameters", "states", "defaultState", "transitions", "clips", "comment"})) {
        // The faults have to be handed over on this early way out as well.
        faults = r.TakeFaults();
        return c;
    }

    if (auto params = doc.find("parameters"); params != doc.end()) {
        if (!params->is_array())
            r.Fault("\"parameters\" must be a list");
        else
            for (std::size_t i = 0; i < params->size(); ++i) {
                DataFileScope scope(r, DataFileReader::Item("parameters", i));
                const json& pj = (*params)[i];
                if (!r.CheckKeys(pj, {"name", "type", "default"})) continue;
                AnimParameter p;
                std::string type;
                if (!r.Read(pj, "name", p.name) || p.name.empty() || !r.Read(pj, "type", type)) {
                    r.Fault("a parameter needs a \"name\" and a \"type\" (bool, trigger, int)");
                    continue;
                }
                // The first declaration wins. A second could never be reached by name, as the
                // search stops at the first match.
                if (c->FindParameter(p.name) >= 0) {
                    r.Fault("parameter \"" + p.name + "\" is declared twice");
                    continue;
                }
                if (type == "bool") {
                    p.type = AnimParamType::Bool;
                    bool d = false;
                    r.Read(pj, "default", d);
                    // All parameter values are integers, so a bool is held as 1 or 0.
                    p.defaultValue = d ? 1 : 0;
                } else if (type == "trigger") {
                    p.type = AnimParamType::Trigger;
                    // Only the default is refused; the trigger itself is still added.
                    if (pj.contains("default")) r.Fault("a trigger has no default");
                } else if (type == "int") {
                    p.type = AnimParamType::Int;
                    r.Read(pj, "default", p.defaultValue);
                } else {
                    r.Fault("unknown parameter type \"" + type + "\" (bool, trigger, int)");
                    // The parameter is not added, so conditions that name it are reported as well.
                    continue;
                }
                c->parameters.push_back(std::move(p));
            }
    }

    // Clips before states, so states can name them.
    std::map<std::string, int> clipIndex;
    if (auto clips = doc.find("clips"); clips != doc.end()) {
        if (!clips->is_object())
            r.Fault("\"clips\" must be an object of named clips");
        else
            for (auto it = clips->begin(); it != clips->end(); ++it) {
                DataFileScope scope(r, "clips." + it.key());
                AnimationClip clip;
                ParseClip(r, it.key(), it.value(), clip);
                // Taken before the push, when the size is the index the clip is about to get. A
                // clip with faults is registered too, so states that name it do not raise a second
                // fault.
                clipIndex[it.key()] = static_cast<int>(c->clips.size());
                c->clips.push_back(std::move(clip));
            }
    }

    if (auto states = doc.find("states"); states != doc.end() && states->is_array()) {
        for (std::size_t i = 0; i < states->size(); ++i) {
            DataFileScope scope(r, DataFileReader::Item("states", i));
            const json& sj = (*states)[i];
            if (!r.CheckKeys(sj, {"name", "clip", "speed", "loop", "comment"})) continue;
            AnimState s;
            // "Any" is reserved because a transition's "from" uses it for every state.
            if (!r.Read(sj, "name", s.name) || s.name.empty() || s.name == "Any") {
                r.Fault("a state needs a \"name\" (other than \"Any\")");
                continue;
            }
            if (c->FindState(s.name) >= 0) {
                r.Fault("state \"" + s.name + "\" is declared twice");
                continue;
            }
            std::string clip;
            // A missing or empty name is no fault: the state simply plays no clip. An unknown name
            // is one, yet the state is kept so that transitions to it still resolve.
            if (r.Read(sj, "clip", clip) && !clip.empty()) {
                auto found = clipIndex.find(clip);
                if (found == clipIndex.end())
                    r.Fault("unknown clip \"" + clip + "\"");
                else
                    s.clip = found->second;
            }
            r.Read(sj, "speed", s.speed);
            // Written as a negation so that NaN is refused too. A speed of 0 passes and holds the
            // state's time still.
            if (!(s.speed >= 0)) {
                r.Fault("\"speed\" cannot be negative");
                s.speed = 1;
            } else if (s.speed > kFastestState) {
                r.Fault("\"speed\" is at most " + std::to_string(static_cast<int>(kFastestState)));
                s.speed = kFastestState;
            }
            r.Read(sj, "loop", s.loop);
            c->states.push_back(std::move(s));
        }
    } else {
        r.Fault("\"states\" must be a list with at least one state");
    }

    std::string defaultState;
    if (r.Read(doc, "defaultState", defaultState)) {
        // An unknown name gives -1 here, which the fallback below replaces with the first state.
        c->defaultState = c->FindState(defaultState);
        if (c->defaultState < 0) r.Fault("defaultState: unknown state \"" + defaultState + "\"");
    }
    // Also covers a file that names no default, so a controller with states always has one to
    // start in.
    if (c->defaultState < 0 && !c->states.empty()) c->defaultState = 0;

    if (auto transitions = doc.find("transitions"); transitions != doc.end()) {
        if (!transitions->is_array())
            r.Fault("\"transitions\" must be a list");
        else
            for (std::size_t i = 0; i < transitions->size(); ++i) {
                DataFileScope scope(r, DataFileReader::Item("transitions", i));
                // States and parameters are final by now, so the indexes stored in the transition
                // stay right.
                ParseTransition(r, *c, (*transitions)[i], c->transitions);
            }
    }

    // One binding slot per (target, property), shared by every clip that animates it.
    for (AnimationClip& clip : c->clips)
        for (AnimTrack& t : clip.tracks) {
            // Two clips that move "Panel" share one slot, and a track for the alpha of "Panel"
            // gets another. The animator so binds each property once, and a cross-fade finds the
            // same property in both clips by comparing slot numbers.
            auto same = [&t](const AnimSlot& s) { return s.target == t.target && s.property == t.property; };
            auto it = std::find_if(c->slots.begin(), c->slots.end(), same);
            if (it == c->slots.end()) {
                c->slots.push_back({t.target, t.property});
                // Adding may move the vector's storage, so the old iterator cannot be used any
                // more.
                it = c->slots.end() - 1;
            }
            // A number rather than a pointer, as the list still grows while later tracks are
            // handled.
            t.slot = static_cast<int>(it - c->slots.begin());
        }

    faults = r.TakeFaults();
    return c;
}

namespace {
// Created on first use. The entries share ownership, so a controller stays in memory after its
// last animator has gone, until the cache is cleared.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    return cache;
}
} // namespace

// The result is const because several animators may use one controller at once; parameters, times
// and bindings live in each animator. It may be null, and the caller has to check.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    return LoadDataFileCached<AnimatorController>(Cache(), path, "animation controller",
                                                  &AnimatorController::Parse);
}

// Animators already bound hold their own share and go on with the old data. They do not reload by
// themselves either, since they bind again only when their path changes.
void AnimatorController::ClearCache() {
    Cache().clear();
}

} // namespace engine
