#pragma once
// An animation state machine as authored in a controller file (content/anim/*.controller.json):
// parameters, states with clips, transitions with conditions, and the clips themselves. Loaded
// once per file and shared (read-only) by every Animator that names it. The format is described
// in content/anim/README.md.

#include "engine/anim/AnimationClip.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimParamType { Bool, Trigger, Int };
const char* ToString(AnimParamType type);
/// "a bool", "a trigger", "an int": for messages.
const char* WithArticle(AnimParamType type);

struct AnimParameter {
    std::string name;
    AnimParamType type = AnimParamType::Bool;
    int defaultValue = 0; ///< bools and triggers: 0 or 1
};

enum class AnimConditionKind { IfTrue, IfFalse, Trigger, Equals, NotEquals, Greater, Less };

struct AnimCondition {
    int parameter = -1;
    AnimConditionKind kind = AnimConditionKind::IfTrue;
    int value = 0;
};

struct AnimState {
    std::string name;
    int clip = -1; ///< -1: an empty state that animates nothing
    float speed = 1;
    bool loop = false;
};

struct AnimTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = -1;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  ///< normalised time of the source state
    float duration = 0;  ///< seconds of cross-fade; 0 switches at once
    bool toSelf = false; ///< an "Any" transition may restart the state it is in
};

/// A (target path, property) pair that some track animates; each Animator binds one per slot.
struct AnimSlot {
    std::string target;
    AnimProperty property = AnimProperty::Position;
};

class AnimatorController {
public:
    /// The controller in a content file, loaded on first use. Faults are logged once, naming the
    /// file; a file that is missing or not JSON gives null.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
    /// Parses a controller; every fault goes to `faults` ("file: where: what"), the rest still loads.
    static std::shared_ptr<AnimatorController> Parse(const nlohmann::json& doc, const std::string& file,
                                                     std::vector<std::string>& faults);
    static void ClearCache();

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

    std::string file;
    std::vector<AnimParameter> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::vector<AnimationClip> clips;
    std::vector<AnimSlot> slots;
    int defaultState = -1;
};

} // namespace engine
