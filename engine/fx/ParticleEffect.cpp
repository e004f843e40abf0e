/*
 * Simulates particle effects: a file and its sub-effects become a flat list of runs, each with its
 * own clock, and the particles they emit share one list. Play and Stop only switch runs on and
 * off; movement and emission happen in Advance, which ages the existing particles first and then
 * passes slices of each run's clock through EmitRange to Emit. Emitter states point into the
 * definitions their runs hold, and particles refer to emitters by index, so a reload empties all
 * three lists. An emitter's `live` count has to match its particles in the list, since it decides
 * how many more may be emitted.
 */
#include "engine/fx/ParticleEffect.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kCanvasUnitsPerWorldUnit = 108.0f;
constexpr float kDegrees = 3.14159265358979f / 180.0f;
// Counts files on one path from the main file down, the main file included: eight nested files
// load, a ninth is left out.
constexpr std::size_t kMaxSubEffectDepth = 8;

// A function-local static is built on first use, so the list exists however early the first effect
// is enabled.
std::vector<ParticleEffect*>& LiveList() {
    static std::vector<ParticleEffect*> live;
    return live;
}

float Draw(const FloatRange& r) {
    return Random::RangeFloat(r.min, r.max);
}

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Counter-clockwise with y pointing up: (1, 0) turned by 90 degrees becomes (0, 1).
Vec2 Turn(Vec2 v, float degrees) {
    const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

// Copies the settings only. The copy starts with no runs or particles and loads the file for
// itself, so none of its pointers or indices refer to the other component's lists.
ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : Component(other), effect(other.effect), playOnAwake(other.playOnAwake), loop(other.loop) {}

ParticleEffect::~ParticleEffect() {
    std::erase(LiveList(), this);
}

// The list itself, not a copy: enabling or disabling an effect changes it, so a loop that may
// cause either has to work on a copy.
const std::vector<ParticleEffect*>& ParticleEffect::Live() {
    return LiveList();
}

// --- loading --------------------------------------------------------------------------------

void ParticleEffect::EnsureLoaded() {
    if (loaded && loadedPath == effect.path) return;
    // Code may add the component and set its file afterwards: nothing to load until then.
    if (effect.path.empty() && !loaded) return;
    // Set before the file is read, so one that fails to load is not tried again every frame; only
    // a different path causes another attempt.
    loaded = true;
    loadedPath = effect.path;
    runs.clear();
    emitters.clear();
    particles.clear();
    if (effect.path.empty()) return;
    std::vector<std::string> chain;
    AddRun(effect.path, chain);
}

void ParticleEffect::AddRun(const std::string& path, std::vector<std::string>& chain) {
    // Only the files above this one are checked, so two siblings may name the same sub-effect and
    // each gets its own run. The chain is never empty when this holds, which chain.back() relies
    // on.
    if (std::find(chain.begin(), chain.end(), path) != chain.end() || chain.size() >= kMaxSubEffectDepth) {
        Log::Error(chain.back() + ": sub-effect " + path +
                   " leads back to itself or nests too deep; left out");
        return;
    }
    auto definition = EffectDefinition::Load(path);
    if (!definition) return;
    // The run is added before its sub-effects are visited, which gives the main file index 0. The
    // methods taking `subEffects` rely on that.
    const std::size_t run = runs.size();
    runs.push_back({definition, 0, false});
    for (const EmitterDefinition& e : definition->emitters)
        emitters.push_back({&e, run, 0, 0});
    chain.push_back(path);
    for (const std::string& sub : definition->subEffects)
        AddRun(sub, chain);
    chain.pop_back();
}

// --- lifecycle ------------------------------------------------------------------------------

void ParticleEffect::Awake() {
    EnsureLoaded();
}

void ParticleEffect::OnEnable() {
    LiveList().push_back(this);
    // Starts this component's runs only, since effects on other nodes have their own OnEnable.
    // Runs still emitting from before a freeze go on where they were.
    if (playOnAwake) PlayRuns(true);
}

void ParticleEffect::OnDisable() {
    std::erase(LiveList(), this);
    // A hidden effect starts over when shown again; a disabled component only freezes.
    if (GetNode() && !GetNode()->ActiveInHierarchy()) {
        // Stopping matters as well as clearing: PlayRuns skips a run that is still emitting, so
        // without it the effect would resume in mid-cycle.
        StopRuns(true);
        ClearRuns(true);
    }
}

// --- control --------------------------------------------------------------------------------

std::vector<ParticleEffect*> ParticleEffect::DescendantEffects() const {
    std::vector<ParticleEffect*> out;
    if (!GetNode()) return out;
    // The search begins at the children, so effects on this node itself are not among the results.
    for (const auto& child : GetNode()->Children())
        child->GetComponentsInChildren<ParticleEffect>(out, true);
    return out;
}

// Drops the fraction of a particle left from the last play but keeps `live`, because older
// particles may still be out and count towards the emitter's maximum.
void ParticleEffect::StartRun(std::size_t run) {
    runs[run].time = 0;
    runs[run].emitting = true;
    for (EmitterState& e : emitters)
        if (e.run == run) e.rateCarry = 0;
}

void ParticleEffect::PlayRuns(bool subEffects) {
    EnsureLoaded();
    for (std::size_t r = 0; r < runs.size() && (r == 0 || subEffects); ++r)
        if (!runs[r].emitting) StartRun(r);
}

void ParticleEffect::StopRuns(bool subEffects) {
    for (std::size_t r = 0; r < runs.size() && (r == 0 || subEffects); ++r)
        runs[r].emitting = false;
}

// The counts are reset together with the particles; otherwise Emit would still see a full emitter
// and hold back new ones.
void ParticleEffect::ClearRuns(bool subEffects) {
    if (subEffects) {
        particles.clear();
        for (EmitterState& e : emitters)
            e.live = 0;
        return;
    }
    std::erase_if(particles, [this](const Particle& p) { return emitters[p.emitter].run == 0; });
    for (EmitterState& e : emitters)
        if (e.run == 0) e.live = 0;
}

bool ParticleEffect::RunsPlaying(bool subEffects) const {
    for (std::size_t r = 0; r < runs.size() && (r == 0 || subEffects); ++r)
        if (runs[r].emitting) return true;
    return false;
}

void ParticleEffect::Play(bool withChildren) {
    if (effect.path.empty() && !reportedNoFile) {
        reportedNoFile = true;
        Log::Error((GetNode() ? GetNode()->Path() : std::string("?")) +
                   ": ParticleEffect has no effect file");
    }
    PlayRuns(withChildren);
    // DescendantEffects already lists the whole subtree, so each effect gets PlayRuns; calling
    // Play would walk the lower levels again.
    if (withChildren)
        for (ParticleEffect* e : DescendantEffects())
            e->PlayRuns(true);
}

void ParticleEffect::Stop(bool withChildren) {
    StopRuns(withChildren);
    if (withChildren)
        for (ParticleEffect* e : DescendantEffects())
            e->StopRuns(true);
}

void ParticleEffect::Clear(bool withChildren) {
    ClearRuns(withChildren);
    if (withChildren)
        for (ParticleEffect* e : DescendantEffects())
            e->ClearRuns(true);
}

bool ParticleEffect::IsPlaying(bool withChildren) const {
    if (RunsPlaying(withChildren)) return true;
    if (withChildren)
        for (const ParticleEffect* e : DescendantEffects())
            if (e->RunsPlaying(true)) return true;
    return false;
}

// Without children, only particles from the component's own file count, although those of
// sub-effects sit in the same list.
bool ParticleEffect::IsAlive(bool withChildren) const {
    if (RunsPlaying(withChildren)) return true;
    if (withChildren ? !particles.empty()
                     : std::any_of(particles.begin(), particles.end(),
                                   [this](const Particle& p) { return emitters[p.emitter].run == 0; }))
        return true;
    if (withChildren)
        for (const ParticleEffect* e : DescendantEffects())
            if (e->RunsPlaying(true) || e->ParticleCount() > 0) return true;
    return false;
}

// --- simulation -----------------------------------------------------------------------------

void ParticleEffect::Advance(float dt) {
    // A path changed since the last frame is noticed here. The new file's runs start out idle and
    // wait for a Play.
    EnsureLoaded();
    if (runs.empty()) return;

    // Age and move what is out; the list stays in emission order, so drawing order is stable.
    std::size_t kept = 0;
    // Works on a copy and writes survivors back from the front; `kept` never passes the slot being
    // read. If the third of five has expired, the fourth and fifth move to slots 2 and 3.
    for (auto p : particles) {
        EmitterState& e = emitters[p.emitter];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Gives the place back before the emission below, so it can be filled in the same
            // frame.
            --e.live;
            continue;
        }
        const EmitterDefinition& d = *e.definition;
        // Positive gravity pulls down: 216 canvas units take 2 world units per second off
        // velocity.y each second.
        p.velocity.y -= d.gravity / kCanvasUnitsPerWorldUnit * dt;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
        const float f = p.age / p.lifetime;
        p.size = p.startSize * d.SizeAt(f);
        p.color = Multiply(p.startColor, d.ColorAt(f));
        particles[kept++] = p;
    }
    particles.resize(kept);

    // Emission follows the movement, so new particles are first shown where they were born, at age
    // 0.
    for (std::size_t r = 0; r < runs.size(); ++r) {
        Run& run = runs[r];
        const float duration = run.definition->duration;
        float remaining = dt;
        // A long frame may cross the end of a cycle (and start the next, when looping).
        for (int guard = 0; guard < 16 && remaining > 0 && run.emitting; ++guard) {
            // With duration 1, time 0.9 and dt 0.3, a looping run emits for 0.9 to 1.0 and then
            // for 0 to 0.2. The limit of sixteen passes ends the loop when a zero duration makes
            // every step 0; time left over after it is dropped.
            const float step = std::min(remaining, duration - run.time);
            EmitRange(r, run.time, run.time + step);
            run.time += step;
            remaining -= step;
            // The tolerance ends a cycle that rounding left a hair short of its duration.
            if (run.time >= duration - 1e-6f) {
                if (loop)
                    run.time = 0;
                else
                    run.emitting = false;
            }
        }
    }
}

