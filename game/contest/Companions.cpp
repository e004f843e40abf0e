/*
 * Keeps one stored position in the preferences and uses it to switch the children of a scene node
 * on and off. The position is checked against the number of children at the moment of showing, so
 * one stored for a longer list counts as no choice. Clearing is registered with NewVisit during
 * static initialisation.
 */
#include "game/contest/Companions.h"

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/shell/NewVisit.h"

#include <string>

namespace game {

namespace {
[[maybe_unused]] const bool kForgetsCompanion = NewVisit::Register(&Companions::Forget);
} // namespace

std::optional<int> Companions::Chosen(int count) {
    const engine::PreferenceStore& prefs = engine::Prefs();
    if (!prefs.HasKey(kChosenCompanionKey)) return std::nullopt;
    const bool whole = prefs.TypeOf(kChosenCompanionKey) == engine::PreferenceStore::Type::Int;
    // The -1 stands in for a value of another type, so GetInt runs only on a stored whole number.
    const int position = whole ? prefs.GetInt(kChosenCompanionKey) : -1;
    if (!whole || position < 0 || position >= count) {
        engine::Log::Warning("Companions: stored \"" + std::string(kChosenCompanionKey) + "\" " +
                             (whole ? std::to_string(position) : std::string("(not a whole number)")) +
                             " is no companion of the " + std::to_string(count) +
                             "; the princess walks in alone");
        return std::nullopt;
    }
    return position;
}

void Companions::Choose(int position) {
    engine::Prefs().SetInt(kChosenCompanionKey, position);
}

void Companions::Forget() {
    engine::Prefs().DeleteKey(kChosenCompanionKey);
}

void Companions::ShowChosen(engine::Node* figureRoot) {
    engine::Node* holder = figureRoot ? figureRoot->FindChild(kHolder) : nullptr;
    if (!holder) return; // a stage without companions: nothing to show
    const std::optional<int> chosen = Chosen(static_cast<int>(holder->ChildCount()));
    // `chosen &&` guards the dereference; position 1 among three children gives the flags false,
    // true, false.
    for (std::size_t i = 0; i < holder->ChildCount(); ++i)
        holder->Child(i)->SetActive(chosen && static_cast<std::size_t>(*chosen) == i);
    holder->SetActive(chosen.has_value());
}

} // namespace game
