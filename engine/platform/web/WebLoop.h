#pragma once
// The browser runs the game's frames: a page must hand control back after every frame, so the loop
// is the browser's frame callback (requestAnimationFrame) calling `frame` until it returns false.
//
//   static Game game;                       // outlives main(), which the browser leaves early
//   game.Init();
//   engine::RunBrowserFrames([] { return game.Step(); });   // does not return
//
// Only the web build has it (engine/platform/web/).

#include <functional>

namespace engine {

[[noreturn]] void RunBrowserFrames(std::function<bool()> frame);

} // namespace engine
