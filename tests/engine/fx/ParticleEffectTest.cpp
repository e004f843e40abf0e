/*
 * Steps an engine by hand through frames of 0.125 s and checks the particles and play state of
 * effects loaded from a fixture scene. Setup points the shared content root at the fixtures,
 * empties the definition cache and seeds the random generator before the scene loads; teardown
 * restores the root once the engine is gone. The tests drive the effects with Play, Stop, Clear or
 * node activation, run some frames, then count particles, often by emitter index. The closing test
 * needs no engine: it parses broken definitions and compares the one fault each reports.
 */
#include "engine/fx/ParticleEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffectSystem.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Particle;
using engine::ParticleEffect;

constexpr float kStep = 0.125f; // exact in binary: ages land on the lifetimes

class ParticleEffectTest : public ::testing::Test {
protected:
    // Order matters: the scene path is relative to the content root, cached definitions must not
    // outlive a change of root, and the seed has to be set before loading so that any draw made
    // from then on is repeatable.
    void SetUp() override {
        savedRoot = engine::Content::Root();
        engine::Content::SetRoot(std::string(TIARA_TEST_FIXTURES) + "/anim");
        engine::EffectDefinition::ClearCache();
        engine::Random::Seed(1234);
        Load();
    }
    void TearDown() override {
        Unload();
        engine::EffectDefinition::ClearCache();
        engine::Content::SetRoot(savedRoot);
    }
    // Builds a fresh engine and looks up the three effects. The scene must be made active before
    // FindPath can reach its nodes. The raw pointers belong to that scene's nodes and are good
    // only until Unload.
    void Load() {
        eng = std::make_unique<engine::Engine>();
        system = engine::ParticleEffectSystem::Install(*eng);
        engine::LoadReport report;
        auto scene = engine::SceneFile::Load("scenes/effects.scene.json", "Effects", report);
        ASSERT_TRUE(scene);
        ASSERT_TRUE(report.Ok()) << report.faults.front();
        eng->ReplaceActiveScene(std::move(scene));
        burst = eng->FindPath("Burst")->GetComponent<ParticleEffect>();
        spray = eng->FindPath("Spray")->GetComponent<ParticleEffect>();
        child = eng->FindPath("Spray/Child")->GetComponent<ParticleEffect>();
        ASSERT_TRUE(burst && spray && child);
    }
    // The system was installed on the engine, so it goes first. The effect pointers are not
    // cleared here and must not be used until Load has looked them up again.
    void Unload() {
        system.reset();
        eng.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            eng->Frame(kStep);
    }
    // Index 0 is the effect's own emitter and 1 the first one merged in from a sub-effect, as
    // these fixtures are laid out. The comparison adds 1 for each match.
    static std::size_t FromEmitter(const ParticleEffect& e, int emitter) {
        std::size_t n = 0;
        for (const Particle& p : e.Particles())
            n += p.emitter == emitter;
        return n;
    }

    std::filesystem::path savedRoot;
    std::unique_ptr<engine::Engine> eng;
    // Declared after the engine so that implicit destruction, which runs in reverse order, also
    // removes the system first.
    std::unique_ptr<engine::ParticleEffectSystem> system;
    ParticleEffect* burst = nullptr;
    ParticleEffect* spray = nullptr;
    ParticleEffect* child = nullptr;
};

TEST_F(ParticleEffectTest, BurstsEmitTheirCountAndLifetimeRemovesParticles) {
    EXPECT_FALSE(burst->IsPlaying()); // playOnAwake is off
    Frames(2);
    EXPECT_EQ(burst->ParticleCount(), 0u);
    burst->Play();
    EXPECT_TRUE(burst->IsPlaying());
    // A particle is counted at ages 0, 0.125, 0.25 and 0.375 s and removed on reaching 0.5 s. The
    // 12 therefore fill frames 1 to 4; the 5 emitted in frame 5, after 0.5 s, last until frame 8.
    const std::vector<std::size_t> expected = {12, 12, 12, 12, 5, 5, 5, 5, 0, 0};
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        Frames(1);
        EXPECT_EQ(burst->ParticleCount(), expected[frame]) << "frame " << frame + 1;
    }
    // One cycle of 1 s without loop: emission has ended, and the last particles are gone.
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_FALSE(burst->IsAlive());
    // Play again starts over.
    burst->Play();
    Frames(1);
    EXPECT_EQ(burst->ParticleCount(), 12u);
}

