/*
 * Runs coroutines in step with the frame. Start gives a routine an entry and resumes it at once; a
 * wait writes into the promise what it waits for and when it began, and RunPhase later resumes the
 * entries that Due finds ready. Awaiting another routine links two entries as parent and child,
 * and the child's end resumes the parent. An ended entry loses its coroutine at once but stays in
 * the list until Compact, so entry pointers outlast the pass in progress.
 */
#include "engine/routine/Routine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace engine {

namespace {
RoutineScheduler* current = nullptr;
// Entries that have not ended, by id. Finish takes them out, so a missing id means the routine is
// over.
std::unordered_map<std::uint64_t, RoutineEntry*>& Index() {
    static std::unordered_map<std::uint64_t, RoutineEntry*> index;
    return index;
}
} // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    // A programmer error, and the log lives above this module: straight to stderr, then stop.
    std::fprintf(stderr,
                 "a routine threw an exception; routines must not throw (catch it inside the routine)\n");
    std::abort();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

bool Routine::await_suspend(Handle parent) {
    RoutineEntry* entry = parent.promise().entry;
    assert(entry && "a routine can only be awaited from a routine started with StartRoutine");
    // Release hands the coroutine to the child's entry, so the awaited Routine has nothing left to
    // destroy. The result goes to the language: false lets the parent run on without suspending.
    return RoutineScheduler::Current().StartChild(entry, Release());
}

void detail::Suspend(Routine::Handle h, WaitState::Kind kind, double seconds) {
    WaitState& w = h.promise().wait;
    const RoutineScheduler& scheduler = RoutineScheduler::Current();
    const RoutineClock& clock = scheduler.Clock();
    w.kind = kind;
    w.condition = nullptr;
    w.frameStamp = clock.FrameCount();
    w.fixedStamp = clock.FixedStepCount();
    w.passStamp = scheduler.PassSerial();
    // The end is fixed here as an absolute time: half a second begun at 10.0 gives 10.5.
    if (kind == WaitState::Kind::GameSeconds) w.until = clock.GameTime() + seconds;
    if (kind == WaitState::Kind::RealSeconds) w.until = clock.RealTime() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    detail::Suspend(h, WaitState::Kind::Until, 0);
    h.promise().wait.condition = condition;
}

bool RoutineHandle::IsRunning() const {
    return id != 0 && RoutineScheduler::HasCurrent() && RoutineScheduler::Current().IsRunning(id);
}

RoutineGroup::~RoutineGroup() {
    if (live > 0 && RoutineScheduler::HasCurrent()) RoutineScheduler::Current().StopAll(this);
}

RoutineScheduler::RoutineScheduler(const RoutineClock& clock) : clock(clock) {
    current = this;
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
    if (current == this) current = nullptr;
}

RoutineScheduler& RoutineScheduler::Current() {
    assert(current && "no routine scheduler: create an engine::Engine before starting routines");
    return *current;
}
bool RoutineScheduler::HasCurrent() {
    return current != nullptr;
}

RoutineEntry* RoutineScheduler::Add(RoutineGroup* owner, Routine::Handle h, RoutineEntry* parent) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId++;
    entry->owner = owner;
    entry->handle = h;
    entry->parent = parent;
    h.promise().entry = entry.get();
    RoutineEntry* e = entry.get();
    entries.push_back(std::move(entry));
    Index()[e->id] = e;
    if (owner) ++owner->live;
    return e;
}

RoutineHandle RoutineScheduler::Start(RoutineGroup* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    RoutineEntry* e = Add(owner, h, nullptr);
    // Taken before any of the routine's code runs. A routine that ends at once gives a handle that
    // already reads as not running.
    const std::uint64_t id = e->id;
    Resume(e);
    return RoutineHandle(id);
}

// The parent is still inside its own resume here, so Finish on the child leaves it alone and the
// return value carries the news: true keeps the parent suspended, false sends it on.
bool RoutineScheduler::StartChild(RoutineEntry* parent, Routine::Handle child) {
    RoutineEntry* e = Add(parent->owner, child, parent);
    parent->child = e;
    // Due never accepts this kind, so the child's end is what resumes the parent.
    parent->handle.promise().wait.kind = WaitState::Kind::Child;
    Resume(e);
    if (e->done) {
        parent->child = nullptr;
        return false; // the child ended at once: the parent goes straight on
    }
    return true;
}

void RoutineScheduler::Resume(RoutineEntry* e) {
    if (e->done || e->stopped) return;
    // A coroutine must not be destroyed while it executes: MarkStopped sees this flag and leaves
    // the ending to the check after resume.
    e->running = true;
    ++depth;
    e->handle.resume();
    --depth;
    e->running = false;
    if (e->handle.done() || e->stopped) Finish(e);
}

