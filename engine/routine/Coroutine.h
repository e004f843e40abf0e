#pragma once
// The one place that names the standard coroutine header. A standard library that still ships it as
// <experimental/coroutine> (libc++ 13, used by emscripten) needs a change here and nowhere else.

#include <coroutine>

namespace engine::coro {

using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;

} // namespace engine::coro