TEST_F(ParticleEffectTest, SizeColourAndPlaceAtMidLife) {
    burst->Play();
    Frames(3); // emitted in the first frame, 0.25 s old: half of their 0.5 s life
    ASSERT_EQ(burst->ParticleCount(), 12u);
    const Particle& p = burst->Particles().front();
    EXPECT_FLOAT_EQ(p.age / p.lifetime, 0.5f);
    EXPECT_FLOAT_EQ(p.size, 54.0f / 108.0f * 0.5f);        // world units; size over life 1 -> 0
    EXPECT_EQ(p.color, (engine::Color{0.5f, 0, 0, 0.5f})); // red start colour times the mid grey
    // 108 canvas units make one world unit, so 0.25 s of travel adds 0.25 to a starting x of 2.
    EXPECT_NEAR(p.position.x, 2.25f, 1e-5f);               // 108 canvas units a second to the right
    EXPECT_NEAR(p.position.y, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p.rotation, 22.5f);
    ASSERT_TRUE(p.sprite);
    EXPECT_EQ(*p.sprite, "fx/dot.svg");

    // The emission direction turns with the node.
    burst->Clear();
    // Clearing and stopping first makes the next Play a new run, so the front particle is one
    // emitted after the turn.
    burst->Stop();
    burst->GetNode()->SetLocalRotation(90);
    burst->Play();
    Frames(3);
    const Particle& q = burst->Particles().front();
    // The same 0.25 of travel now goes up instead of right: x stays at 2 and y rises from 1 to
    // 1.25.
    EXPECT_NEAR(q.position.x, 2.0f, 1e-5f);
    EXPECT_NEAR(q.position.y, 1.25f, 1e-5f);
}

TEST_F(ParticleEffectTest, StopWithChildrenStopsSubEffectsAndChildNodesWhileParticlesLiveOut) {
    Frames(4); // playOnAwake with loop: 0.5 s of emission
    ASSERT_TRUE(spray->IsPlaying());
    const std::size_t own = FromEmitter(*spray, 0), sub = FromEmitter(*spray, 1),
                      below = child->ParticleCount();
    // Four frames are 0.5 s, and 40 a second for 0.5 s gives 20; at 20 a second the other two give
    // 10 each.
    EXPECT_EQ(own, 20u); // 40 a second
    EXPECT_EQ(sub, 10u); // the sub-effect, 20 a second
    EXPECT_EQ(below, 10u);

    spray->Stop(false); // this effect's own emitters only
    Frames(2);
    EXPECT_EQ(FromEmitter(*spray, 0), own);
    EXPECT_GT(FromEmitter(*spray, 1), sub);
    EXPECT_GT(child->ParticleCount(), below);
    EXPECT_TRUE(spray->IsPlaying());
    // Without an argument IsPlaying also counts sub-effects and child nodes, which still emit;
    // with false it looks at the effect's own emitters only.
    EXPECT_FALSE(spray->IsPlaying(false));

    spray->Stop();
    EXPECT_FALSE(spray->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    const std::size_t ownNow = spray->ParticleCount(), belowNow = child->ParticleCount();
    Frames(2); // no particle is older than 1.5 s yet: all still there, none added
    EXPECT_EQ(spray->ParticleCount(), ownNow);
    EXPECT_EQ(child->ParticleCount(), belowNow);
    // Playing ends at once with Stop, while IsAlive holds until the last particle has died.
    EXPECT_TRUE(spray->IsAlive());
    // Another 2 s without emission outlasts the remaining lifetimes.
    Frames(16);
    EXPECT_EQ(spray->ParticleCount(), 0u);
    EXPECT_EQ(child->ParticleCount(), 0u);
    EXPECT_FALSE(spray->IsAlive());
}

TEST_F(ParticleEffectTest, ClearRemovesEveryParticleAndPlayingGoesOn) {
    Frames(3);
    ASSERT_GT(spray->ParticleCount(), 0u);
    ASSERT_GT(child->ParticleCount(), 0u);
    spray->Clear();
    EXPECT_EQ(spray->ParticleCount(), 0u);
    EXPECT_EQ(child->ParticleCount(), 0u);
    EXPECT_TRUE(spray->IsPlaying());
    Frames(1);
    EXPECT_GT(spray->ParticleCount(), 0u);

    // Stop, clear and play again, as a clothing change does: one fresh start.
    spray->Stop();
    spray->Clear();
    spray->Play();
    Frames(4);
    // Exactly 20, as after a first start: no emission time is carried over from before the stop,
    // and nothing is emitted twice.
    EXPECT_EQ(FromEmitter(*spray, 0), 20u);
    EXPECT_EQ(child->ParticleCount(), 10u);
}

TEST_F(ParticleEffectTest, HidingTheNodeClearsAndShowingItPlaysAgain) {
    Frames(2);
    Node* node = spray->GetNode();
    node->SetActive(false);
    // Checked without running a frame, so hiding has to clear at once, and the child node's effect
    // with it.
    EXPECT_EQ(spray->ParticleCount(), 0u);
    EXPECT_EQ(child->ParticleCount(), 0u);
    Frames(2);
    EXPECT_EQ(spray->ParticleCount(), 0u);
    node->SetActive(true);
    Frames(4);
    // No Play call was made: activation alone restarts the effect, with the count of a fresh 0.5 s
    // run.
    EXPECT_EQ(FromEmitter(*spray, 0), 20u);
}

// Returns a copy, so the particles can still be compared after Unload has destroyed the effect.
std::vector<Particle> RunSpray(engine::Engine& eng, ParticleEffect& spray, int frames) {
    for (int i = 0; i < frames; ++i)
        eng.Frame(kStep);
    return spray.Particles();
}

// Compares floats exactly, without tolerance, since equal seeds must give identical results. The
// size check comes first and keeps b[i] in range.
bool Same(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Particle &p = a[i], &q = b[i];
        if (p.position != q.position || p.velocity != q.velocity || p.size != q.size ||
            p.rotation != q.rotation || !(p.color == q.color) || p.lifetime != q.lifetime)
            return false;
    }
    return true;
}

