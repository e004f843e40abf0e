// The contest's controller: the rivals' draw with its random rules (a seeded generator finds the
// draws each case needs), restoring a stored draw, the score and its places, the likes and their
// count-up, and the whole judging on the real Contest scene.

#include "game/contest/ContestManager.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneFile.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/contest/Companions.h"
#include "game/jewelry/JewelryEarring.h"
#include "game/princess/Figure.h"
#include "game/shell/NewVisit.h"
#include "tests/game/shell/ShellWorld.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

using test::ShellWorld;

/// Collects every log line while it lives.
class LogLines {
public:
    // The sink captures this object's address and appends to lines, so the object must stay where
    // it is until the sink is removed.
    LogLines() {
        id = engine::Log::AddSink(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // Removing the sink here keeps the log from calling into a destroyed object once the test's
    // scope ends.
    ~LogLines() { engine::Log::RemoveSink(id); }
    // A copy would carry the same sink id, so two destructors would remove one sink while the log
    // still wrote only to the first object.
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    // Matches only at the start of a line: rfind with position 0 cannot look further along.
    // Count("SCORE ") therefore ignores a line that has the word in its middle.
    int Count(std::string_view start) const {
        int n = 0;
        for (const std::string& l : lines)
            if (l.rfind(start, 0) == 0) ++n;
        return n;
    }
    // Unlike Count, this accepts the text anywhere in a line, so a test can name the telling part
    // of a message without its opening words.
    bool Has(std::string_view part) const {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    engine::Log::SinkId id = 0;
};

DressUpItem Item(std::string sprite) {
    return {true, std::move(sprite)};
}

// Builds stem0 up to stem(n-1), so the number in a sprite name is also its position in the list.
// The tests rely on this to compare stored positions with names.
std::vector<DressUpItem> Items(const char* stem, int n) {
    std::vector<DressUpItem> list;
    for (int i = 0; i < n; ++i)
        list.push_back(Item(std::string(stem) + std::to_string(i)));
    return list;
}

/// A contest with catalogues written here, on a node of its own (its scene start is not run).
class RivalDraw : public ::testing::Test {
public:
    // The lists are short and of known length: five dresses and shoe pairs, four socks, bags and
    // hairs, three of each jewelry list and three blushes. Changing a length changes the draw
    // bounds and with them the expected results below.
    void SetUp() override {
        manager = w.engine->ActiveScene().AddRoot("ContestManager")->AddComponent<ContestManager>();
        // Her defaults sit at known positions: dress 2, shoes 2, socks 1, bag 0 and hair 1. They
        // count as worn while no choice of that kind is stored, except for the hair.
        Girl g;
        g.defaultDress = "dress2";
        g.defaultShoes = {"shoeL2", "shoeR2", true};
        g.defaultSocks = "socks1";
        g.defaultBag = "bag0";
        g.defaultHair = "hair1";
        GirlsData& girls = manager->girlsDataSO;
        girls.characters = {g};
        girls.dresses = Items("dress", 5);
        for (int i = 0; i < 5; ++i)
            girls.shoes.push_back({"shoeL" + std::to_string(i), "shoeR" + std::to_string(i), true});
        girls.socks = Items("socks", 4);
        girls.bags = Items("bag", 4);
        manager->makeUpDataSO.hairs = Items("hair", 4);
        manager->makeUpDataSO.blushes = {
            {"", "", {1, 0, 0, 1}, true}, {"", "", {0, 1, 0, 1}, true}, {"", "", {0, 0, 1, 1}, true}};
        // One index n names matching pieces in the bracelet, necklace, tiara and earring lists,
        // which lets a test tell whether a rival's jewelry comes from a single draw.
        JewelryData& j = manager->jewelryDataSO;
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            j.braceletPieces.push_back({"", "bracelet" + n, true});
            j.necklacePieces.push_back({"", "necklace" + n, true});
            j.tiaraPieces.push_back({"", "tiara" + n, true});
            j.earringPieces.push_back({"", "earrings" + n, true});
            j.sideStones.push_back({"side" + n, true});
            j.mainStoneShapes.push_back({"", "stone" + n, true});
            j.mainStoneColors.push_back({{0.1f * i, 0, 0, 1}, true});
        }
    }

    /// The exclusive upper bounds of the draws of one rival, in drawing order.
    std::vector<int> Bounds() const {
        const GirlsData& g = manager->girlsDataSO;
        const JewelryData& j = manager->jewelryDataSO;
        // One less than the size, used as an exclusive bound, leaves out the last entry: five
        // dresses give a bound of 4, so the draw yields 0 to 3.
        auto c = [](std::size_t n) { return static_cast<int>(n) - 1; };
        // The order must match the order in which GenerateRandomGirl consumes the generator, or
        // SeedDrawing would predict the wrong draw. Position 6, the bracelets, stands for the
        // whole jewelry set, and the side stones are drawn twice.
        return {c(g.dresses.size()),
                c(g.shoes.size()),
                c(g.socks.size()),
                c(g.bags.size()),
                c(manager->makeUpDataSO.hairs.size()),
                c(manager->makeUpDataSO.blushes.size()),
                c(j.braceletPieces.size()),
                c(j.sideStones.size()),
                c(j.sideStones.size()),
                c(j.mainStoneShapes.size()),
                c(j.mainStoneColors.size())};
    }
    /// A seed whose draw number `which` (0: the dress) comes out as `raw`.
    std::uint64_t SeedDrawing(std::size_t which, int raw) const {
        // Tries seeds in turn and replays the draws up to the wanted one. The earlier draws cannot
        // be skipped because each advances the generator. A raw value at or above its bound can
        // never come out and ends in the failure below.
        const std::vector<int> bounds = Bounds();
        for (std::uint64_t seed = 1; seed < 100000; ++seed) {
            // Each try reseeds the shared generator and leaves it advanced, so the caller has to
            // seed again with the returned value before generating a rival.
            engine::Random::Seed(seed);
            int drawn = 0;
            for (std::size_t i = 0; i <= which; ++i)
                drawn = engine::Random::Range(0, bounds[i]);
            if (drawn == raw) return seed;
        }
        // The failure is recorded without stopping the test, which then goes on with seed 0.
        ADD_FAILURE() << "no seed draws " << raw << " at draw " << which;
        return 0;
    }

    ShellWorld w;
    ContestManager* manager = nullptr;
};

TEST_F(RivalDraw, StepsAwayFromWhatThePrincessWearsAndNeverOffersTheLastEntry) {
    struct Case {
        const char* what;
        std::size_t draw; // 0 dress, 1 shoes, 2 socks, 3 bag, 4 hair
        // This is the value before any stepping away from the princess's own item; it must be
        // below the bound for that list.
        int raw;          // what the generator gives
        // Empty means that the key is absent, which is different from a stored 0: position 0 is a
        // real choice.
        std::optional<int> stored;
        const char* rivalKey;
        int expected;
    };
    // A draw that equals what she wears moves one down, and 0, which has nothing below it, moves
    // to 1. So 3 against 3 gives 2, while 3 against 1 stays 3. Her default counts only while
    // nothing is stored, and for the hair not at all.
    const Case cases[] = {
        {"dress 0 against draw 0", 0, 0, 0, "RandomDress1", 1},
        {"dress 3 against draw 3", 0, 3, 3, "RandomDress1", 2},
        {"another stored dress: the draw stays", 0, 3, 1, "RandomDress1", 3},
        {"no dress: her default (dress2) is stepped over", 0, 2, std::nullopt, "RandomDress1", 1},
        {"a stored dress lets her default be drawn", 0, 2, 0, "RandomDress1", 2},
        {"no shoes: her default pair, compared by the left shoe", 1, 2, std::nullopt, "RandomShoes1", 1},
        {"stored shoes", 1, 0, 0, "RandomShoes1", 1},
        {"no socks: her default socks1", 2, 1, std::nullopt, "RandomSocks1", 0},
        {"no bag: her default bag0 goes to 1", 3, 0, std::nullopt, "RandomBag1", 1},
        {"no hair: her default hair may be drawn", 4, 1, std::nullopt, "RandomHair1", 1},
        {"stored hair is stepped over", 4, 2, 2, "RandomHair1", 1},
    };
    // Indexed by Case::draw, so the order has to follow the numbering given there.
    const char* playerKeys[] = {"Dress", "Shoes", "Socks", "Bag", "Hair"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A choice left from the case before would stand in for the default, so all five keys go
        // before the case stores its own.
        for (const char* key : playerKeys)
            engine::Prefs().DeleteKey(key);
        if (c.stored) engine::Prefs().SetInt(playerKeys[c.draw], *c.stored);
        // SeedDrawing has used up the generator while searching; seeding again puts the wanted
        // value back at its place in the sequence.
        engine::Random::Seed(SeedDrawing(c.draw, c.raw));
        manager->GenerateRandomGirl(1);
        EXPECT_EQ(engine::Prefs().GetInt(c.rivalKey), c.expected);
    }
}

TEST_F(RivalDraw, ATwoEntryListAlwaysGivesTheFirstUnlessTheFirstIsHers) {
    // Two entries give an exclusive bound of 1, so the raw draw is 0 for any seed. Position 1 can
    // then be reached only by stepping away from 0.
    manager->girlsDataSO.dresses = Items("dress", 2);
    // With no default and no stored dress there is nothing to step away from, so the draw of 0
    // stands.
    manager->girlsDataSO.characters[0].defaultDress.clear();
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        // The pass before ended with dress 0 stored, so the key is removed to get back to the case
        // without a choice.
        engine::Prefs().DeleteKey("Dress");
        manager->GenerateRandomGirl(2);
        EXPECT_EQ(engine::Prefs().GetInt("RandomDress2"), 0);
        EXPECT_EQ(manager->randomDress2, "dress0");
        engine::Prefs().SetInt("Dress", 0);
        // The generator has moved on since the first call, which does not matter here: the raw
        // draw is 0 again, meets the stored 0 and becomes 1.
        manager->GenerateRandomGirl(2);
        EXPECT_EQ(engine::Prefs().GetInt("RandomDress2"), 1);
    }
}

TEST_F(RivalDraw, StoresElevenPositionsARivalAndOneMatchingSetOfJewelry) {
    // Draw 6 picks one position for bracelet, necklace, tiara and earrings together, so all four
    // names checked below must end in 1.
    engine::Random::Seed(SeedDrawing(6, 1)); // the jewelry draw gives 1
    manager->GenerateRandomGirl(1);
    // The second rival draws from where the first left off. Her values go to fields of their own,
    // so the first rival's jewelry must still read as set 1 afterwards.
    manager->GenerateRandomGirl(2);
    for (int n : {1, 2})
        for (std::string_view prefix : ContestManager::kRivalKeyPrefixes) {
            const std::string key = ContestManager::RivalKey(prefix, n);
            // The assertion ends the test at a missing key, before a value read from it could pass
            // as a position.
            ASSERT_TRUE(engine::Prefs().HasKey(key)) << key;
            EXPECT_GE(engine::Prefs().GetInt(key), 0) << key;
        }
    EXPECT_EQ(manager->randomBracelet, "bracelet1");
    EXPECT_EQ(manager->randomNecklace, "necklace1");
    EXPECT_EQ(manager->randomTiara, "tiara1");
    EXPECT_EQ(manager->randomEarrings, "earrings1");
    // Over many draws the last entry of a list never shows.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::Seed(seed);
        manager->GenerateRandomGirl(1);
        EXPECT_NE(manager->randomSideStones1, "side2");
        EXPECT_NE(manager->randomMainStone, "stone2");
        // Three blushes give an exclusive bound of 2, so only positions 0 and 1 may be stored.
        EXPECT_LT(engine::Prefs().GetInt("RandomBlush1"), 2);
    }
}

