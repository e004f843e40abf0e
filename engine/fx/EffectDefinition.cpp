/*
 * Turns the JSON of a particle effect into an EffectDefinition and evaluates the size and colour
 * curves stored in it. Load goes through a per-path cache and hands Parse to the shared loader;
 * Parse reads the duration first, then runs each emitter through ParseEmitter, which uses
 * ReadRange and ReadCurve for its ranges and keys. Bad values are reported as faults on the reader
 * and replaced by a default, clamped or dropped, so Parse always returns a definition. The curve
 * lookups rely on the key order that ReadCurve enforces.
 */
#include "engine/fx/EffectDefinition.h"

#include "engine/anim/DataFileReader.h"
#include "engine/core/Log.h"
#include "engine/scene/Content.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

// Holds the first value before the first key and the last value after the last, and interpolates
// linearly between. With keys (0, 1), (0.5, 2), (1, 0) and f = 0.75, the segment from 0.5 to 1
// gives 2 + (0 - 2) * 0.25 / 0.5 = 1.
float EmitterDefinition::SizeAt(float f) const {
    if (sizeOverLife.empty()) return 1;
    if (f <= sizeOverLife.front().time) return sizeOverLife.front().value;
    for (std::size_t i = 1; i < sizeOverLife.size(); ++i) {
        const FloatKey& b = sizeOverLife[i];
        // Two keys at the same time make a sudden step: f equal to that time stops at the earlier
        // key, and anything later passes both and starts from the second key's value.
        if (f <= b.time) {
            const FloatKey& a = sizeOverLife[i - 1];
            const float span = b.time - a.time;
            return span > 0 ? a.value + (b.value - a.value) * (f - a.time) / span : b.value;
        }
    }
    return sizeOverLife.back().value;
}

// Same lookup as SizeAt, with the colours blended by Lerp; at f = 0.75 between keys at 0.5 and 1
// the blend factor is 0.5.
Color EmitterDefinition::ColorAt(float f) const {
    if (colorOverLife.empty()) return Color::White();
    if (f <= colorOverLife.front().time) return colorOverLife.front().color;
    for (std::size_t i = 1; i < colorOverLife.size(); ++i) {
        const ColorKey& b = colorOverLife[i];
        if (f <= b.time) {
            const ColorKey& a = colorOverLife[i - 1];
            const float span = b.time - a.time;
            return span > 0 ? Lerp(a.color, b.color, (f - a.time) / span) : b.color;
        }
    }
    return colorOverLife.back().color;
}

namespace {

// Far beyond any effect of the game, and small enough that counts and rates never overflow the
// ints they become.
constexpr int kMostParticles = 10000;
constexpr float kMostRate = 100000;

/// A number, or [min, max].
void ReadRange(DataFileReader& r, const json& j, const char* key, FloatRange& out, float lowest) {
    auto it = j.find(key);
    if (it == j.end()) return;
    DataFileScope scope(r, std::string(".") + key);
    // Works on a copy so that a fault leaves the caller's value alone; a missing key does too.
    // Callers therefore set the default in out beforehand.
    FloatRange v = out;
    if (it->is_number()) {
        v.min = v.max = it->get<float>();
    } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        v.min = (*it)[0].get<float>();
        v.max = (*it)[1].get<float>();
    } else {
        r.Fault("expected a number or [min, max], found " + it->dump());
        return;
    }
    if (v.max < v.min) {
        r.Fault("max is below min");
        return;
    }
    // max is already known to be no less than min, so testing min bounds both ends.
    if (v.min < lowest) {
        r.Fault("cannot be below " + std::to_string(static_cast<int>(lowest)));
        return;
    }
    out = v;
}

// Appends the valid keys to out and skips faulty ones, so one bad key does not lose the curve.
// readValue fills the value part of the entry and returns false, after reporting, to reject it.
template <class Key, class ReadValue>
void ReadCurve(DataFileReader& r, const json& j, const char* key, std::vector<Key>& out,
               ReadValue readValue) {
    auto it = j.find(key);
    if (it == j.end()) return;
    DataFileScope scope(r, std::string(".") + key);
    if (!it->is_array()) {
        r.Fault("expected a list of [lifeFraction, value]");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        DataFileScope item(r, DataFileReader::Item("", i));
        const json& k = (*it)[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
            r.Fault("a key is [lifeFraction, value], found " + k.dump());
            continue;
        }
        Key entry{};
        entry.time = k[0].get<float>();
        if (entry.time < 0 || entry.time > 1) {
            r.Fault("a key's life fraction lies in 0..1");
            continue;
        }
        // Compares with the last accepted key, not the last one in the file. Equal times pass,
        // which is how a curve makes a step.
        if (!out.empty() && entry.time < out.back().time) {
            r.Fault("keys must be in order");
            continue;
        }
        if (readValue(k[1], entry)) out.push_back(entry);
    }
}

