#pragma once
// A real engine with the headless platform (SDL dummy drivers, software renderer) over the
// fixture pictures in tests/fixtures/platform, with a fresh sprite disk cache per test.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::testing {

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { Start(1920, 1080); }
    void TearDown() override {
        platform.reset();
        engine.reset();
        SpriteCache::Get().ClearMemory();
        Content::SetRoot(savedRoot);
        std::error_code ec;
        std::filesystem::remove_all(cacheDir, ec);
    }

    /// (Re)starts the engine and a headless platform with this output size.
    void Start(int width, int height, std::filesystem::path contentRoot = TIARA_TEST_FIXTURES "/platform") {
        platform.reset();
        engine.reset();
        if (savedRoot.empty()) savedRoot = Content::Root();
        Content::SetRoot(std::move(contentRoot));
        if (cacheDir.empty())
            cacheDir = std::filesystem::temp_directory_path() /
                       ("tiara-sprites-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        SpriteCache::Get().ClearMemory();
        engine = std::make_unique<Engine>();
        PlatformConfig config;
        config.headless = true;
        config.width = width;
        config.height = height;
        config.spriteCacheDir = cacheDir.string();
        platform = CreatePlatform(config);
        ASSERT_TRUE(platform) << "the headless platform did not start";
    }

    /// Makes a scene from JSON text ({"roots": [...]}) the active scene; fails on any load fault.
    void LoadScene(const std::string& text) {
        LoadReport report;
        auto scene = SceneFile::FromJson(nlohmann::json::parse(text), "test.scene.json", "Test", report);
        for (const auto& f : report.faults)
            ADD_FAILURE() << f;
        engine->ReplaceActiveScene(std::move(scene));
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine->Frame(1.0f / 60.0f);
    }

    Node* Find(const std::string& path) const { return engine->FindPath(path); }

    /// The screen point of a node's centre (where a play script taps it).
    Vec2 CenterOf(const std::string& path) const {
        Node* n = Find(path);
        EXPECT_TRUE(n) << path;
        return n ? Camera::Main().NodeCenterScreen(*n) : Vec2{};
    }

    void Tap(Vec2 screen) {
        Input::InjectPointerDown(screen);
        Input::InjectPointerUp(screen);
        Frames();
    }

    /// The pixel at a screen point of the last drawn frame.
    std::uint32_t Pixel(int x, int y) {
        Bitmap shot;
        EXPECT_TRUE(platform->ReadPixels(shot));
        if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) return 0;
        return shot.pixels[static_cast<std::size_t>(y) * shot.width + x];
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<Platform> platform;
    std::filesystem::path savedRoot;
    std::filesystem::path cacheDir;
};

inline int Red(std::uint32_t p) {
    return (p >> 16) & 255;
}
inline int Green(std::uint32_t p) {
    return (p >> 8) & 255;
}
inline int Blue(std::uint32_t p) {
    return p & 255;
}

/// "#rrggbb" of a pixel, for readable failures.
inline std::string Hex(std::uint32_t p) {
    char s[16];
    std::snprintf(s, sizeof s, "#%02x%02x%02x", Red(p), Green(p), Blue(p));
    return s;
}

/// A canvas root with one full-screen child per entry of `children` (JSON node texts).
inline std::string CanvasScene(const std::string& children) {
    return R"({"roots": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + children +
           "]}]}";
}

} // namespace engine::testing
