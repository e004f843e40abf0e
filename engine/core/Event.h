#pragma once
// Event<Args...>: a list of callbacks fired by code at fixed moments.
//
// Persistent listeners come from content (a target node, a component type, a registered method
// and an optional constant argument) and are copied with their component. Runtime listeners are
// added by code and are not copied. RemoveAllListeners removes runtime listeners only. Invoke works
// on a snapshot of the listeners: a listener may add or remove listeners (itself included) while the
// event runs; one removed during the run is not called afterwards, one added is called next time.
//
// A component that listens keeps the Connection that Connect returns as a member: the listener goes
// when the component does, and the connection may outlive the event without harm.
//
//   class Badge : public engine::Behaviour {
//       engine::Connection onPause;
//       void Awake() override {
//           onPause = engine::Engine::Get().applicationPaused.Connect([this](bool p) { ... });
//       }
//   };

#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Node;
struct TypeInfo;
struct MethodInfo;

using MethodArg = std::variant<std::monostate, std::string, int, float, bool, Ref<Node>>;

/// One wired call: the first component of `type` on `target` gets `method(argument)`.
struct PersistentCall {
    Ref<Node> target;
    const TypeInfo* type = nullptr;
    const MethodInfo* method = nullptr;
    MethodArg argument;
    /// The node whose component holds the event (the button), for the warning below.
    Ref<Node> source;
    /// The target as the scene file names it, to say which one is gone.
    std::string targetPath;
    /// The call could not be made once and said so; it stays quiet from then on.
    bool warned = false;
};

/// Calls a wired method; one whose target node or component is gone is skipped.
void InvokePersistentCall(const PersistentCall& call);
/// Logs one warning, naming the source, the target and the method, for each call that cannot be
/// made (its target node or component is gone) and has not said so before. Invoke runs it before
/// the calls, while the list is certainly alive.
void WarnUnreachableCalls(std::vector<PersistentCall>& calls);

using ListenerId = std::uint64_t;

namespace detail {
/// The runtime listeners of one event, shared with its connections so that they can tell when the
/// event has gone.
class ListenerList {
public:
    virtual ~ListenerList() = default;
    virtual void Remove(ListenerId id) = 0;
    virtual bool Has(ListenerId id) const = 0;
};
} // namespace detail

/// A runtime listener's hold on its event (as EnTT's scoped connection): the listener is removed when
/// the connection is destroyed or disconnected; once its event is gone it does nothing. Movable, and
/// never shared: a copy is an empty connection, so that a component keeping one stays copyable (a
/// copy made by Instantiate listens to nothing until it connects itself, as a copied event has no
/// runtime listeners), and assigning a copy is not allowed.
class Connection {
public:
    Connection() = default;
    Connection(Connection&& other) noexcept : list(std::move(other.list)), id(other.id) { other.id = 0; }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            list = std::move(other.list);
            id = other.id;
            other.id = 0;
        }
        return *this;
    }
    Connection(const Connection&) noexcept {}
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    /// Removes the listener now; nothing when it or its event is already gone.
    void Disconnect() {
        if (auto l = list.lock()) l->Remove(id);
        list.reset();
        id = 0;
    }
    /// Leaves the listener on the event for good and returns its id (for RemoveListener); the
    /// connection is empty afterwards.
    ListenerId Release() {
        const ListenerId released = Connected() ? id : 0;
        list.reset();
        id = 0;
        return released;
    }
    /// The event still exists and the listener is still on it.
    bool Connected() const {
        auto l = list.lock();
        return l && l->Has(id);
    }
    explicit operator bool() const { return Connected(); }

private:
    template <class... Args> friend class Event;
    Connection(std::weak_ptr<detail::ListenerList> list, ListenerId id) : list(std::move(list)), id(id) {}

    std::weak_ptr<detail::ListenerList> list;
    ListenerId id = 0;
};

class EventBase {
public:
    std::vector<PersistentCall> persistent;
    std::size_t PersistentCount() const { return persistent.size(); }

protected:
    static ListenerId NextListenerId();
};

template <class... Args> class Event : public EventBase {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    /// Copies the persistent listeners only, as an instantiated copy gets the authored wiring.
    Event(const Event& other) : EventBase(other) {}
    Event& operator=(const Event& other) {
        persistent = other.persistent;
        if (runtime) runtime->entries.clear();
        return *this;
    }

    /// Adds a runtime listener that stays until RemoveListener (or RemoveAllListeners).
    ListenerId AddListener(Callback callback) {
        if (!runtime) runtime = std::make_shared<List>();
        auto entry = std::make_shared<Listener>();
        entry->id = NextListenerId();
        entry->callback = std::move(callback);
        runtime->entries.push_back(entry);
        return entry->id;
    }
    /// Adds a runtime listener that stays as long as the returned connection does.
    [[nodiscard]] Connection Connect(Callback callback) {
        const ListenerId id = AddListener(std::move(callback));
        return Connection(runtime, id);
    }
    void RemoveListener(ListenerId id) {
        if (runtime) runtime->Remove(id);
    }
    void RemoveAllListeners() {
        if (!runtime) return;
        for (auto& l : runtime->entries)
            l->removed = true;
        runtime->entries.clear();
    }
    std::size_t RuntimeCount() const { return runtime ? runtime->entries.size() : 0; }
    std::size_t ListenerCount() const { return RuntimeCount() + persistent.size(); }

    void Invoke(Args... args) {
        if (!persistent.empty()) {
            WarnUnreachableCalls(persistent);
            // A wired call may end this event's owner (a synchronous scene load): run a copy.
            const std::vector<PersistentCall> calls = persistent;
            for (const auto& call : calls)
                InvokePersistentCall(call);
        }
        if (!runtime || runtime->entries.empty()) return;
        const auto snapshot = runtime->entries;
        for (const auto& l : snapshot)
            if (!l->removed) l->callback(args...);
    }

private:
    struct Listener {
        ListenerId id = 0;
        Callback callback;
        bool removed = false;
    };
    class List final : public detail::ListenerList {
    public:
        std::vector<std::shared_ptr<Listener>> entries;
        void Remove(ListenerId id) override {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if ((*it)->id == id) {
                    (*it)->removed = true;
                    entries.erase(it);
                    return;
                }
            }
        }
        bool Has(ListenerId id) const override {
            for (const auto& l : entries)
                if (l->id == id) return true;
            return false;
        }
    };
    // Made with the first runtime listener: most events (a button's click) only ever have wired ones.
    std::shared_ptr<List> runtime;
};

} // namespace engine
