#include "engine/store/StoreFlush.h"

#include "engine/store/PreferenceStore.h"

namespace engine {

StoreFlush::StoreFlush(Engine& e) : engine(e) {
    engine.AddSystem(this);
}

StoreFlush::~StoreFlush() {
    engine.RemoveSystem(this);
    Flush(true);
}

// The store in use is asked each time rather than kept: a restart in tests opens a new one.
void StoreFlush::Flush(bool urgent) {
    if (HasPrefs()) Prefs().AutoSave(urgent);
}

void StoreFlush::AfterFrame() {
    Flush(false);
}

void StoreFlush::ApplicationPaused(bool paused) {
    // The game may be killed while in the background: what it stored so far is kept.
    if (paused) Flush(true);
}

void StoreFlush::ApplicationQuitting() {
    Flush(true);
}

} // namespace engine