TEST_F(RivalDraw, RestoresEveryStoredPositionAndSkipsOnesOutsideTheirList) {
    // The particular seed is unimportant, because the restored values are compared with what this
    // draw produced.
    engine::Random::Seed(11);
    manager->GenerateRandomGirl(1);
    manager->GenerateRandomGirl(2);
    // These are copies taken before the fields are emptied, so a match afterwards can come only
    // from the stored positions.
    const std::string dress1 = manager->randomDress, hair2 = manager->randomHair2;
    const Color blush1 = manager->randomBlush;
    manager->randomDress.clear();
    manager->randomHair2.clear();
    manager->randomBlush = {};
    // The four bags have positions 0 to 3, so 9 points past the end of the list.
    engine::Prefs().SetInt("RandomBag1", 9);
    engine::Prefs().DeleteKey("RandomSocks2");
    // The marker shows that a skipped position leaves the field as it was, neither cleared nor
    // replaced by a first entry.
    manager->randomBag = "before";
    manager->randomSocks2 = "before";
    LogLines log;
    // One bad key does not stop the rest: the first rival's dress and blush and the second's hair
    // still come back although a bag and a pair of socks are skipped.
    manager->RestoreGeneratedGirls();
    EXPECT_EQ(manager->randomDress, dress1);
    EXPECT_EQ(manager->randomHair2, hair2);
    EXPECT_EQ(manager->randomBlush, blush1);
    EXPECT_EQ(manager->randomBag, "before") << "a position outside the bags is skipped";
    EXPECT_EQ(manager->randomSocks2, "before") << "a missing key is skipped";
    EXPECT_TRUE(log.Has("\"RandomBag1\" 9 is outside the bags (4 entries)"));
    EXPECT_TRUE(log.Has("\"RandomSocks2\" is missing"));
}