void ParticleEffect::EmitRange(std::size_t run, float from, float to) {
    for (std::size_t i = 0; i < emitters.size(); ++i) {
        EmitterState& e = emitters[i];
        if (e.run != run) continue;
        const EmitterDefinition& d = *e.definition;
        // The range includes `from` but not `to`, so a burst falling exactly on a frame boundary
        // fires in one slice, not in both.
        for (const auto& b : d.bursts)
            if (b.time >= from && b.time < to) Emit(e, i, Random::Range(b.countMin, b.countMax + 1));
        if (d.rate > 0) {
            // More than the emitter may hold at once is never emitted in one go anyway.
            e.rateCarry =
                std::min(e.rateCarry + d.rate * (to - from), static_cast<float>(d.maxParticles) + 1);
            // Whole particles leave and the fraction waits: at rate 10 and 0.016 s a frame, 0.16
            // is added each time, so the seventh frame reaches 1.12, emits one and keeps 0.12.
            const int n = static_cast<int>(e.rateCarry);
            e.rateCarry -= static_cast<float>(n);
            if (n > 0) Emit(e, i, n);
        }
    }
}

void ParticleEffect::Emit(EmitterState& e, std::size_t emitterIndex, int count) {
    const EmitterDefinition& d = *e.definition;
    // Cuts the batch to the room left under the emitter's maximum; the surplus is dropped, not
    // postponed.
    count = std::min(count, d.maxParticles - e.live);
    if (count <= 0 || !GetNode()) return;
    const Vec2 origin = GetNode()->WorldPosition();
    const float turn = GetNode()->WorldRotation();
    const std::size_t colors = d.colors.size();
    for (int n = 0; n < count; ++n) {
        Particle p;
        Vec2 offset{0, 0};
        if (d.shape == EmitShape::Circle) {
            const float a = Random::RangeFloat(0, 360);
            // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
            // radius, which encloses a quarter of the area. A plain draw would crowd the centre.
            const float radius = d.radius * std::sqrt(Random::RangeFloat(0, 1));
            offset = Vec2{std::cos(a * kDegrees), std::sin(a * kDegrees)} * radius;
        } else if (d.shape == EmitShape::Box) {
            offset = {Random::RangeFloat(-d.boxSize.x / 2, d.boxSize.x / 2),
                      Random::RangeFloat(-d.boxSize.y / 2, d.boxSize.y / 2)};
        }
        // The offset turns with the node but ignores its scale: (54, 0) on a node turned by 90
        // degrees lands 0.5 world units above the origin.
        p.position = origin + Turn(offset, turn) / kCanvasUnitsPerWorldUnit;
        const float angle = d.direction + turn + Random::RangeFloat(-d.spread / 2, d.spread / 2);
        const float speed = Draw(d.speed) / kCanvasUnitsPerWorldUnit;
        p.velocity = Vec2{std::cos(angle * kDegrees), std::sin(angle * kDegrees)} * speed;
        // Keeps the lifetime above zero, as Advance divides the age by it.
        p.lifetime = std::max(Draw(d.lifetime), 1e-3f);
        p.startSize = Draw(d.size) / kCanvasUnitsPerWorldUnit;
        p.startColor = colors > 1 ? d.colors[Random::Range(0, static_cast<int>(colors))]
                                  : (colors ? d.colors[0] : Color::White());
        p.rotation = Draw(d.rotation);
        p.rotationSpeed = Draw(d.rotationSpeed);
        // Size and colour over life are applied at 0 here, because the particle is not aged until
        // the next Advance.
        p.size = p.startSize * d.SizeAt(0);
        p.color = Multiply(p.startColor, d.ColorAt(0));
        p.sprite = d.sprite.empty() ? nullptr : &d.sprite;
        p.emitter = static_cast<std::uint16_t>(emitterIndex);
        particles.push_back(p);
    }
    e.live += count;
}

} // namespace engine

TIARA_REGISTER(engine::ParticleEffect)
