/*
 * Converts unlock flags to position text and back, and moves that text to and from the preference
 * store. Store saves what Write builds. Merge checks that the key exists and holds a string, has
 * Read split the text into positions and bad tokens, then sets the matching flags of the caller.
 * Both readers pass their tokens to ParsePosition, so they differ only in how they cut the text.
 * The range check sits in Merge, because Read knows no list length.
 */
#include "game/catalogue/CommaList.h"

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

#include <charconv>
#include <regex>

namespace game {

namespace {

// Compares with fixed characters, so the result does not depend on the locale and a negative char
// is fine, which std::isspace does not accept.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Shown in log lines so that control characters or a huge damaged value stay readable.
std::string Printable(std::string_view token) {
    constexpr std::size_t kMaxShown = 40;
    std::string out;
    for (char c : token.substr(0, kMaxShown)) {
        // Where char is signed, a byte from 0x80 up would be negative and count as a control
        // character. As unsigned it passes through unchanged, while a tab (0x09) is written as
        // \x09.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xf];
        } else {
            out += c;
        }
    }
    if (token.size() > kMaxShown) out += "...";
    return out;
}

} // namespace

std::string CommaList::Write(const std::vector<bool>& unlocked) {
    std::string text;
    for (std::size_t i = 0; i < unlocked.size(); ++i) {
        if (!unlocked[i]) continue;
        text += std::to_string(i);
        // The comma also follows the last position, because the Scanner drops whatever no comma
        // ends: flags true, false, true give "0,2,".
        text += ',';
    }
    return text;
}

std::optional<int> CommaList::ParsePosition(std::string_view token) {
    while (!token.empty() && IsBlank(token.front()))
        token.remove_prefix(1);
    while (!token.empty() && IsBlank(token.back()))
        token.remove_suffix(1);
    bool negative = false;
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    // Blank text and a lone sign both end up empty here and are no number.
    if (token.empty()) return std::nullopt;
    // std::from_chars would stop at the first other character and still report success, so "12x"
    // has to be refused here. The loop also refuses a second sign, as in "--5".
    for (char c : token)
        if (c < '0' || c > '9') return std::nullopt;
    // Parse with the sign attached so that the most negative int still fits.
    std::string digits = negative ? "-" : "";
    digits.append(token);
    int value = 0;
    // Digits that do not fit an int set ec: "2147483648" is refused, while "-2147483648" is read.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

CommaList::Parsed CommaList::Read(std::string_view text, Reader reader) {
    Parsed parsed;
    auto take = [&parsed](std::string_view token) {
        if (auto position = ParsePosition(token))
            parsed.positions.push_back(*position);
        else
            parsed.badTokens.emplace_back(token);
    };
    if (reader == Reader::Scanner) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != ',') continue;
            take(text.substr(start, i - start));
            start = i + 1;
        }
        // What follows the last "," never ends a token, so it is not read.
    } else {
        // A minus sign is no word character, so "1,-3," gives 1 and 3 here, where the Scanner
        // gives 1 and -3.
        static const std::regex kWord("[\\w]+");
        const char* begin = text.data();
        for (std::cregex_iterator it(begin, begin + text.size(), kWord), end; it != end; ++it)
            take(std::string_view(begin + it->position(), static_cast<std::size_t>(it->length())));
    }
    return parsed;
}

void CommaList::Store(std::string_view key, const std::vector<bool>& unlocked) {
    engine::Prefs().SetString(key, Write(unlocked));
}

bool CommaList::Merge(std::string_view key, Reader reader, std::vector<bool>& flags,
                      std::string_view listName) {
    engine::PreferenceStore& prefs = engine::Prefs();
    // A missing key is normal before the first save, so it returns without a log line, unlike a
    // value of the wrong type.
    if (!prefs.HasKey(key)) return false;
    if (prefs.TypeOf(key) != engine::PreferenceStore::Type::String) {
        engine::Log::Warning(std::string(key) + ": stored value is not a comma list; no " +
                             std::string(listName) + " unlocked from it");
        return false;
    }
    const Parsed parsed = Read(prefs.GetString(key), reader);
    for (const std::string& token : parsed.badTokens)
        engine::Log::Warning(std::string(key) + ": skipped \"" + Printable(token) + "\", not a position");
    for (int position : parsed.positions) {
        if (position >= 0 && static_cast<std::size_t>(position) < flags.size()) {
            flags[static_cast<std::size_t>(position)] = true;
        } else {
            engine::Log::Warning(std::string(key) + ": skipped position " + std::to_string(position) +
                                 ", outside " + std::string(listName) + " (" + std::to_string(flags.size()) +
                                 " items)");
        }
    }
    return true;
}

} // namespace game