TEST_F(ParticleEffectTest, SameSeedGivesTheSameParticles) {
    // Each run tears everything down, reseeds and then loads, so both the engine state and the
    // random sequence start from the same point.
    Unload();
    engine::Random::Seed(77);
    Load();
    const auto first = RunSpray(*eng, *spray, 10);
    Unload();
    engine::Random::Seed(77);
    Load();
    const auto second = RunSpray(*eng, *spray, 10);
    Unload();
    engine::Random::Seed(78);
    Load();
    const auto other = RunSpray(*eng, *spray, 10);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(Same(first, second));
    EXPECT_FALSE(Same(first, other));
    // The spray draws from its ranges: particles differ from one another.
    EXPECT_NE(first[0].velocity, first[1].velocity);
}

TEST_F(ParticleEffectTest, SubEffectLoopIsNamedAndCut) {
    engine::LogCapture log;
    Node* n = eng->ActiveScene().AddRoot("Loop");
    auto* e = n->AddComponent<ParticleEffect>();
    e->effect.path = "fx/loop_a.fx.json";
    e->Play();
    Frames(4);
    // Exactly one message over four frames: the loop is reported once, not per frame.
    EXPECT_EQ(log.Count("fx/loop_b.fx.json: sub-effect fx/loop_a.fx.json leads back to itself"), 1u);
    // If the cut came a level later, particles with an emitter index of 2 or more would make the
    // total exceed this sum.
    EXPECT_EQ(FromEmitter(*e, 0) + FromEmitter(*e, 1), e->ParticleCount()); // a and b, once each
    EXPECT_GT(FromEmitter(*e, 1), 0u);
}

struct EffectFault {
    const char* name;
    const char* json;
    const char* fault;
};

TEST(EffectDefinitionFaults, EachFaultNamesTheFileAndThePlace) {
    // This test does not use the fixture, so it saves and restores the content root itself; the
    // missing-asset cases look files up under it.
    const std::filesystem::path saved = engine::Content::Root();
    engine::Content::SetRoot(std::string(TIARA_TEST_FIXTURES) + "/anim");
    // Each definition holds a single mistake, and the expected text is only a part of the message.
    // In the burst case a time of 1 with a duration of 1 is refused, so the end itself is
    // excluded.
    const std::vector<EffectFault> cases = {
        {"unknown key", R"({"emitters":[{"rate":1,"lifetme":2}]})", "emitters[0]: unknown key \"lifetme\""},
        {"unknown shape", R"({"emitters":[{"shape":{"type":"star"}}]})",
         "emitters[0].shape: unknown shape \"star\""},
        {"burst after the end", R"({"duration":1,"emitters":[{"bursts":[{"time":1,"count":3}]}]})",
         "emitters[0].bursts[0]: a burst's time lies in 0..duration"},
        {"zero lifetime", R"({"emitters":[{"lifetime":0}]})", "emitters[0]: lifetime: must be above 0"},
        {"range upside down", R"({"emitters":[{"speed":[5,1]}]})", "emitters[0].speed: max is below min"},
        {"spread too wide", R"({"emitters":[{"spread":400}]})", "spread: lies in 0..360"},
        {"curve key outside life", R"({"emitters":[{"sizeOverLife":[[0,1],[2,0]]}]})",
         "emitters[0].sizeOverLife[1]: a key's life fraction lies in 0..1"},
        {"missing sprite", R"({"emitters":[{"sprite":"fx/none.svg"}]})", "asset fx/none.svg not found"},
        {"missing sub-effect", R"({"emitters":[],"subEffects":["fx/none.fx.json"]})",
         "asset fx/none.fx.json not found"},
        {"bad colour", R"({"emitters":[{"color":"red"}]})", "emitters[0].color: expected a colour"},
        // Counts and rates that would overflow the ints they become, or fill the memory.
        {"rate beyond any effect", R"({"emitters":[{"rate":1e38}]})", "emitters[0]: rate: at most 100000"},
        {"burst beyond any effect", R"({"duration":1,"emitters":[{"bursts":[{"time":0,"count":3e9}]}]})",
         "emitters[0].bursts[0]: a burst's count is at most 10000"},
        {"cap beyond any effect", R"({"emitters":[{"maxParticles":2147483647}]})",
         "emitters[0]: maxParticles: at most 10000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> faults;
        auto d = engine::EffectDefinition::Parse(nlohmann::json::parse(c.json), "fx/bad.fx.json", faults);
        // A faulty definition still yields an object; the errors are reported through the list
        // alone.
        ASSERT_TRUE(d);
        ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "" : faults[0] + " | " + faults.back());
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the file name.
        EXPECT_EQ(faults[0].rfind("fx/bad.fx.json: ", 0), 0u) << faults[0];
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
    engine::Content::SetRoot(saved);
}

} // namespace
