/*
 * Checks the comma-separated position lists in which unlock flags are stored: the text made from a
 * flag vector, and the two readers that turn text back into positions. The tests first fix the
 * writer's format, then feed its own texts to both readers, and then tabulate texts on which the
 * readers may part ways. Random texts follow, checked by rules that hold for damaged input rather
 * than by expected values. A read gives both the positions it could parse and the tokens it could
 * not, so the tests look at both halves.
 */
#include "game/catalogue/CommaList.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace game {
namespace {

using Reader = CommaList::Reader;

TEST(CommaList, WriterListsUnlockedPositionsEachFollowedByAComma) {
    struct Case {
        std::vector<bool> unlocked;
        std::string text;
    };
    // A position counts from 0, and the last one gets its comma too, since one reader ignores
    // whatever no comma ends. An empty vector and a vector with nothing set both give the empty
    // text, so the text alone does not tell how long the list was.
    const Case cases[] = {
        {{}, ""},
        {{false, false, false}, ""},
        {{true}, "0,"},
        {{true, false, true, false, false, true}, "0,2,5,"},
        {{false, false, false, false, false, false, false, false, false, false, true, true}, "10,11,"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommaList::Write(c.unlocked), c.text);
}

TEST(CommaList, BothReadersReturnWhatTheWriterWrote) {
    // Every pattern of up to 12 items: the two readers must agree on all of the writer's texts.
    for (std::size_t length = 0; length <= 12; ++length) {
        // The bits of the counter are the flags, so a length of n runs through 2^n patterns, from
        // 1 for the empty list to 4096 for twelve items. With length 3 and bits 5 the flags are
        // true, false, true, the text is "0,2," and both readers must return 0 and 2.
        for (unsigned bits = 0; bits < (1u << length); ++bits) {
            std::vector<bool> flags(length);
            std::vector<int> expected;
            for (std::size_t i = 0; i < length; ++i) {
                flags[i] = (bits >> i) & 1u;
                if (flags[i]) expected.push_back(static_cast<int>(i));
            }
            const std::string text = CommaList::Write(flags);
            for (Reader reader : {Reader::Scanner, Reader::Words}) {
                const CommaList::Parsed parsed = CommaList::Read(text, reader);
                ASSERT_EQ(parsed.positions, expected) << "text \"" << text << "\"";
                ASSERT_TRUE(parsed.badTokens.empty()) << "text \"" << text << "\"";
            }
        }
    }
}

TEST(CommaList, ReadersDifferOnlyOnTextsTheWriterNeverMakes) {
    struct Case {
        std::string text;
        std::vector<int> scanner;
        std::vector<std::string> scannerBad;
        std::vector<int> words;
        std::vector<std::string> wordsBad;
    };
    // Each row holds one text, then positions and bad tokens for the scanner, then the same for
    // the word reader. In "1;2;3" the scanner meets no comma and so reports nothing, not even a
    // bad token, while the word reader splits at the semicolons. In "-2147483648," the scanner
    // keeps the sign and gets the lowest int; the word reader sees only 2147483648, one more than
    // an int holds, and calls it bad.
    const Case cases[] = {
        {"", {}, {}, {}, {}},
        {"0,2,", {0, 2}, {}, {0, 2}, {}},
        // The scanner only reads a token that a comma ends.
        {"0,2", {0}, {}, {0, 2}, {}},
        {"7", {}, {}, {7}, {}},
        {"1;2;3", {}, {}, {1, 2, 3}, {}},
        // An empty token is no number; the word reader never sees one.
        {"0,,2,", {0, 2}, {""}, {0, 2}, {}},
        {",", {}, {""}, {}, {}},
        {"1,x,3,", {1, 3}, {"x"}, {1, 3}, {"x"}},
        {"12a,3,", {3}, {"12a"}, {3}, {"12a"}},
        {"a_b,3,", {3}, {"a_b"}, {3}, {"a_b"}},
        // A sign is part of the scanner's token but not a word character.
        {"-1,2,", {-1, 2}, {}, {1, 2}, {}},
        {"+5,", {5}, {}, {5}, {}},
        {" 4 ,5,", {4, 5}, {}, {4, 5}, {}},
        {"4 5,", {}, {"4 5"}, {4, 5}, {}},
        // Too large for an int.
        {"99999999999,1,", {1}, {"99999999999"}, {1}, {"99999999999"}},
        {"2147483647,2147483648,", {2147483647}, {"2147483648"}, {2147483647}, {"2147483648"}},
        {"-2147483648,", {-2147483648}, {}, {}, {"2147483648"}},
        // Bytes outside ASCII are no word characters.
        {"3\xc3\xa9,4,", {4}, {"3\xc3\xa9"}, {3, 4}, {}},
        {"0,0,1,", {0, 0, 1}, {}, {0, 0, 1}, {}},
    };
    for (const Case& c : cases) {
        const CommaList::Parsed scanner = CommaList::Read(c.text, Reader::Scanner);
        EXPECT_EQ(scanner.positions, c.scanner) << "scanner on \"" << c.text << "\"";
        EXPECT_EQ(scanner.badTokens, c.scannerBad) << "scanner on \"" << c.text << "\"";
        const CommaList::Parsed words = CommaList::Read(c.text, Reader::Words);
        EXPECT_EQ(words.positions, c.words) << "word reader on \"" << c.text << "\"";
        EXPECT_EQ(words.badTokens, c.wordsBad) << "word reader on \"" << c.text << "\"";
    }
}

TEST(CommaList, DamagedTextsNeverThrowAndEveryTokenIsAccountedFor) {
    // Fixed seed: the same texts every run.
    std::mt19937 random(20261222);
    // The comma stands in four of the 22 places, so that random texts fall into several tokens.
    // The zero byte is appended as a char because a string built from a literal would end at it.
    const std::string alphabet = std::string("0123456789,,,,-+ ax_") + '\xff' + '\0';
    // The distribution includes both of its ends, hence the size less one.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 24);
    for (int n = 0; n < 5000; ++n) {
        std::string text;
        for (std::size_t i = length(random); i > 0; --i)
            text += alphabet[pick(random)];
        CommaList::Parsed scanner, words;
        ASSERT_NO_THROW(scanner = CommaList::Read(text, Reader::Scanner));
        ASSERT_NO_THROW(words = CommaList::Read(text, Reader::Words));
        const auto commas = static_cast<std::size_t>(std::count(text.begin(), text.end(), ','));
        // Each comma ends exactly one token, which is either a position or a bad token, and the
        // tail after the last comma is dropped. So "0,,2" has two commas and gives position 0 and
        // one empty bad token.
        EXPECT_EQ(scanner.positions.size() + scanner.badTokens.size(), commas)
            << ::testing::PrintToString(text);
        // The comma count says nothing about words, so the check here is the sign: a minus is no
        // word character, and "-1," reads as 1.
        for (int position : words.positions)
            EXPECT_GE(position, 0) << ::testing::PrintToString(text);
    }
}

TEST(CommaList, ParsePositionAcceptsOnlyDecimalInts) {
    struct Case {
        std::string token;
        std::optional<int> value;
    };
    // Blanks around the number are allowed but not inside it, leading zeros do not make it octal,
    // and one sign may stand in front. A negative number is a valid result, so code that indexes
    // with it has to check the range itself.
    const Case cases[] = {
        {"0", 0},
        {"007", 7},
        {"42", 42},
        {" 42\t", 42},
        {"-3", -3},
        {"+3", 3},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"4 2", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"1.0", std::nullopt},
        {"--1", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"2147483647", 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommaList::ParsePosition(c.token), c.value) << "\"" << c.token << "\"";
}

} // namespace
} // namespace game