// Starts from the defaults in e and overwrites what the file gives. duration must already be
// corrected by the caller, because burst times are checked against it.
void ParseEmitter(DataFileReader& r, const json& ej, EmitterDefinition& e, float duration) {
    if (!r.CheckKeys(ej, {"sprite", "rate", "bursts", "lifetime", "speed", "direction", "spread", "gravity",
                          "size", "sizeOverLife", "color", "colorOverLife", "rotation", "rotationSpeed",
                          "shape", "maxParticles", "comment"}))
        return;
    AssetPath sprite;
    if (r.Read(ej, "sprite", sprite)) e.sprite = sprite.path;
    if (r.Read(ej, "rate", e.rate) && !(e.rate >= 0)) {
        r.Fault("rate: cannot be negative");
        e.rate = 0;
    } else if (e.rate > kMostRate) {
        r.Fault("rate: at most " + std::to_string(static_cast<int>(kMostRate)) + " particles a second");
        e.rate = kMostRate;
    }
    if (auto b = ej.find("bursts"); b != ej.end()) {
        DataFileScope scope(r, ".bursts");
        if (!b->is_array())
            r.Fault("expected a list of {\"time\": s, \"count\": n or [min, max]}");
        else
            for (std::size_t i = 0; i < b->size(); ++i) {
                DataFileScope item(r, DataFileReader::Item("", i));
                const json& bj = (*b)[i];
                if (!r.CheckKeys(bj, {"time", "count"})) continue;
                EmitterDefinition::Burst burst;
                r.Read(bj, "time", burst.time);
                FloatRange count{0, 0};
                ReadRange(r, bj, "count", count, 0);
                // The cap comes before the casts to int below, as a float too large for an int has
                // no defined result. [5, 20000] becomes 5 to 10000, and [20000, 30000] becomes
                // 10000 to 10000.
                if (count.max > static_cast<float>(kMostParticles)) {
                    r.Fault("a burst's count is at most " + std::to_string(kMostParticles));
                    count = {std::min(count.min, static_cast<float>(kMostParticles)),
                             static_cast<float>(kMostParticles)};
                }
                // The cast drops the fraction, so a count of 2.9 becomes 2.
                burst.countMin = static_cast<int>(count.min);
                burst.countMax = static_cast<int>(count.max);
                // Reported only: the burst is still kept, with a count of 0.
                if (!bj.contains("count")) r.Fault("a burst needs a \"count\"");
                // With a duration of 2, a burst at 1.99 is kept and one at 2 is dropped, while the
                // other bursts stay.
                if (burst.time < 0 || burst.time >= duration) {
                    r.Fault("a burst's time lies in 0..duration (" + std::to_string(duration) +
                            " s), excluding the end");
                    continue;
                }
                e.bursts.push_back(burst);
            }
        // The file may list bursts in any order, but the definition promises them by time. The
        // stable sort keeps file order for bursts at the same moment.
        std::stable_sort(e.bursts.begin(), e.bursts.end(),
                         [](const auto& a, const auto& c) { return a.time < c.time; });
    }
    ReadRange(r, ej, "lifetime", e.lifetime, 0);
    // Only max is tested, so a range such as [0, 2] is accepted and a lifetime of 0 can be within
    // it.
    if (e.lifetime.max <= 0) {
        r.Fault("lifetime: must be above 0");
        e.lifetime = {1, 1};
    }
    // The huge negative bound in effect means no lower limit, so negative speeds are allowed; the
    // rotation ranges use it likewise.
    ReadRange(r, ej, "speed", e.speed, -1e9f);
    r.Read(ej, "direction", e.direction);
    if (r.Read(ej, "spread", e.spread) && (e.spread < 0 || e.spread > 360)) {
        r.Fault("spread: lies in 0..360 degrees");
        e.spread = std::clamp(e.spread, 0.0f, 360.0f);
    }
    r.Read(ej, "gravity", e.gravity);
    ReadRange(r, ej, "size", e.size, 0);
    ReadCurve(r, ej, "sizeOverLife", e.sizeOverLife, [&r](const json& v, FloatKey& k) {
        if (!v.is_number() || v.get<float>() < 0) {
            r.Fault("a size key's value is a number of 0 or more");
            return false;
        }
        k.value = v.get<float>();
        return true;
    });
    if (auto c = ej.find("color"); c != ej.end()) {
        DataFileScope scope(r, ".color");
        // One colour, or a list to pick from ("#RRGGBB" strings or [r, g, b, a] arrays).
        const bool list = c->is_array() && !c->empty() && !(*c)[0].is_number();
        std::vector<Color> colors;
        const std::size_t before = r.Faults().size();
        if (list) {
            for (const json& cj : *c) {
                Color col;
                FieldCodec<Color>::Read(col, cj, r);
                colors.push_back(col);
            }
        } else {
            Color col;
            FieldCodec<Color>::Read(col, *c, r);
            colors.push_back(col);
        }
        // An unchanged fault count means every colour was read. A single bad one discards the
        // whole list, and the default white stays.
        if (r.Faults().size() == before) e.colors = std::move(colors);
    }
    ReadCurve(r, ej, "colorOverLife", e.colorOverLife, [&r](const json& v, ColorKey& k) {
        const std::size_t before = r.Faults().size();
        FieldCodec<Color>::Read(k.color, v, r);
        // The same count test makes ReadCurve drop a key whose colour was faulty.
        return r.Faults().size() == before;
    });
    ReadRange(r, ej, "rotation", e.rotation, -1e9f);
    ReadRange(r, ej, "rotationSpeed", e.rotationSpeed, -1e9f);
    if (auto s = ej.find("shape"); s != ej.end()) {
        DataFileScope scope(r, ".shape");
        if (r.CheckKeys(*s, {"type", "radius", "size"})) {
            std::string type = "point";
            r.Read(*s, "type", type);
            if (type == "point") {
                e.shape = EmitShape::Point;
            } else if (type == "circle") {
                e.shape = EmitShape::Circle;
                if (!r.Read(*s, "radius", e.radius) || e.radius < 0) {
                    r.Fault("a circle needs a \"radius\" of 0 or more");
                    e.radius = 0;
                }
            } else if (type == "box") {
                e.shape = EmitShape::Box;
                if (!r.Read(*s, "size", e.boxSize) || e.boxSize.x < 0 || e.boxSize.y < 0) {
                    r.Fault("a box needs a \"size\" [w, h] of 0 or more");
                    e.boxSize = {0, 0};
                }
            } else {
                // The shape keeps its default, Point.
                r.Fault("unknown shape \"" + type + "\" (point, circle, box)");
            }
        }
    }
    if (r.Read(ej, "maxParticles", e.maxParticles) && e.maxParticles < 0) {
        r.Fault("maxParticles: cannot be negative");
        // A negative limit goes back to the default of 1000, whereas one that is too large is
        // clamped to kMostParticles.
        e.maxParticles = 1000;
    } else if (e.maxParticles > kMostParticles) {
        r.Fault("maxParticles: at most " + std::to_string(kMostParticles));
        e.maxParticles = kMostParticles;
    }
}

} // namespace

