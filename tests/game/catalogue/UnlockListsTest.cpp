// The saved state of the three catalogues, one table over all of them: the unlock lists (their keys
// and names are the saved-data format and the log lines), the reader of each catalogue, the chosen
// items erased for a new princess, and that saving leaves the flush to the store.

#include "engine/core/Log.h"
#include "game/catalogue/CommaList.h"
#include "game/catalogue/GirlsData.h"
#include "game/catalogue/JewelryData.h"
#include "game/catalogue/MakeUpData.h"
#include "tests/game/catalogue/TempStore.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

/// One unlock list as the saved data knows it, and how this test reads and sets its flags (on its
/// own, so that a key wired to the wrong list shows).
template <class Catalogue> struct ListRow {
    const char* key;
    const char* label;
    // Plain function pointers are enough, because the lambdas the macro puts here capture nothing.
    // The catalogue is passed in, so one row serves both the authored and the working copy.
    std::vector<bool> (*flags)(const Catalogue&);
    void (*set)(Catalogue&, std::size_t, bool);
};

// The label of every list is the name of its member.
#define TIARA_LIST(Catalogue, member, key)                                                                   \
    ListRow<Catalogue> {                                                                                     \
        key, #member, [](const Catalogue& c) { return CommaList::Flags(c.member); },                         \
            [](Catalogue& c, std::size_t i, bool value) { c.member[i].unlocked = value; }                    \
    }

/// A catalogue under test, whatever its type.
class Subject {
public:
    // The tests own their subject through a pointer to this base, so deleting it has to reach the
    // derived destructor.
    virtual ~Subject() = default;
    /// A fresh copy of the authored fixture, as a controller makes when its scene starts.
    virtual void Fresh() = 0;
    // Merges the stored lists into the working copy; flags already set there stay set.
    virtual void Load() = 0;
    virtual void Save() = 0;
    // Removes the chosen items from the store and leaves the working copy as it is.
    virtual void Erase() = 0;
    virtual std::vector<bool> Flags(std::size_t list) const = 0;
    // The flags as the fixture file has them, whatever was loaded or set since. Expected values
    // are built from these.
    virtual std::vector<bool> Authored(std::size_t list) const = 0;
    virtual void Set(std::size_t list, std::size_t position, bool value) = 0;
    /// The catalogue's own table: keys and labels, in merge order.
    virtual std::vector<std::pair<std::string, std::string>> Table() const = 0;
};

// Adapts one catalogue type to the common interface. It keeps two copies: the authored one, which
// is filled once in the constructor, and the working one, which loading and setting change.
// Expected values can therefore be taken from the first while the second is under test.
template <class Catalogue> class CatalogueSubject : public Subject {
public:
    // The save functions have different names in the catalogues, so the caller passes a member
    // pointer. The parameters have the names of the members: in the body, rows means the parameter
    // that has already been moved from and must not be read there.
    CatalogueSubject(const char* file, std::vector<ListRow<Catalogue>> rows, void (Catalogue::*save)() const,
                     void (*erase)())
        : rows(std::move(rows)), save(save), erase(erase) {
        std::vector<std::string> faults;
        // A file that does not load leaves an empty catalogue, and the check of the faults below
        // reports why.
        authored = Catalogue::LoadFile(test::CatalogueFixtures(), file, &faults).value_or(Catalogue{});
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
        // Called from a constructor, a virtual function runs the version of this class, which is
        // the one wanted here.
        Fresh();
    }
    void Fresh() override { working = authored; }
    void Load() override { working.LoadDataFromPrefs(); }
    void Save() override { (working.*save)(); }
    // A plain function without a catalogue object, so it can act on the installed store but not on
    // the working copy.
    void Erase() override { erase(); }
    std::vector<bool> Flags(std::size_t list) const override { return rows[list].flags(working); }
    std::vector<bool> Authored(std::size_t list) const override { return rows[list].flags(authored); }
    void Set(std::size_t list, std::size_t position, bool value) override {
        rows[list].set(working, position, value);
    }
    std::vector<std::pair<std::string, std::string>> Table() const override {
        std::vector<std::pair<std::string, std::string>> table;
        // This reads the table that belongs to the catalogue itself, while the rows member is the
        // test's own list. Keeping the two apart is what makes comparing them worthwhile.
        for (const UnlockList<Catalogue>& row : Catalogue::kUnlockLists.Rows())
            table.emplace_back(row.key, row.label);
        return table;
    }

private:
    std::vector<ListRow<Catalogue>> rows;
    void (Catalogue::*save)() const;
    void (*erase)();
    Catalogue authored;
    Catalogue working;
};

