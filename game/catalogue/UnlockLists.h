#pragma once
// The saved state of a catalogue, as a table the catalogue declares once: its unlock lists (one
// comma list per catalogue list, under its own store key) and the keys of the items the player has
// chosen. Loading, saving and erasing run over the table, so a new catalogue list is one more row,
// not one more line in three functions.
//
//     constexpr UnlockList<GirlsData> kRows[] = {
//         UnlockListOf<&GirlsData::dresses>(GirlsData::kDressesUnlockedKey, "dresses"), ...};
//     const UnlockLists<GirlsData> GirlsData::kUnlockLists{CommaList::Reader::Scanner, kRows};
//
// The rows' order is the order in which the lists are merged (and so the order of log lines about
// damaged entries). The store flushes what saving writes; nothing here decides when.

#include "game/catalogue/CommaList.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace game {

/// One unlock list of a catalogue: the store key of its comma list, the name log lines give the
/// list, and how to read and set the `unlocked` flags of the catalogue's list.
template <class Catalogue> struct UnlockList {
    std::string_view key;
    std::string_view label;
    std::vector<bool> (*flags)(const Catalogue&);
    void (*unlock)(Catalogue&, std::size_t position);
};

namespace detail {
template <class Member> struct MemberOf;
template <class Class, class Type> struct MemberOf<Type Class::*> { using type = Class; };
} // namespace detail

/// The row for the catalogue list `List` (a pointer to a vector member whose items have `unlocked`).
template <auto List> constexpr auto UnlockListOf(std::string_view key, std::string_view label) {
    using Catalogue = typename detail::MemberOf<decltype(List)>::type;
    return UnlockList<Catalogue>{
        key,
        label,
        [](const Catalogue& catalogue) { return CommaList::Flags(catalogue.*List); },
        [](Catalogue& catalogue, std::size_t position) { (catalogue.*List)[position].unlocked = true; },
    };
}

/// Every unlock list of one catalogue, and the reader its saved lists have always been read with.
template <class Catalogue> class UnlockLists {
public:
    constexpr UnlockLists(CommaList::Reader reader, std::span<const UnlockList<Catalogue>> rows)
        : reader(reader), rows(rows) {}

    /// Sets the flag of every item a stored list names, list by list in row order; never clears
    /// one. A missing key leaves its list as authored.
    void Merge(Catalogue& catalogue) const {
        for (const UnlockList<Catalogue>& row : rows) {
            std::vector<bool> flags = row.flags(catalogue);
            if (!CommaList::Merge(row.key, reader, flags, row.label)) continue;
            for (std::size_t i = 0; i < flags.size(); ++i)
                if (flags[i]) row.unlock(catalogue, i);
        }
    }

    /// Stores every list, an empty one as the empty string.
    void Store(const Catalogue& catalogue) const {
        for (const UnlockList<Catalogue>& row : rows)
            CommaList::Store(row.key, row.flags(catalogue));
    }

    std::span<const UnlockList<Catalogue>> Rows() const { return rows; }

private:
    CommaList::Reader reader;
    std::span<const UnlockList<Catalogue>> rows;
};

/// Erases the keys of chosen items (a new princess starts from her own look); unlock lists stay.
void EraseChoices(std::span<const std::string_view> keys);

} // namespace game
