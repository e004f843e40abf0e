#include "engine/platform/web/WebLoop.h"

#include <emscripten.h>
#include <utility>

namespace engine {

namespace {

void Step(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    if ((*frame)()) return;
    emscripten_cancel_main_loop();
    delete frame;
}

} // namespace

void RunBrowserFrames(std::function<bool()> frame) {
    // 0 frames a second: at the browser's own pace. The last argument leaves main() here for good,
    // so nothing on its stack may be used by `frame`.
    emscripten_set_main_loop_arg(Step, new std::function<bool()>(std::move(frame)), 0, 1);
    __builtin_unreachable();
}

} // namespace engine