// Everything the tests need to know about one catalogue, with its type hidden behind make, so that
// one set of parameterised tests can run over all of them.
struct CatalogueCase {
    const char* name;
    // The reader the catalogue is expected to use. It is not handed to the catalogue; it only
    // selects the expected result.
    CommaList::Reader reader;
    /// The unlock lists in merge order: key and the list's name in log lines.
    std::vector<std::pair<std::string, std::string>> lists;
    std::vector<std::string> chosenKeys;
    std::vector<std::string> keptKeys; ///< stored beside the catalogue; erasing the choices keeps them
    // Builds the subject when a test starts, since its constructor reads the fixture file. A
    // function can also be copied along with the case, which a unique_ptr member would prevent.
    std::function<std::unique_ptr<Subject>()> make;
};

// GoogleTest finds this by its name and the argument's type, and then shows the catalogue's name
// for a failing case instead of the raw bytes of the struct.
void PrintTo(const CatalogueCase& c, std::ostream* os) {
    *os << c.name;
}

// Drops the typed function pointers and keeps the strings, so that the cases of different
// catalogues fit into one vector.
template <class Catalogue>
std::vector<std::pair<std::string, std::string>> KeysOf(const std::vector<ListRow<Catalogue>>& rows) {
    std::vector<std::pair<std::string, std::string>> keys;
    for (const auto& row : rows)
        keys.emplace_back(row.key, row.label);
    return keys;
}

// The rows are used twice, for the key list and in the lambda, so they are copied and not moved.
// The lambda outlives this call and captures by value; the file name is captured as a bare
// pointer, which holds because the callers pass string literals.
template <class Catalogue>
CatalogueCase Case(const char* name, const char* file, CommaList::Reader reader,
                   std::vector<ListRow<Catalogue>> rows, void (Catalogue::*save)() const, void (*erase)(),
                   std::vector<std::string> chosen, std::vector<std::string> kept) {
    return {name, reader, KeysOf(rows), std::move(chosen), std::move(kept), [=] {
                return std::make_unique<CatalogueSubject<Catalogue>>(file, rows, save, erase);
            }};
}