std::shared_ptr<EffectDefinition> EffectDefinition::Parse(const json& doc, const std::string& file,
                                                          std::vector<std::string>& faults) {
    auto d = std::make_shared<EffectDefinition>();
    d->file = file;
    DataFileReader r(file);
    if (r.CheckKeys(doc, {"duration", "emitters", "subEffects", "comment"})) {
        if (r.Read(doc, "duration", d->duration) && d->duration <= 0) {
            r.Fault("duration: must be above 0");
            // Corrected before the emitters are parsed, since their burst times are measured
            // against it.
            d->duration = 1;
        }
        auto emitters = doc.find("emitters");
        if (emitters == doc.end() || !emitters->is_array()) {
            // An effect may consist of sub-effects alone, so leaving out the emitters is a fault
            // only when there are no subEffects either.
            if (!doc.contains("subEffects")) r.Fault("\"emitters\" must be a list");
        } else {
            for (std::size_t i = 0; i < emitters->size(); ++i) {
                DataFileScope scope(r, DataFileReader::Item("emitters", i));
                EmitterDefinition e;
                ParseEmitter(r, (*emitters)[i], e, d->duration);
                d->emitters.push_back(std::move(e));
            }
        }
        if (auto subs = doc.find("subEffects"); subs != doc.end()) {
            if (!subs->is_array())
                r.Fault("\"subEffects\" must be a list of effect files");
            else
                for (std::size_t i = 0; i < subs->size(); ++i) {
                    DataFileScope scope(r, DataFileReader::Item("subEffects", i));
                    AssetPath sub;
                    FieldCodec<AssetPath>::Read(sub, (*subs)[i], r); // checks that the file exists
                    // The read above reports a missing file; this test also keeps its path out of
                    // the definition. Sub-effects stay as paths and are not loaded here.
                    if (!sub.Empty() && Content::Exists(sub.path)) d->subEffects.push_back(sub.path);
                }
        }
    }
    faults = r.TakeFaults();
    return d;
}

namespace {
// The function-local static is built on first use, so it does not depend on the initialisation
// order of other files.
std::map<std::string, std::shared_ptr<const EffectDefinition>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const EffectDefinition>, std::less<>> cache;
    return cache;
}
} // namespace

std::shared_ptr<const EffectDefinition> EffectDefinition::Load(const std::string& path) {
    return LoadDataFileCached<EffectDefinition>(Cache(), path, "particle effect", &EffectDefinition::Parse);
}

// Drops only the cache's own references; definitions still held elsewhere live on until their last
// shared_ptr goes.
void EffectDefinition::ClearCache() {
    Cache().clear();
}

} // namespace engine