void RoutineScheduler::Finish(RoutineEntry* e) {
    if (e->done) return;
    // Set first, because destroying the coroutine runs its locals' destructors, which may come
    // back here.
    e->done = true;
    dirty = true;
    if (e->child) {
        RoutineEntry* child = e->child;
        e->child = nullptr;
        // Cut before the child is stopped, or the stop would climb back up to this entry.
        child->parent = nullptr;
        MarkStopped(child);
    }
    if (e->handle) {
        e->handle.destroy();
        e->handle = {};
    }
    if (e->owner) --e->owner->live;
    Index().erase(e->id);
    if (RoutineEntry* parent = e->parent) {
        e->parent = nullptr;
        parent->child = nullptr;
        if (!parent->done && !parent->stopped && !parent->running) Resume(parent);
    }
}

void RoutineScheduler::MarkStopped(RoutineEntry* e) {
    if (e->done) return;
    // A running routine is only flagged and goes on to its next suspension.
    e->stopped = true;
    if (!e->running) {
        // A parent whose child is stopped from outside waits for nothing: it ends with it.
        if (RoutineEntry* parent = e->parent) {
            e->parent = nullptr;
            parent->child = nullptr;
            MarkStopped(parent);
        }
        Finish(e);
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = Index().find(handle.Id());
    if (it != Index().end()) MarkStopped(it->second);
}

void RoutineScheduler::StopAll(RoutineGroup* owner) {
    if (!owner || owner->live == 0) return;
    for (auto& e : entries)
        if (e->owner == owner && !e->done) MarkStopped(e.get());
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    return Index().count(id) != 0;
}

std::size_t RoutineScheduler::Count() const {
    return Index().size();
}

bool RoutineScheduler::Due(const RoutineEntry& e, Phase phase, const Now& now) const {
    const WaitState& w = e.handle.promise().wait;
    if (w.passStamp >= passSerial) return false; // began waiting in this very pass
    const bool laterFrame = now.frame > w.frameStamp;
    switch (w.kind) {
    case WaitState::Kind::FixedStep:
        return phase == Phase::Fixed && now.fixedStep > w.fixedStamp;
    case WaitState::Kind::EndOfFrame:
        // No frame check: a wait begun in this frame's update ends in the same frame.
        return phase == Phase::EndOfFrame;
    case WaitState::Kind::NextFrame:
        return phase == Phase::Frame && laterFrame;
    case WaitState::Kind::GameSeconds:
        // The tolerance keeps rounding from costing a frame: a wait until 10.5 is due at
        // 10.49999999.
        return phase == Phase::Frame && laterFrame && now.gameTime >= w.until - 1e-7;
    case WaitState::Kind::RealSeconds:
        return phase == Phase::Frame && laterFrame && now.realTime >= w.until - 1e-7;
    case WaitState::Kind::Until:
        // The condition is asked last, so it is not called in the frame the wait began.
        return phase == Phase::Frame && laterFrame && (!w.condition || w.condition());
    case WaitState::Kind::Child:
    case WaitState::Kind::None:
        return false;
    }
    return false;
}

void RoutineScheduler::RunPhase(Phase phase) {
    ++passSerial;
    // The clock only moves between the engine's passes, so one reading serves the whole pass.
    const Now now{clock.FrameCount(), clock.FixedStepCount(), clock.GameTime(), clock.RealTime()};
    // Entries started during this pass are appended and wait for a later pass.
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Fetched by index on each turn, as a resumed routine may start others and move the
        // vector's storage.
        RoutineEntry* e = entries[i].get();
        if (e->done || e->stopped || e->running) continue;
        if (Due(*e, phase, now)) Resume(e);
    }
    // Inside a routine's resume, callers further up still hold entry pointers, so erasing waits
    // for the outermost pass.
    if (dirty && depth == 0) Compact();
}

void RoutineScheduler::ResumeFixedStep() {
    RunPhase(Phase::Fixed);
}
void RoutineScheduler::ResumeFrame() {
    RunPhase(Phase::Frame);
}
void RoutineScheduler::ResumeEndOfFrame() {
    RunPhase(Phase::EndOfFrame);
}

void RoutineScheduler::Compact() {
    std::erase_if(entries, [](const std::unique_ptr<RoutineEntry>& e) { return e->done; });
    dirty = false;
}

// Destroys the coroutines without going through Finish, so no waiting parent is resumed while the
// list is taken down.
void RoutineScheduler::Clear() {
    for (auto& e : entries) {
        if (e->handle) e->handle.destroy();
        e->handle = {};
        if (!e->done && e->owner) --e->owner->live;
        Index().erase(e->id);
        e->done = true;
    }
    entries.clear();
}

} // namespace engine