// A category counts when its key exists, whatever its value, which is why the cases store 0. Hair
// gives 2 and the other twelve give 1 each, so the highest score is 14.
TEST_F(RivalDraw, ScoreCountsStoredCategoriesAndHairTwice) {
    struct Case {
        std::vector<const char*> keys;
        int score;
        int place; // with first above 9, second above 4
    };
    // Both thresholds are exclusive: 4 is still third and 5 is second, 9 is still second and 10 is
    // first. In the last case the side stones and the rival's dress are stored too but add nothing
    // to the 14.
    const Case cases[] = {
        {{}, 0, 3},
        {{"Hair"}, 2, 3},
        {{"Dress", "Shoes", "Bag", "Socks"}, 4, 3},
        {{"Dress", "Shoes", "Bag", "Socks", "Blush"}, 5, 2},
        {{"Hair", "Blush", "EyeShadow", "EyeLash", "Lipstick", "Necklace", "Tiara", "Bracelet"}, 9, 2},
        {{"Hair", "Blush", "EyeShadow", "EyeLash", "Lipstick", "Necklace", "Tiara", "Bracelet", "Earrings"},
         10,
         1},
        {{"Dress", "Hair", "Shoes", "Bag", "Socks", "Blush", "EyeShadow", "EyeLash", "Lipstick", "Necklace",
          "Bracelet", "Tiara", "Earrings", "SideStones1Tiara", "RandomDress1"},
         14,
         1},
    };
    manager->firstPlaceAboveScore = 9;
    manager->secondPlaceAboveScore = 4;
    for (const Case& c : cases) {
        // Every counted category is removed first, so a case's score comes from its own keys
        // alone.
        for (const char* key : {"Dress", "Hair", "Shoes", "Bag", "Socks", "Blush", "EyeShadow", "EyeLash",
                                "Lipstick", "Necklace", "Bracelet", "Tiara", "Earrings"})
            engine::Prefs().DeleteKey(key);
        for (const char* key : c.keys)
            engine::Prefs().SetInt(key, 0);
        LogLines log;
        EXPECT_EQ(manager->CalculateScore(), c.score);
        // Compares the whole log, so the calculation must write exactly one line. ScoredPlace is
        // called only afterwards and cannot add to this comparison.
        EXPECT_EQ(log.lines, std::vector<std::string>{"SCORE " + std::to_string(c.score)});
        EXPECT_EQ(manager->ScoredPlace(), c.place) << "score " << c.score;
    }
    // Thresholds out of order leave no score for second place.
    manager->firstPlaceAboveScore = 3;
    // A score above 5 is also above 3 and takes first place, so the second threshold never decides
    // anything.
    manager->secondPlaceAboveScore = 5;
    for (const char* key : {"Hair", "Blush", "EyeShadow", "EyeLash", "Lipstick", "Necklace", "Bracelet",
                            "Tiara", "Earrings", "Dress", "Shoes", "Bag", "Socks"}) {
        engine::Prefs().DeleteKey(key);
    }
    // The keys add up from here: hair makes 2, the dress makes 3 and the bag makes 4, the first
    // score above the threshold of 3.
    engine::Prefs().SetInt("Hair", 0);
    EXPECT_EQ(manager->ScoredPlace(), 3) << "score 2";
    engine::Prefs().SetInt("Dress", 0);
    EXPECT_EQ(manager->ScoredPlace(), 3) << "score 3 equals the first threshold";
    engine::Prefs().SetInt("Bag", 0);
    EXPECT_EQ(manager->ScoredPlace(), 1) << "score 4";
}

