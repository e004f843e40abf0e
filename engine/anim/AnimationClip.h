#pragma once
// One animation clip of a controller file: keyframe tracks on properties of nodes below the
// animator's node, and events at times. Clips are immutable once loaded and shared by every
// animator that uses the controller.

#include "engine/core/Event.h"
#include "engine/core/Node.h"

#include <string>
#include <vector>

namespace engine {

/// What a track animates on its target node.
enum class AnimProperty {
    Position,   ///< anchored position of a UI node, else local position (x, y)
    Scale,      ///< local scale (x, y)
    Rotation,   ///< local rotation in degrees
    Alpha,      ///< CanvasGroup.alpha, else the alpha of Image.color, else of Text.color
    Color,      ///< Image.color, else Text.color (r, g, b, a)
    Active,     ///< the node's own active flag (always stepped)
    FillAmount, ///< Image.fillAmount
};
const char* ToString(AnimProperty property);
/// Number of floats a value of the property holds (1, 2 or 4).
int ValueWidth(AnimProperty property);

enum class Interpolation { Linear, EaseInOut, Step };

struct AnimValue {
    float v[4] = {0, 0, 0, 0};
};

struct AnimKey {
    float time = 0;
    AnimValue value;
};

struct AnimTrack {
    std::string target; ///< slash path below the animator's node; "" is the node itself
    AnimProperty property = AnimProperty::Position;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<AnimKey> keys; ///< sorted by time, at least one
    int slot = -1;             ///< index of (target, property) among the controller's bindings

    /// The value at clip time `t` (held before the first and after the last key; a time that is not
    /// a number holds the first).
    AnimValue Sample(float t) const;
};

/// A call made when the clip's time passes `time`: `method` on the first component of the
/// animator's node that has it ("Type.Method" names the component type as well).
struct AnimEventDef {
    float time = 0;
    std::string type; ///< empty: any component with the method
    std::string method;
    MethodArg argument;
};

struct AnimationClip {
    std::string name;
    float length = 0; ///< seconds; the last key or event unless the file sets it
    std::vector<AnimTrack> tracks;
    std::vector<AnimEventDef> events; ///< sorted by time
};

/// 0..1 eased: slow at both ends.
float EaseInOut(float t);

} // namespace engine
