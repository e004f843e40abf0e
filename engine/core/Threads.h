#pragma once
// Whether this program may start threads. A web page built without shared memory has one thread,
// so that any static host can serve it (no cross-origin isolation needed); the engine's background
// work (pictures made ahead, scene files read while a scene plays) then runs on the main thread.

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

} // namespace engine
