#pragma once
// The comma list: the one encoding of every unlock list of the game. A list is the position of each
// unlocked item in decimal followed by ",", in list order ("0,2,5,"); the empty string when nothing
// is unlocked. Positions count from 0 in the catalogue list.
//
// Two readers exist and both are kept, because the saved data of each catalogue has always been read
// its own way. They agree on every text the writer produces and differ on damaged ones:
// - Scanner (GirlsData): each "," ends a token; characters after the last "," are ignored.
// - Words (MakeUpData, JewelryData): every run of word characters ("[\w]+") is a token.
// A token that is not a decimal int is skipped with a log line; so is a position outside the list.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class CommaList {
public:
    enum class Reader { Scanner, Words };

    /// What a reader found in a text: positions in text order (repeats kept) and the tokens skipped
    /// because they are not decimal ints.
    struct Parsed {
        std::vector<int> positions;
        std::vector<std::string> badTokens;
    };

    /// The text for a list whose item i is unlocked when unlocked[i] is true.
    static std::string Write(const std::vector<bool>& unlocked);
    template <class Item> static std::string Write(const std::vector<Item>& items) {
        return Write(Flags(items));
    }

    static Parsed Read(std::string_view text, Reader reader);

    /// A token as a position: optional blanks around an optional sign and decimal digits that fit an
    /// int. Anything else is no number.
    static std::optional<int> ParsePosition(std::string_view token);

    /// The unlock flags of a catalogue list, in list order.
    template <class Item> static std::vector<bool> Flags(const std::vector<Item>& items) {
        std::vector<bool> flags;
        flags.reserve(items.size());
        for (const Item& item : items)
            flags.push_back(item.unlocked);
        return flags;
    }

    /// Stores the list under `key` as a string, also when empty.
    static void Store(std::string_view key, const std::vector<bool>& unlocked);

    /// When `key` exists, reads it with `reader` and sets every listed position in `unlocked`; never
    /// clears a flag. False when the key is missing or holds no text (nothing merged). `listName`
    /// names the list in log lines about skipped entries.
    static bool Merge(std::string_view key, Reader reader, std::vector<bool>& unlocked,
                      std::string_view listName);
};

} // namespace game
