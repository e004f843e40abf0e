#pragma once
// Event<Args...>: a list of callbacks fired by code at fixed moments.
//
// Persistent listeners come from content (a target node, a component type, a registered method
// and an optional constant argument) and are copied with their component. Runtime listeners are
// added by code and are not copied. RemoveAllListeners removes runtime listeners only. Invoke works
// on a snapshot of the listeners: a listener may add or remove listeners (itself included) while the
// event runs; one removed during the run is not called afterwards, one added is called next time.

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
};

/// Calls a wired method; a missing target or component is skipped silently.
void InvokePersistentCall(const PersistentCall& call);

using ListenerId = std::uint64_t;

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
        runtime.clear();
        return *this;
    }

    ListenerId AddListener(Callback callback) {
        auto entry = std::make_shared<Listener>();
        entry->id = NextListenerId();
        entry->callback = std::move(callback);
        runtime.push_back(entry);
        return entry->id;
    }
    void RemoveListener(ListenerId id) {
        for (auto it = runtime.begin(); it != runtime.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                runtime.erase(it);
                return;
            }
        }
    }
    void RemoveAllListeners() {
        for (auto& l : runtime)
            l->removed = true;
        runtime.clear();
    }
    std::size_t RuntimeCount() const { return runtime.size(); }
    std::size_t ListenerCount() const { return runtime.size() + persistent.size(); }

    void Invoke(Args... args) {
        if (!persistent.empty()) {
            const std::vector<PersistentCall> calls = persistent;
            for (const auto& call : calls)
                InvokePersistentCall(call);
        }
        if (runtime.empty()) return;
        const auto snapshot = runtime;
        for (const auto& l : snapshot)
            if (!l->removed) l->callback(args...);
    }

private:
    struct Listener {
        ListenerId id = 0;
        Callback callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Listener>> runtime;
};

} // namespace engine
