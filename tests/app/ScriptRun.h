#pragma once
// Runs a play script through the real game application against the fixture game in
// tests/fixtures/app/content, with a fresh save folder for each test.

#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/core/Clock.h"
#include "engine/core/ProcessState.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

class ScriptRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tiara-script-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    /// Runs a script against the fixture game; the exit status, with stderr in `errors` and stdout
    /// in `output`.
    int Run(const std::string& script, std::vector<std::string> extra = {}) {
        const auto file = dir / "test.play";
        std::ofstream(file, std::ios::binary) << script;
        return RunFile(file.string(), std::move(extra));
    }

    /// Runs whatever `--play` is given (a folder, a device, ...).
    int RunFile(const std::string& file, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {
            "--headless", "--fast",        "--play",    file,
            "--data-dir", save().string(), "--content", TIARA_TEST_FIXTURES "/app/content"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string error;
        auto options = app::ParseOptions(args, &error);
        EXPECT_TRUE(options) << error;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        int status = 0;
        {
            app::GameApp game(*options);
            status = game.Run();
        }
        errors = ::testing::internal::GetCapturedStderr();
        output = ::testing::internal::GetCapturedStdout();
        engine::ProcessState::ResetAll();
        engine::Clock::Clear();
        return status;
    }

    std::filesystem::path save() const { return dir / "save"; }

    std::filesystem::path dir;
    std::string errors;
    std::string output;
};