std::vector<CatalogueCase> Cases() {
    using Reader = CommaList::Reader;
    // The order of the rows matters: it is compared with the catalogue's table, and some tests
    // pick the first or the last list. The kept keys are partly choices of another catalogue, so
    // an erase that reaches too far shows: "Lipstick" must outlast the dress-up erase, "Dress" the
    // make-up erase. "Hair" is a choice in both, and either erase removes it.
    return {
        Case<GirlsData>("GirlsData", "girls_ok.json", Reader::Scanner,
                        {
                            TIARA_LIST(GirlsData, dresses, "GirlDressesUnlocked"),
                            TIARA_LIST(GirlsData, bags, "GirlBagsUnlocked"),
                            TIARA_LIST(GirlsData, shoes, "GirlShoesUnlocked"),
                            TIARA_LIST(GirlsData, socks, "GirlSocksUnlocked"),
                            TIARA_LIST(GirlsData, hairs, "GirlHairsUnlocked"),
                        },
                        &GirlsData::SaveUnlockedDataToPrefs,
                        &GirlsData::DeleteChosenDressUpItemsDataFromPrefs,
                        {"Hair", "Socks", "Shoes", "Bag", "Dress"}, {"SelectedGirl", "Lipstick", "Necklace"}),
        Case<MakeUpData>("MakeUpData", "makeup_ok.json", Reader::Words,
                         {
                             TIARA_LIST(MakeUpData, hairs, "HairsUnlocked"),
                             TIARA_LIST(MakeUpData, lips, "LipsUnlocked"),
                             TIARA_LIST(MakeUpData, eyeShadowColors, "EyeShadowsUnlocked"),
                             TIARA_LIST(MakeUpData, blushes, "BlushesUnlocked"),
                             TIARA_LIST(MakeUpData, eyeLashes, "EyeLashesUnlocked"),
                         },
                         &MakeUpData::SaveDataToPrefs, &MakeUpData::DeleteChosenMakeUpFromPrefs,
                         {"Hair", "Blush", "EyeShadow", "EyeLash", "Lipstick"}, {"SelectedGirl", "Dress"}),
        Case<JewelryData>("JewelryData", "jewelry_ok.json", Reader::Words,
                          {
                              TIARA_LIST(JewelryData, earringPieces, "EarringsUnlocked"),
                              TIARA_LIST(JewelryData, tiaraPieces, "TiarasUnlocked"),
                              TIARA_LIST(JewelryData, braceletPieces, "BraceletsUnlocked"),
                              TIARA_LIST(JewelryData, necklacePieces, "NecklacesUnlocked"),
                              TIARA_LIST(JewelryData, sideStones, "JewelrySideStonesUnlocked"),
                              TIARA_LIST(JewelryData, mainStoneShapes, "JewelryMainStonesUnlocked"),
                              TIARA_LIST(JewelryData, baseColors, "JewelryBaseColorsUnlocked"),
                              TIARA_LIST(JewelryData, mainStoneStickers, "JewelryMainStoneStickersUnlocked"),
                              TIARA_LIST(JewelryData, mainStoneColors, "JewelryMainStoneColorsUnlocked"),
                              TIARA_LIST(JewelryData, mainStonePatters, "JewelryMainStonePatternsUnlocked"),
                          },
                          &JewelryData::SaveDataToPrefs, &JewelryData::DeleteSelectedJewelryItemsFromPrefs,
                          {"Necklace", "Bracelet", "Tiara", "Earrings", "SideStones1Necklace",
                           "SideStones2Necklace", "BaseColorNecklace", "SideStones1Bracelet",
                           "SideStones2Bracelet", "BaseColorBracelet", "SideStones1Tiara", "SideStones2Tiara",
                           "BaseColorTiara", "SideStones1Earring", "SideStones2Earring", "BaseColorEarring"},
                          {"TutorialShown", "SelectedGirl"}),
    };
}

#undef TIARA_LIST

// Runs every test below once for each catalogue. The store is a member and the subject is made in
// SetUp, so a preference store is installed before the catalogue exists, and the subject is
// destroyed before the store.
class SavedCatalogue : public ::testing::TestWithParam<CatalogueCase> {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        catalogue = GetParam().make();
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
    std::size_t Lists() const { return GetParam().lists.size(); }
    const std::string& Key(std::size_t list) const { return GetParam().lists[list].first; }
    /// The authored flags of a list with `position` set as well.
    std::vector<bool> AuthoredWith(std::size_t list, std::size_t position) const {
        // Works on a copy of the flags. Authored flags of true, false, false with position 1 give
        // true, true, false, which is what a merge that only adds must produce.
        std::vector<bool> flags = catalogue->Authored(list);
        flags[position] = true;
        return flags;
    }

    test::TempStore store;
    std::unique_ptr<Subject> catalogue;
};

TEST_P(SavedCatalogue, ItsTableIsTheSavedDataFormat) {
    // Comparing the vectors also compares the order, so moving a list within the table fails here
    // just as a changed key or label does.
    EXPECT_EQ(catalogue->Table(), GetParam().lists);
}

