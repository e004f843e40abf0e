/*
 * Hands out listener ids and makes, or warns about, the calls wired up in content. Making a call
 * and warning about it share one lookup of the target, done afresh each time, so the two agree on
 * what can be reached.
 */
#include "engine/core/Event.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

namespace engine {

// One counter serves every Event type, and it starts at 1 because an empty Connection holds id 0.
ListenerId EventBase::NextListenerId() {
    static ListenerId next = 1;
    return next++;
}

namespace {
Component* TargetComponent(const PersistentCall& call) {
    Node* target = call.target.Get();
    return target ? target->GetComponent(*call.type) : nullptr;
}
} // namespace

void InvokePersistentCall(const PersistentCall& call) {
    if (!call.type || !call.method) return; // the scene file reported it when it was read
    if (Component* c = TargetComponent(call)) call.method->call(*c, call.argument);
}

void WarnUnreachableCalls(std::vector<PersistentCall>& calls) {
    for (PersistentCall& call : calls) {
        if (call.warned || !call.type || !call.method || TargetComponent(call)) continue;
        // The mark goes on the event's own list rather than on the copy Invoke runs, or the
        // warning would return with each Invoke.
        call.warned = true;
        const Node* source = call.source.Get();
        const Node* target = call.target.Get();
        const std::string named = call.targetPath.empty() ? "" : " \"" + call.targetPath + "\"";
        std::string why;
        if (target)
            why = "its target " + target->Path() + " has no " + call.type->name;
        else if (call.target.WasSet())
            why = "its target" + named + " is gone";
        else
            why = "its target" + named + " was never found";
        Log::Warning((source ? source->Path() : std::string("an event")) + ": skipped the wired call to " +
                     call.type->name + "." + call.method->name + ": " + why);
    }
}

} // namespace engine