TEST_F(RivalDraw, LikesAreStrictlyDecreasingWithinTheirBounds) {
    // Each number is drawn below the one before it. The lower bounds keep room for that: the first
    // is at least 100, above the second's 50, and the second is at least 50, above the third's 20.
    for (std::uint64_t seed = 1; seed <= 500; ++seed) {
        engine::Random::Seed(seed);
        manager->NumberOfLikes();
        EXPECT_GE(manager->numOfLikes1, 100);
        EXPECT_LE(manager->numOfLikes1, 1499);
        EXPECT_GE(manager->numOfLikes2, 50);
        EXPECT_LT(manager->numOfLikes2, manager->numOfLikes1);
        EXPECT_GE(manager->numOfLikes3, 20);
        EXPECT_LT(manager->numOfLikes3, manager->numOfLikes2);
    }
}

TEST(LikesText, CountsUpToTheExactNumberRoundingHalvesToEven) {
    struct Case {
        int likes;
        float fraction;
        const char* text;
    };
    // A half goes to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and 0.5 becomes 0. A
    // fraction above 1 does not overshoot: 1499 x 1.025 would be about 1536 but shows 1499.
    const Case cases[] = {
        {1234, 0.5f, "617 LIKES"},    {5, 0.5f, "2 LIKES"},    {7, 0.5f, "4 LIKES"},
        {1499, 1.025f, "1499 LIKES"}, {20, 0.025f, "0 LIKES"}, {100, 0.0f, "0 LIKES"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContestManager::LikesText(c.likes, c.fraction), c.text) << c.likes << " x " << c.fraction;
    // The count-up's own steps: 41 of 0.025, the last showing the exact count.
    float a = 0;
    int steps = 0;
    std::string last;
    while (a < 1) {
        // Float rounding leaves the sum just under 1 after forty additions, so a forty-first is
        // needed and ends near 1.025. The limit in LikesText is what makes that last step show the
        // exact count.
        a += 0.025f;
        ++steps;
        last = ContestManager::LikesText(1333, a);
    }
    EXPECT_EQ(steps, 41);
    EXPECT_EQ(last, "1333 LIKES");
    EXPECT_EQ(ContestManager::ResultText(2), "You won 2. place!");
}

// --- the real scene ------------------------------------------------------------------------

class ContestScene : public ::testing::Test {
public:
    // The fixture's world is built before SetUp runs, so the scenes have to be scanned again once
    // the content root points at the real content.
    void SetUp() override {
        engine::Content::SetRoot(TIARA_CONTENT_DIR);
        engine::Prefabs::ClearCache();
        w.scenes->Rescan();
    }
    // Drops the prefabs loaded from the real content so that they do not remain cached for a later
    // test.
    void TearDown() override { engine::Prefabs::ClearCache(); }
    // May be called repeatedly in one test. Each call loads the scene again and looks up its
    // manager anew, while stored preferences carry over as they would between screens.
    void Enter() {
        w.Load("Contest");
        w.Frame();
        contest = engine::FindFirst<ContestManager>();
        ASSERT_NE(contest, nullptr);
    }
    std::string Text(const std::string& path) const {
        auto* t = w.Get<engine::Text>("Canvas/" + path);
        // The substitute text turns a wrong path into a readable mismatch instead of a null
        // access.
        return t ? t->text : "(no text)";
    }
    engine::Node* Rival(int n, FigurePart part) const {
        // Rivals are numbered from 1 in keys and tests but from 0 in the figure roots, hence n -
        // 1.
        return FindFigurePart(w.Path("Canvas/" + FigureRoot(Figure::Rival, n - 1)), part, Figure::Rival);
    }
    // Lists both rivals' positions in a fixed order, so two draws can be compared as whole
    // vectors.
    std::vector<int> Stored() const {
        std::vector<int> out;
        for (int n : {1, 2})
            for (std::string_view prefix : ContestManager::kRivalKeyPrefixes)
                out.push_back(engine::Prefs().GetInt(ContestManager::RivalKey(prefix, n)));
        return out;
    }

    ShellWorld w;
    ContestManager* contest = nullptr;
};

TEST_F(ContestScene, DrawsTheRivalsOnceAVisitAndDressesThem) {
    engine::Prefs().SetInt("SelectedGirl", 1);
    // Gives the draw something to avoid: neither rival may end up with dress 3.
    engine::Prefs().SetInt("Dress", 3);
    engine::Prefs().SetInt("Earrings", 1);
    Enter();
    EXPECT_EQ(engine::Prefs().GetInt("GirlsGenerated"), 1);
    const std::vector<int> first = Stored();
    EXPECT_NE(engine::Prefs().GetInt("RandomDress1"), 3);
    EXPECT_NE(engine::Prefs().GetInt("RandomDress2"), 3);
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        // The blush image is fully transparent on both rivals, whatever blush position was drawn
        // for them.
        EXPECT_EQ(Rival(n, FigurePart::Blush)->GetComponent<engine::Image>()->color, (Color{1, 1, 1, 0}));
        for (FigurePart anchor : {FigurePart::Bracelet, FigurePart::Necklace, FigurePart::Tiara,
                                  FigurePart::EarringLeft, FigurePart::EarringRight})
            EXPECT_EQ(Rival(n, anchor)->ChildCount(), 1u) << FigurePartKey(anchor);
        // The right earring holds the reference to the left one, so both must already hang on
        // their anchors when the link is checked.
        auto* right = Rival(n, FigurePart::EarringRight)->Child(0)->GetComponent<JewelryEarring>();
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->secondEarring.Get(), Rival(n, FigurePart::EarringLeft)->Child(0));
        EXPECT_FALSE(Rival(n, FigurePart::EarringLeft)->Child(0)->Child(1)->ActiveSelf());
    }
    // The player's princess: her stored dress on the head's dress layer, her earrings on both sides.
    const std::string player = "Canvas/" + FigureRoot(Figure::Contest) + "/";
    EXPECT_TRUE(w.Path(player + std::string(FigurePath(FigurePart::Dress, Figure::Contest)))->ActiveSelf());
    EXPECT_EQ(
        w.Path(player + std::string(FigurePath(FigurePart::EarringLeft, Figure::Contest)))->ChildCount(), 1u);

    // Back from the map: the same rivals. After the home screen's new visit: a new draw.
    engine::Random::Seed(99);
    Enter();
    // The generator was reseeded before this entry, so equal positions point to the stored draw
    // being used again.
    EXPECT_EQ(Stored(), first);
    NewVisit::Begin();
    EXPECT_FALSE(engine::Prefs().HasKey("GirlsGenerated"));
    // Starting from an equal copy lets the loop run at least once. A new draw may repeat the old
    // one by chance, so up to ten seeds are tried before the test fails.
    std::vector<int> again = first;
    for (std::uint64_t seed = 100; again == first && seed < 110; ++seed) {
        engine::Random::Seed(seed);
        Enter();
        again = Stored();
        // Without a new visit after each entry, the next Enter would keep the stored draw and the
        // remaining seeds would have no effect.
        NewVisit::Begin();
    }
    EXPECT_NE(again, first);
}

