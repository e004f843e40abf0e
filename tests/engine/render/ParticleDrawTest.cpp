// Particles of an effect are drawn where the effect put them, in the order of the tree.

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/ParticleEffectSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/engine/platform/HeadlessFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ParticleDraw : public testing::HeadlessTest {
protected:
    void SetUp() override { Start(640, 360, TIARA_CONTENT_DIR); }
};

TEST_F(ParticleDraw, BurstShowsAsSpritesAboveItsNodeAndGoesWhenCleared) {
    Random::Seed(11);
    auto effects = ParticleEffectSystem::Install(*engine);
    auto scene = std::make_unique<Scene>("Particles");
    Node* canvas = scene->AddRoot("Canvas");
    canvas->AddComponent<Canvas>();
    Node* burst = canvas->AddChild("Burst");
    burst->SetHasRect(true);
    auto* effect = burst->AddComponent<ParticleEffect>();
    effect->effect.path = "fx/stars_burst.fx.json";
    // Only the owning pointer moves, not the scene itself, so `effect` still points at the live
    // component when Play is called.
    engine->ReplaceActiveScene(std::move(scene));
    effect->Play();
    Frames(3);

    // Counts afresh from the latest draw list at each call. The burst is the only thing this scene
    // has to draw, so sprites with a bitmap can be matched one to one with particles.
    const auto count = [&] {
        std::size_t sprites = 0;
        for (const auto& c : platform->Presenter().LastDrawList().commands)
            if (c.kind == DrawKind::Sprite && c.bitmap) ++sprites;
        return sprites;
    };
    // Without this, an effect that emitted nothing would pass the next check as 0 == 0.
    ASSERT_GT(effect->ParticleCount(), 10u);
    EXPECT_EQ(count(), effect->ParticleCount());

    // Near the screen's centre, where the node is.
    Bitmap shot;
    ASSERT_TRUE(platform->ReadPixels(shot));
    int lit = 0;
    // A 160 x 160 square about the output's centre, (320, 180). The mask drops the top byte, so
    // opaque black counts as unlit.
    for (int y = 100; y < 260; ++y)
        for (int x = 240; x < 400; ++x)
            lit += (shot.pixels[y * shot.width + x] & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 100);

    effect->Clear();
    Frames(1);
    EXPECT_EQ(count(), 0u);
}

} // namespace
} // namespace engine
