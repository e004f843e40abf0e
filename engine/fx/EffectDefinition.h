#pragma once
// A particle effect file (content/fx/*.fx.json): emitters and the sub-effects that start and stop
// with it. Loaded once per file and shared read-only. Lengths, speeds and sizes are in canvas units
// (108 to a world unit); angles in degrees counter-clockwise, 0 pointing right. The format is
// described in content/anim/README.md.

#include "engine/core/Math.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

/// A value drawn uniformly from [min, max] for each particle.
struct FloatRange {
    float min = 0;
    float max = 0;
};

struct FloatKey {
    float time = 0; ///< 0..1 of the particle's life
    float value = 1;
};

struct ColorKey {
    float time = 0;
    Color color;
};

enum class EmitShape { Point, Circle, Box };

struct EmitterDefinition {
    std::string sprite;
    float rate = 0; ///< particles per second while the effect emits
    struct Burst {
        float time = 0;
        int countMin = 0;
        int countMax = 0;
    };
    std::vector<Burst> bursts; ///< by time
    FloatRange lifetime{1, 1};
    FloatRange speed{100, 100};
    float direction = 90; ///< degrees; turned with the node
    float spread = 0;     ///< degrees of the cone around `direction` (360: all round)
    float gravity = 0;    ///< downward acceleration, canvas units per second squared
    FloatRange size{32, 32};
    std::vector<FloatKey> sizeOverLife;        ///< multiplies the start size; empty: 1
    std::vector<Color> colors{Color::White()}; ///< start colour, one picked at random
    std::vector<ColorKey> colorOverLife;       ///< multiplies the start colour; empty: white
    FloatRange rotation{0, 0};
    FloatRange rotationSpeed{0, 0};
    EmitShape shape = EmitShape::Point;
    float radius = 0;   ///< circle
    Vec2 boxSize{0, 0}; ///< box
    int maxParticles = 1000;

    float SizeAt(float lifeFraction) const;
    Color ColorAt(float lifeFraction) const;
};

class EffectDefinition {
public:
    /// The effect in a content file, loaded on first use; faults are logged once, naming the file.
    /// Null when the file is missing or not JSON.
    static std::shared_ptr<const EffectDefinition> Load(const std::string& path);
    static std::shared_ptr<EffectDefinition> Parse(const nlohmann::json& doc, const std::string& file,
                                                   std::vector<std::string>& faults);
    static void ClearCache();

    std::string file;
    float duration = 1; ///< seconds of emission per cycle
    std::vector<EmitterDefinition> emitters;
    std::vector<std::string> subEffects; ///< other effect files
};

} // namespace engine