TEST_P(SavedCatalogue, FirstRunKeepsTheAuthoredFlags) {
    engine::LogCapture log;
    catalogue->Load();
    for (std::size_t list = 0; list < Lists(); ++list)
        EXPECT_EQ(catalogue->Flags(list), catalogue->Authored(list)) << Key(list);
    // A missing key is the normal state of a first run and must not be logged. The call to front()
    // is reached only when the check fails, and then there is at least one line.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_P(SavedCatalogue, EachStoredListUnlocksOnlyItsOwnListAndNeverLocks) {
    // Every fixture list has its item 1 locked and item 0 unlocked (where authored so), and the
    // stored text omits 0: merging only ever adds.
    for (std::size_t list = 0; list < Lists(); ++list) {
        // Both the store and the working copy start afresh in each round. Since merging never
        // locks anything, an unlock from the round before would otherwise stay and look like a key
        // wired to the wrong list.
        store->DeleteAll();
        store->SetString(Key(list), "1,");
        catalogue->Fresh();
        catalogue->Load();
        // Every list is checked against every stored key, so five lists make 25 comparisons.
        // Looking only at the stored list would miss a key that unlocks items in a second one.
        for (std::size_t other = 0; other < Lists(); ++other)
            EXPECT_EQ(catalogue->Flags(other),
                      other == list ? AuthoredWith(other, 1) : catalogue->Authored(other))
                << Key(list) << " stored, " << Key(other) << " read";
    }
}

TEST_P(SavedCatalogue, ItsReaderDecidesWhatFollowsTheLastComma) {
    // A position without its comma is a text the writer never makes. On the writer's own texts
    // both readers agree, so a catalogue that uses the wrong one would pass the other round trips
    // and show only here.
    store->SetString(Key(0), "1");
    catalogue->Load();
    const bool words = GetParam().reader == CommaList::Reader::Words;
    EXPECT_EQ(catalogue->Flags(0), words ? AuthoredWith(0, 1) : catalogue->Authored(0))
        << "the scanner reads a position only when a comma ends it; the word reader needs none";
}

TEST_P(SavedCatalogue, DamagedEntriesAreSkippedWithALineNamingTheKeyAndTheList) {
    for (std::size_t list = 0; list < Lists(); ++list) {
        const auto& [key, label] = GetParam().lists[list];
        const std::size_t items = catalogue->Authored(list).size();
        engine::LogCapture log;
        // The item count is the first position past the end, so a list of three items gets
        // "banana,1,3,". The good position stands between two bad ones to show that reading goes
        // on after a bad token, and the last comma is there so that the scanner reads the final
        // entry too.
        store->SetString(key, "banana,1," + std::to_string(items) + ",");
        catalogue->Fresh();
        catalogue->Load();
        EXPECT_EQ(catalogue->Flags(list), AuthoredWith(list, 1)) << key;
        EXPECT_TRUE(log.Contains(key + ": skipped \"banana\", not a position")) << key;
        EXPECT_TRUE(log.Contains(key + ": skipped position " + std::to_string(items) + ", outside " + label +
                                 " (" + std::to_string(items) + " items)"))
            << key;

        // Now the value has the wrong type instead of damaged text. The number is 1 on purpose:
        // turned into text, it would unlock item 1 under the word reader, so unchanged flags show
        // that it is not converted.
        store->SetInt(key, 1);
        catalogue->Fresh();
        catalogue->Load();
        EXPECT_EQ(catalogue->Flags(list), catalogue->Authored(list)) << key;
        EXPECT_TRUE(
            log.Contains(key + ": stored value is not a comma list; no " + label + " unlocked from it"))
            << key;
        // Without this, later rounds would load the bad value again and log its line as well.
        store->DeleteKey(key);
    }
}