TEST_F(ContestScene, CountdownShowsTwoOneZeroThenCountsUpAndSwapsForThirdPlace) {
    // Nothing is stored for the princess, so she scores 0 and comes third.
    Enter();
    ASSERT_TRUE(w.Path("Canvas/AreYouReady")->ActiveSelf());
    LogLines log;
    contest->WaitForResults();
    EXPECT_FALSE(w.Path("Canvas/AreYouReady")->ActiveSelf());
    EXPECT_TRUE(w.Path("Canvas/CounterScreen")->ActiveSelf());
    // Both positions are read before the judging starts, because the swap later moves the two
    // figures.
    const engine::Vec2 player = w.Path("Canvas/PrincessFinalDressUp")->WorldPosition();
    const engine::Vec2 third = w.Path("Canvas/PrincessFinalDressUpRandom2")->WorldPosition();
    struct Step {
        // Seconds since the countdown began, not the length of the step.
        double at;
        const char* counter;
    };
    double now = 0;
    for (const Step& s :
         {Step{1.55, "3"}, Step{1.65, "2"}, Step{2.65, "1"}, Step{3.55, "1"}, Step{3.65, "0"}}) {
        // Run takes a duration, so the time already passed is subtracted: from 1.55 to 1.65 it
        // runs only 0.1 s. The closely spaced times enclose the moments when the number changes,
        // near 1.6 and 3.6 s.
        w.Run(s.at - now);
        now = s.at;
        EXPECT_EQ(Text("CounterScreen/Text"), s.counter) << "at " << s.at;
    }
    EXPECT_TRUE(w.Path("Canvas/Conffetii")->ActiveSelf());
    EXPECT_EQ(log.Count("SCORE "), 0) << "the results wait 0.8 s after the 0";
    // The 0 appears near 3.6 s and the wait of 0.8 s ends near 4.4 s, so 4.45 s is just after the
    // score is logged.
    w.Run(4.45 - now);
    EXPECT_EQ(log.Count("SCORE "), 1);
    EXPECT_EQ(w.Get<engine::CanvasGroup>("Canvas/FirstPlaceLikes")->alpha, 1);
    w.Run(2.2);
    // The like panels belong to figures, not to places: the first panel is the princess's, so in
    // third place it shows the smallest number and the second rival's panel the largest.
    EXPECT_EQ(Text("FirstPlaceLikes/Text"), std::to_string(contest->numOfLikes3) + " LIKES");
    EXPECT_EQ(Text("ThirdPlaceLikes/Text"), std::to_string(contest->numOfLikes1) + " LIKES");
    // The swap follows the count-up, so the positions are read only after this further run.
    w.Run(1.3);
    const engine::Vec2 moved = w.Path("Canvas/PrincessFinalDressUp")->WorldPosition();
    EXPECT_NEAR(moved.x, third.x, 0.01);
    EXPECT_NEAR(w.Path("Canvas/PrincessFinalDressUpRandom2")->WorldPosition().x, player.x, 0.01);
    EXPECT_EQ(w.Path("Canvas/FirstPlaceLikes")->SiblingIndex(), 2) << "the second of a pair is drawn early";
    w.Run(4.6);
    EXPECT_TRUE(w.Path("Canvas/PopUps/PopUpMessage")->ActiveSelf());
    EXPECT_EQ(Text("PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextHeader"),
              "You won 3. place!");
}

