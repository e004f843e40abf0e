#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

const char* ToString(AnimProperty property) {
    switch (property) {
    case AnimProperty::Position:
        return "position";
    case AnimProperty::Scale:
        return "scale";
    case AnimProperty::Rotation:
        return "rotation";
    case AnimProperty::Alpha:
        return "alpha";
    case AnimProperty::Color:
        return "color";
    case AnimProperty::Active:
        return "active";
    case AnimProperty::FillAmount:
        return "fillAmount";
    }
    return "?";
}

int ValueWidth(AnimProperty property) {
    switch (property) {
    case AnimProperty::Position:
    case AnimProperty::Scale:
        return 2;
    case AnimProperty::Color:
        return 4;
    default:
        return 1;
    }
}

float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

AnimValue AnimTrack::Sample(float t) const {
    if (keys.empty()) return {};
    // Written so that a time that is not a number holds the first key: every comparison with NaN
    // is false, and the search below would run past the last key.
    if (!(t > keys.front().time)) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // First key after t; a clip has a handful of keys, so a binary search is not worth more.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const AnimKey& k) { return time < k.time; });
    const AnimKey& b = *next;
    const AnimKey& a = *(next - 1);
    if (interpolation == Interpolation::Step || property == AnimProperty::Active) return a.value;
    const float span = b.time - a.time;
    float f = span > 0 ? std::clamp((t - a.time) / span, 0.0f, 1.0f) : 1.0f;
    if (interpolation == Interpolation::EaseInOut) f = EaseInOut(f);
    AnimValue out;
    for (int i = 0; i < 4; ++i)
        out.v[i] = a.value.v[i] + (b.value.v[i] - a.value.v[i]) * f;
    return out;
}

} // namespace engine