TEST_P(SavedCatalogue, SavingWritesEveryListAndLeavesTheFlushToTheStore) {
    // The first list entirely locked must be stored as the empty text, not left out.
    for (std::size_t i = 0; i < catalogue->Authored(0).size(); ++i)
        catalogue->Set(0, i, false);
    // The last list gets a change too, so a save that stops early leaves a difference for the
    // comparison below to find.
    catalogue->Set(Lists() - 1, 1, true);
    std::vector<std::string> keys;
    for (const auto& list : GetParam().lists)
        keys.push_back(list.first);
    {
        // While this object lives, any flush fails and leaves a log line that it records. Its
        // scope has to close before the store is saved below, because that save needs the write
        // lock held here.
        test::FailingSaves saves(store.File(), keys);
        catalogue->Save();
        EXPECT_TRUE(saves.Flushes().empty()) << "saving decided to flush";
    }
    // Shows that the save did reach the store, so the absence of a flush above does not just mean
    // that nothing was written.
    EXPECT_TRUE(store->HasPendingChanges());
    ASSERT_TRUE(store->Save()); // what the store does at the end of the frame
    // Reopening drops whatever was not flushed, so the checks below read what is in the file.
    store.Reopen();
    for (std::size_t list = 0; list < Lists(); ++list) {
        EXPECT_EQ(store->TypeOf(Key(list)), engine::PreferenceStore::Type::String) << Key(list);
        // The fallback text tells an absent key from a stored empty list, which would both read as
        // empty with an empty fallback.
        EXPECT_EQ(store->GetString(Key(list), "missing"), CommaList::Write(catalogue->Flags(list)))
            << Key(list);
    }
    EXPECT_EQ(store->GetString(Key(0), "missing"), "");
}

TEST_P(SavedCatalogue, AnUnlockSurvivesARestartAndTheAuthoredCatalogueNeverChanges) {
    const std::size_t last = Lists() - 1;
    catalogue->Load();
    catalogue->Set(last, 1, true);
    catalogue->Save();
    store->Save();
    store.Reopen();
    // Stands for the scene starting again after the restart. The fresh copy does not have the new
    // unlock, so when item 1 is set after the load below, it must have come from the reopened
    // file.
    catalogue->Fresh();
    EXPECT_EQ(catalogue->Flags(last), catalogue->Authored(last));
    catalogue->Load();
    EXPECT_EQ(catalogue->Flags(last), AuthoredWith(last, 1));
}

TEST_P(SavedCatalogue, ErasingTheChoicesKeepsUnlocksAndOtherKeysAndLeavesTheFlushToTheStore) {
    const CatalogueCase& c = GetParam();
    for (const std::string& key : c.chosenKeys)
        store->SetInt(key, 1);
    for (const std::string& key : c.keptKeys)
        store->SetInt(key, 1);
    // Puts the unlock keys into the store as well, so that there is something an erase that goes
    // too far could remove. All of it is then flushed, so the erase has to remove keys that are
    // already in the file.
    catalogue->Save();
    ASSERT_TRUE(store->Save());
    {
        test::FailingSaves saves(store.File(), c.chosenKeys);
        catalogue->Erase();
        EXPECT_TRUE(saves.Flushes().empty()) << "erasing decided to flush";
    }
    // The keys must be gone from the open store at once, before any flush.
    for (const std::string& key : c.chosenKeys)
        EXPECT_FALSE(store->HasKey(key)) << key;
    for (const std::string& key : c.keptKeys)
        EXPECT_TRUE(store->HasKey(key)) << key;
    for (std::size_t list = 0; list < Lists(); ++list)
        EXPECT_TRUE(store->HasKey(Key(list))) << Key(list);
    ASSERT_TRUE(store->Save());
    // A removal that only changed the open store would be undone by reopening the file, so the
    // chosen keys are checked a second time.
    store.Reopen();
    for (const std::string& key : c.chosenKeys)
        EXPECT_FALSE(store->HasKey(key)) << key << " came back after the flush";
}

// Cases() runs while the tests are being registered, before any store is installed, so it may only
// describe the catalogues and not load them. The lambda makes the catalogue's name part of the
// test name, and GoogleTest requires such names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Catalogues, SavedCatalogue, ::testing::ValuesIn(Cases()),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace game