TEST_F(ContestScene, SecondPlaceTradesPlacesWithTheFirstRivalAndLeavesTheSecondWhereSheStands) {
    // Score 6: above the scene's second-place line (4), not above its first-place line (9).
    for (const char* key : {"Dress", "Shoes", "Bag", "Socks", "Hair"})
        engine::Prefs().SetInt(key, 0);
    // The five stored keys make 6 because hair counts twice: 4 x 1 + 2.
    Enter();
    // Looks the node up on each call, so the same helper gives the positions before and after the
    // trade.
    const auto at = [this](const char* name) {
        return w.Path(std::string("Canvas/") + name)->WorldPosition();
    };
    const engine::Vec2 player = at("PrincessFinalDressUp");
    const engine::Vec2 rival1 = at("PrincessFinalDressUpRandom1");
    const engine::Vec2 rival2 = at("PrincessFinalDressUpRandom2");
    const engine::Vec2 herLikes = at("FirstPlaceLikes");
    const engine::Vec2 rival1Likes = at("SecondPlaceLikes");
    LogLines log;
    // Called directly to skip the countdown, so the times below count from the start of the
    // results.
    contest->ContestFinished();
    w.Run(2.2);
    EXPECT_TRUE(log.Has("SCORE 6"));
    // The princess gets the middle number, the first rival, who wins, the largest, and the second
    // rival the smallest.
    EXPECT_EQ(Text("FirstPlaceLikes/Text"), std::to_string(contest->numOfLikes2) + " LIKES");
    EXPECT_EQ(Text("SecondPlaceLikes/Text"), std::to_string(contest->numOfLikes1) + " LIKES");
    EXPECT_EQ(Text("ThirdPlaceLikes/Text"), std::to_string(contest->numOfLikes3) + " LIKES");
    w.Run(1.3);
    EXPECT_NEAR(at("PrincessFinalDressUp").x, rival1.x, 0.01);
    EXPECT_NEAR(at("PrincessFinalDressUpRandom1").x, player.x, 0.01);
    // Each like panel travels with its figure, so the counts stay beside the right princess after
    // the trade.
    EXPECT_NEAR(at("FirstPlaceLikes").x, rival1Likes.x, 0.01);
    EXPECT_NEAR(at("SecondPlaceLikes").x, herLikes.x, 0.01);
    EXPECT_NEAR(at("PrincessFinalDressUpRandom2").x, rival2.x, 0.01) << "the third place stays";
    // At 3.5 s the trade is over but the message is still to come; it is up by 8.1 s.
    EXPECT_FALSE(w.Path("Canvas/PopUps/PopUpMessage")->ActiveSelf());
    w.Run(4.6);
    EXPECT_TRUE(w.Path("Canvas/PopUps/PopUpMessage")->ActiveSelf());
    EXPECT_EQ(Text("PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextHeader"),
              "You won 2. place!");
}

