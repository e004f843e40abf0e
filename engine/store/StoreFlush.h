#pragma once
// StoreFlush: makes saving the store's business. Installed once next to the engine's other systems,
// it flushes the game's store (Prefs()) at the end of every frame that changed a value, when the
// application goes to the background and when it quits, and once more when it is removed (shutdown,
// after the last scene's OnDestroy). Game code sets values and never decides when they reach the
// disk; a value set during a frame is on disk when that frame is over.
//
// The frame-end flush runs after every system has finished the frame (AfterFrame), so what a scene
// woken at the end of the frame stores is in that frame's flush. A flush that fails keeps its changes
// for the next one and is logged once, not at every frame (PreferenceStore::AutoSave).

#include "engine/core/Engine.h"

namespace engine {

class StoreFlush final : public EngineSystem {
public:
    explicit StoreFlush(Engine& engine);
    ~StoreFlush() override;
    StoreFlush(const StoreFlush&) = delete;
    StoreFlush& operator=(const StoreFlush&) = delete;

    void AfterFrame() override;
    void ApplicationPaused(bool paused) override;
    void ApplicationQuitting() override;

private:
    /// Urgent flushes (pause, quit, shutdown) wait on a lock held elsewhere as long as Save does.
    static void Flush(bool urgent);
    Engine& engine;
};

} // namespace engine
