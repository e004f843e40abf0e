#include "engine/store/StoreFlush.h"

#include "engine/store/PreferenceStore.h"

namespace engine {

StoreFlush::StoreFlush(Engine& e) : engine(e) {
    engine.AddSystem(this);
}

StoreFlush::~StoreFlush() {
    engine.RemoveSystem(this);
    Flush();
}

// The store in use is asked each time rather than kept: a restart in tests opens a new one.
void StoreFlush::Flush() {
    if (HasPrefs()) Prefs().AutoSave();
}

void StoreFlush::AfterFrame() {
    Flush();
}

void StoreFlush::ApplicationPaused(bool paused) {
    // The game may be killed while in the background: what it stored so far is kept.
    if (paused) Flush();
}

void StoreFlush::ApplicationQuitting() {
    Flush();
}

} // namespace engine