TEST_F(ContestScene, ARestartedCountdownLeavesOneResultsSequence) {
    // Hair gives 2 and the nine keys below give 9, so the score of 11 is above the first-place
    // line of 9.
    engine::Prefs().SetInt("Hair", 0);
    for (const char* key :
         {"Dress", "Shoes", "Bag", "Socks", "Blush", "EyeShadow", "EyeLash", "Lipstick", "Necklace"})
        engine::Prefs().SetInt(key, 0);
    Enter();
    LogLines log;
    contest->WaitForResults();
    w.Run(2.0);
    // Restarts the count 2 s into the first one, before that one has reached its results.
    contest->WaitForResults();
    // The restarted countdown is at 2.65 s and shows 1. A surviving first one would be at 4.65 s,
    // past its 0 and into its results.
    w.Run(2.65);
    EXPECT_EQ(Text("CounterScreen/Text"), "1") << "the first countdown would have ended by now";
    w.Run(15);
    // One sequence logs the score twice, so a second sequence running alongside would have raised
    // the count to four.
    EXPECT_EQ(log.Count("SCORE "), 2) << "one results sequence for first place: its start and its message";
    EXPECT_EQ(Text("PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextHeader"),
              "You won 1. place!");
}

TEST_F(ContestScene, NoRivalHasTheFaceOfTheChildsOwnPrincess) {
    for (int selected = 0; selected < 4; ++selected) {
        SCOPED_TRACE(selected);
        engine::Prefs().SetInt("SelectedGirl", selected);
        // No new visit is begun between the passes, so the rivals' stored draw carries over while
        // the chosen girl changes; their faces have to follow the new choice on each entry.
        Enter();
        // Guards the index below, since selected runs up to 3.
        ASSERT_EQ(contest->girlsDataSO.characters.size(), 4u);
        const Girl& her = contest->girlsDataSO.characters[static_cast<std::size_t>(selected)];
        const std::string head1 = Rival(1, FigurePart::Head)->GetComponent<engine::Image>()->sprite.path;
        const std::string head2 = Rival(2, FigurePart::Head)->GetComponent<engine::Image>()->sprite.path;
        EXPECT_NE(head1, her.skin.head);
        EXPECT_NE(head2, her.skin.head);
        EXPECT_NE(head1, head2);
        // A face comes whole: the eyes and the body go with the head.
        for (int n : {1, 2}) {
            const std::string head = n == 1 ? head1 : head2;
            // Finds the character a face belongs to by its head sprite, so that the other parts
            // can be compared with that same character.
            const auto same =
                std::find_if(contest->girlsDataSO.characters.begin(), contest->girlsDataSO.characters.end(),
                             [&](const Girl& g) { return g.skin.head == head; });
            ASSERT_NE(same, contest->girlsDataSO.characters.end());
            EXPECT_EQ(Rival(n, FigurePart::Body)->GetComponent<engine::Image>()->sprite.path,
                      same->skin.body);
            // A character may come without an eye sprite of her own; there is then nothing to
            // compare.
            if (!same->eye.empty()) {
                EXPECT_EQ(Rival(n, FigurePart::EyeOutlineLeft)->GetComponent<engine::Image>()->sprite.path,
                          same->eye);
            }
        }
    }
}

