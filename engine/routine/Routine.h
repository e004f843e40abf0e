#pragma once
// Routines: timed behaviour written as C++20 coroutines and owned by a behaviour.
//
//   engine::Routine Fade(engine::Image* image) {
//       for (int i = 0; i < 20; ++i) { ...; co_await engine::Seconds(0.02f); }
//   }
//   auto handle = StartRoutine(Fade(image));
//
// Starting one runs it at once up to its first wait. Waits resume at fixed points of the frame
// (see Engine.h): next physics step (step 2), game or real seconds, next frame and conditions
// (step 5), end of frame (step 8). A wait never resumes in the same pass of the frame loop in which
// it began, so `co_await NextFrame()` always skips to the next frame. A routine ends when it
// returns, when it is stopped, or when its owner is deactivated or destroyed; awaiting another
// routine runs that one as a child and resumes when it ends.
//
// This module sits below core and knows no node, behaviour or engine: the engine owns the scheduler,
// lends it the frame's clock (RoutineClock) and runs its resume passes at those fixed points; a
// behaviour keeps the routines it owns in a RoutineGroup.

#include "engine/routine/Coroutine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct RoutineEntry;
class RoutineScheduler;

/// The clock the waits are measured on, read live whenever a routine starts waiting or is checked.
/// The engine lends its frame clock; the routine module keeps no time of its own.
class RoutineClock {
public:
    virtual ~RoutineClock() = default;
    virtual std::uint64_t FrameCount() const = 0;
    virtual std::uint64_t FixedStepCount() const = 0;
    /// Scaled game time (inside a physics step: the step's time).
    virtual double GameTime() const = 0;
    virtual double RealTime() const = 0;
};

/// The routines one owner runs (a behaviour keeps one). They end when the group goes; a copy starts
/// empty, as a copied behaviour runs none of the original's routines.
class RoutineGroup {
public:
    RoutineGroup() = default;
    RoutineGroup(const RoutineGroup&) {}
    RoutineGroup& operator=(const RoutineGroup&) { return *this; }
    ~RoutineGroup();

    /// Routines of this group that have not ended (children that its routines await included).
    int Count() const { return live; }

private:
    friend class RoutineScheduler;
    int live = 0; // kept by the scheduler, so stopping a group that runs nothing costs nothing
};

struct WaitState {
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until, Child };
    Kind kind = Kind::None;
    double until = 0;
    std::uint64_t frameStamp = 0;
    std::uint64_t passStamp = 0;
    std::uint64_t fixedStamp = 0;
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        RoutineEntry* entry = nullptr;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

namespace detail {
void Suspend(Routine::Handle h, WaitState::Kind kind, double seconds);
}

/// Waits this many game seconds (scaled by the time scale).
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitState::Kind::GameSeconds, seconds); }
    void await_resume() const noexcept {}
};
/// Waits this many real (unscaled) seconds.
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitState::Kind::RealSeconds, seconds); }
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitState::Kind::NextFrame, 0); }
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitState::Kind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitState::Kind::FixedStep, 0); }
    void await_resume() const noexcept {}
};
/// Resumes in the first frame in which the condition holds (checked once a frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Stops a routine; reads as not running once it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id(id) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    std::uint64_t Id() const { return id; }

private:
    std::uint64_t id = 0;
};

struct RoutineEntry {
    std::uint64_t id = 0;
    RoutineGroup* owner = nullptr;
    Routine::Handle handle;
    RoutineEntry* parent = nullptr;
    RoutineEntry* child = nullptr;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

class RoutineScheduler {
public:
    /// Becomes the current scheduler; `clock` must outlive it.
    explicit RoutineScheduler(const RoutineClock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler& Current();
    static bool HasCurrent();

    RoutineHandle Start(RoutineGroup* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(RoutineGroup* owner);
    bool IsRunning(std::uint64_t id) const;
    std::size_t Count() const;

    void ResumeFixedStep();
    void ResumeFrame();
    void ResumeEndOfFrame();
    /// Ends every routine (engine shutdown, restart).
    void Clear();

    // Used by the awaiters.
    std::uint64_t PassSerial() const { return passSerial; }
    const RoutineClock& Clock() const { return clock; }
    bool StartChild(RoutineEntry* parent, Routine::Handle child);

private:
    enum class Phase { Fixed, Frame, EndOfFrame };
    /// A new entry for `h`, counted in its owner's group.
    RoutineEntry* Add(RoutineGroup* owner, Routine::Handle h, RoutineEntry* parent);
    struct Now {
        std::uint64_t frame, fixedStep;
        double gameTime, realTime;
    };
    void RunPhase(Phase phase);
    bool Due(const RoutineEntry& e, Phase phase, const Now& now) const;
    void Resume(RoutineEntry* e);
    void Finish(RoutineEntry* e);
    void MarkStopped(RoutineEntry* e);
    void Compact();

    const RoutineClock& clock;
    std::vector<std::unique_ptr<RoutineEntry>> entries;
    std::uint64_t nextId = 1;
    std::uint64_t passSerial = 1;
    bool dirty = false;
    int depth = 0;
};

} // namespace engine