TEST_F(ContestScene, TheChosenCompanionStandsBesideThePrincess) {
    const std::string holder =
        "Canvas/" + FigureRoot(Figure::Contest) + "/" + std::string(Companions::kHolder);
    Enter();
    EXPECT_FALSE(w.Path(holder)->ActiveSelf()) << "without a choice she walks in alone";
    // The choice is stored and takes effect when the scene is next entered, hence the second
    // Enter.
    Companions::Choose(2);
    Enter();
    ASSERT_TRUE(w.Path(holder)->ActiveSelf());
    // Exactly one child may be active, and the stored choice is its position counted from 0.
    for (std::size_t i = 0; i < w.Path(holder)->ChildCount(); ++i)
        EXPECT_EQ(w.Path(holder)->Child(i)->ActiveSelf(), i == 2) << i;
    LogLines log;
    // A choice outside the four companions hides the whole holder, so the earlier companion 2 does
    // not linger and no other stands in for her.
    Companions::Choose(40);
    Enter();
    EXPECT_FALSE(w.Path(holder)->ActiveSelf());
    EXPECT_TRUE(log.Has("\"ChosenCompanion\" 40 is no companion of the 4"));
    // A new visit also forgets the companion, as it does the rivals' draw.
    NewVisit::Begin();
    EXPECT_FALSE(engine::Prefs().HasKey(Companions::kChosenCompanionKey));
}

} // namespace
} // namespace game
