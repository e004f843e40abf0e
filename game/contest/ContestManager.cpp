/*
 * Runs the contest: fits out two rivals, judges the player and plays the results. Start loads the
 * catalogues, then either draws the rivals' items and stores their positions or reads back
 * positions stored before; both paths fill the same look fields, which are then put on the
 * figures. The place depends only on how many of the player's keys are stored, not on the rivals.
 * WaitForResults counts down and starts ContestFinishedC, which counts up the likes, swaps figures
 * when she has not won and leads to Announce. Two routine handles let a new start replace a
 * running one.
 */
#include "game/contest/ContestManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneFile.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/contest/Companions.h"
#include "game/jewelry/Jewelry.h"
#include "game/jewelry/JewelryEarring.h"
#include "game/princess/Figure.h"
#include "game/shell/EngineParts.h"
#include "game/shell/MenuManager.h"
#include "game/shell/NewVisit.h"
#include "game/shell/SceneLoading.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace game {

namespace {

// The constant exists for its initialiser, which hands ForgetRivals to NewVisit; nothing reads the
// value, hence maybe_unused.
[[maybe_unused]] const bool kForgetsRivals = NewVisit::Register(&ContestManager::ForgetRivals);

/// One rival's look, whichever set of fields it lives in.
struct RivalLook {
    // The members are references into the ContestManager, so assigning to one writes the manager's
    // own field and nothing has to be copied back. A look must therefore not outlive its manager.
    std::string& dress;
    std::string& leftShoe;
    std::string& rightShoe;
    std::string& hair;
    std::string& bag;
    std::string& socks;
    Color& blush;
    std::string& bracelet;
    std::string& necklace;
    std::string& tiara;
    std::string& earrings;
    std::string& sideStones1;
    std::string& sideStones2;
    std::string& mainStone;
    Color& mainStoneColor;
};

// The initialisers match RivalLook's members by position alone. Two strings in the wrong order
// would still compile and would, for instance, put the bag's sprite on the socks layer, so a new
// field has to go into the struct and both lists at the same place. Any number other than 1
// selects the second set.
RivalLook LookOf(ContestManager& m, int girlNo) {
    if (girlNo == 1)
        return {m.randomDress,       m.randomLeftShoe,  m.randomRightShoe,     m.randomHair,
                m.randomBag,         m.randomSocks,     m.randomBlush,         m.randomBracelet,
                m.randomNecklace,    m.randomTiara,     m.randomEarrings,      m.randomSideStones1,
                m.randomSideStones2, m.randomMainStone, m.randomMainStoneColor};
    return {m.randomDress2,       m.randomLeftShoe2,  m.randomRightShoe2,     m.randomHair2,
            m.randomBag2,         m.randomSocks2,     m.randomBlush2,         m.randomBracelet2,
            m.randomNecklace2,    m.randomTiara2,     m.randomEarrings2,      m.randomSideStones12,
            m.randomSideStones22, m.randomMainStone2, m.randomMainStoneColor2};
}

/// The stored whole number under `key`, or nothing when the key is missing or holds a text.
std::optional<int> StoredInt(std::string_view key) {
    const engine::PreferenceStore& prefs = engine::Prefs();
    // The key is tested first, so the type is asked only of a key that exists.
    if (!prefs.HasKey(key) || prefs.TypeOf(key) != engine::PreferenceStore::Type::Int) return std::nullopt;
    return prefs.GetInt(key);
}

/// A draw over a list of `count` entries: the generator's upper bound is count - 1, so the last
/// entry is never a candidate.
int Draw(std::size_t count) {
    // Needs at least one entry, which Drawn checks beforehand. Five entries give the bounds 0 and
    // 4, so the result lies between 0 and 3.
    return engine::Random::Range(0, static_cast<int>(count) - 1);
}

/// Where a drawn position that must be avoided moves to.
int Avoided(int position) {
    // Moves to a neighbour instead of drawing again: 5 becomes 4, and 0 becomes 1 because there is
    // nothing below it. The result always differs from the position passed in, but it may lie past
    // the end of a very short list, which is why Steer passes it through Fit.
    return position == 0 ? 1 : position - 1;
}

/// A catalogue shorter than the draw assumes (the avoidance step reaches position 1, the jewelry
/// position is drawn over the bracelets) gives its last entry instead.
int Fit(int position, std::size_t count) {
    // `count` must be at least 1, since std::clamp requires that the upper bound is not below the
    // lower one and an empty list would give -1. The callers check for emptiness first. Position 7
    // in a list of five gives 4.
    return std::clamp(position, 0, static_cast<int>(count) - 1);
}

/// The position of rival `girlNo`'s item in `category`; nothing (with one warning) when the list is
/// empty.
template <class T>
std::optional<std::size_t> Drawn(const std::vector<T>& list, const char* listName, int girlNo) {
    // Leaving here keeps Draw from working on bounds of 0 and -1. The caller's whole block is
    // skipped, so neither the look field nor the stored position changes.
    if (list.empty()) {
        engine::Log::Warning(std::string("ContestManager: ") + listName + " are empty; rival " +
                             std::to_string(girlNo) + " keeps the scene's");
        return std::nullopt;
    }
    return static_cast<std::size_t>(Draw(list.size()));
}

/// Avoids the player's own item: her stored one when the key exists, else her default picture.
template <class T, class Same>
std::size_t Steer(std::size_t drawn, const std::vector<T>& list, std::string_view playerKey,
                  Same sameAsDefault) {
    int position = static_cast<int>(drawn);
    // The mere existence of the key decides which comparison applies: once she has a stored
    // choice, her default picture no longer counts. If the key holds a text, StoredInt returns
    // nothing, which equals no position, and the draw stands.
    if (engine::Prefs().HasKey(playerKey)) {
        if (StoredInt(playerKey) == position) position = Avoided(position);
    } else if (sameAsDefault(list[drawn])) {
        position = Avoided(position);
    }
    // In a list of one entry the draw 0 is moved to 1 and brought back to 0 here, so a rival then
    // wears the same item as the player. A valid index matters more than a different one.
    return static_cast<std::size_t>(Fit(position, list.size()));
}

// What is stored is a position, not a sprite name. Reordering a catalogue while stored positions
// are in use changes which items Restored finds.
void Store(std::string_view prefix, int girlNo, std::size_t position) {
    engine::Prefs().SetInt(ContestManager::RivalKey(prefix, girlNo), static_cast<int>(position));
}

/// The item at the stored position of rival `girlNo` in `list`; nullptr, with one warning, when the
/// key is missing or its value is no position of the list.
template <class T>
const T* Restored(std::string_view prefix, int girlNo, const std::vector<T>& list, const char* listName) {
    const std::string key = ContestManager::RivalKey(prefix, girlNo);
    const std::optional<int> position = StoredInt(key);
    if (!position) {
        engine::Log::Warning("ContestManager: the rivals' stored \"" + key +
                             "\" is missing or not a whole number; rival " + std::to_string(girlNo) +
                             " keeps the scene's");
        return nullptr;
    }
    // With six entries the positions 0 to 5 pass and 6 is refused. This can happen when the
    // catalogue has become shorter since the position was stored.
    if (*position < 0 || static_cast<std::size_t>(*position) >= list.size()) {
        engine::Log::Warning("ContestManager: the rivals' stored \"" + key + "\" " +
                             std::to_string(*position) + " is outside " + listName + " (" +
                             std::to_string(list.size()) + (list.size() == 1 ? " entry" : " entries") +
                             "); rival " + std::to_string(girlNo) + " keeps the scene's");
        return nullptr;
    }
    // Points into the caller's list, so it is valid only as long as that vector is neither changed
    // nor destroyed. The callers copy the fields they need at once.
    return &list[static_cast<std::size_t>(*position)];
}

template <class T> std::optional<T> Catalogue(const std::string& file) {
    // The reader logs every fault; a broken catalogue leaves the rivals as the scene lays them out.
    return T::LoadFile(engine::Content::Root(), file);
}

engine::Image* ImageOf(const engine::Node* node) {
    return node ? node->GetComponent<engine::Image>() : nullptr;
}

void SetSprite(const engine::Node* layer, const std::string& sprite) {
    if (sprite.empty()) return; // nothing drawn for it: the layer stays as the scene lays it out
    if (engine::Image* image = ImageOf(layer)) image->SetSprite(sprite);
}

// Returns nullptr for an empty template or a missing anchor, so callers can pass lookups straight
// in and need to test only the result.
engine::Node* PlacePiece(const std::string& pieceTemplate, engine::Node* anchor) {
    if (pieceTemplate.empty() || !anchor) return nullptr;
    return LookLoader::PlacePieceUnder(pieceTemplate, anchor);
}

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

/// The countdown's number as the screen shows it: whole values without decimals.
std::string CountText(float time) {
    // 2.0 gives "2", while 1.5 is written as "1.500000" and trimmed to "1.5". Whole values have to
    // leave early: trimming "10.000000" would stop at the point and give "10.".
    if (std::floor(time) == time) return std::to_string(static_cast<int>(time));
    std::string text = std::to_string(time);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    return text;
}

} // namespace

// The one place where a rival's key is put together, so that Store and Restored agree on it: the
// prefix "Abc" and girl 2 give "Abc2". Changing the scheme cuts off positions that are already
// stored.
std::string ContestManager::RivalKey(std::string_view prefix, int girlNo) {
    return std::string(prefix) + std::to_string(girlNo);
}

// The strings are the names under which the members are known outside this class, and they need
// not match the C++ names: "jewelryDataSO" fills jewelryDataFile, the file name, while the member
// jewelryDataSO holds the catalogue loaded from it. WaitForResults is overloaded, so the cast is
// needed to pick the version without arguments.
void ContestManager::Reflect(engine::TypeBuilder<ContestManager>& t) {
    t.Field("jewelryDataSO", &ContestManager::jewelryDataFile)
        .Field("makeUpDataSO", &ContestManager::makeUpDataFile)
        .Field("girlsDataSO", &ContestManager::girlsDataFile)
        .Field("firstPlaceAboveScore", &ContestManager::firstPlaceAboveScore)
        .Field("secondPlaceAboveScore", &ContestManager::secondPlaceAboveScore)
        .Field("hairLayer", &ContestManager::hairLayer)
        .Field("earringLeft", &ContestManager::earringLeft)
        .Field("earringRight", &ContestManager::earringRight)
        .Field("bag", &ContestManager::bag)
        .Field("bracelet", &ContestManager::bracelet)
        .Field("tiara", &ContestManager::tiara)
        .Field("dress", &ContestManager::dress)
        .Field("shoeLeft", &ContestManager::shoeLeft)
        .Field("shoeRight", &ContestManager::shoeRight)
        .Field("necklace", &ContestManager::necklace)
        .Field("socks", &ContestManager::socks)
        .Field("lipstick", &ContestManager::lipstick)
        .Field("eyeLeft", &ContestManager::eyeLeft)
        .Field("eyeRight", &ContestManager::eyeRight)
        .Field("eyeShadowLeft", &ContestManager::eyeShadowLeft)
        .Field("eyeShadowRight", &ContestManager::eyeShadowRight)
        .Field("blush", &ContestManager::blush)
        .Field("eyeLashLeft", &ContestManager::eyeLashLeft)
        .Field("eyeLashRight", &ContestManager::eyeLashRight)
        .Field("eyeLashLeft2", &ContestManager::eyeLashLeft2)
        .Field("eyeLashRight2", &ContestManager::eyeLashRight2)
        .Field("eyeBrowRight", &ContestManager::eyeBrowRight)
        .Field("eyeBrowLeft", &ContestManager::eyeBrowLeft)
        .Field("canvas", &ContestManager::canvas)
        .Method("WaitForResults", static_cast<void (ContestManager::*)()>(&ContestManager::WaitForResults))
        .Method("ContestFinished", &ContestManager::ContestFinished)
        .Method("NumberOfLikes", &ContestManager::NumberOfLikes)
        .Method("GenerateRandomGirl", &ContestManager::GenerateRandomGirl)
        .Method("LoadGeneratedGirl1", &ContestManager::LoadGeneratedGirl1)
        .Method("LoadGeneratedGirl2", &ContestManager::LoadGeneratedGirl2)
        .Method("LoadDefaultGirl", &ContestManager::LoadDefaultGirl)
        .Method("LoadClothesFromPrefs", &ContestManager::LoadClothesFromPrefs)
        .Method("LoadMakeUpFromPrefs", &ContestManager::LoadMakeUpFromPrefs)
        .Method("LoadJewelry", &ContestManager::LoadJewelry)
        .Method("DefaultLipstick", &ContestManager::DefaultLipstick)
        .Method("DefaultEye", &ContestManager::DefaultEye)
        .Method("DefaultBlush", &ContestManager::DefaultBlush)
        .Method("DefaultEyeBrows", &ContestManager::DefaultEyeBrows)
        .Method("DefaultHair", &ContestManager::DefaultHair)
        .Method("DefaultDress", &ContestManager::DefaultDress)
        .Method("DefaultSocks", &ContestManager::DefaultSocks)
        .Method("DefaultShoes", &ContestManager::DefaultShoes)
        .Method("DefaultBag", &ContestManager::DefaultBag);
}

// --- scene start -----------------------------------------------------------------------------

void ContestManager::Start() {
    // A catalogue that fails to load is replaced by a default-constructed one, so the code below
    // can use all three without asking whether loading worked; lists that are empty are dealt with
    // one by one in Drawn.
    jewelryDataSO = Catalogue<JewelryData>(jewelryDataFile).value_or(JewelryData{});
    makeUpDataSO = Catalogue<MakeUpData>(makeUpDataFile).value_or(MakeUpData{});
    // A private copy: what is loaded here never reaches the authored catalogue.
    girlsDataSO = Catalogue<GirlsData>(girlsDataFile).value_or(GirlsData{});
    // Has to come before the draws and the figures, since both read girlsDataSO.
    girlsDataSO.LoadDataFromPrefs();

    NumberOfLikes();

    // Only the existence of the flag counts, not its value. While it is there, reloading the scene
    // brings back the same two rivals instead of new ones.
    if (engine::Prefs().HasKey(kGirlsGeneratedKey)) {
        RestoreGeneratedGirls();
    } else {
        GenerateRandomGirl(1);
        GenerateRandomGirl(2);
        // Set after both draws, so the flag is never there before the positions it vouches for.
        engine::Prefs().SetInt(kGirlsGeneratedKey, 1);
    }

    if (!canvas) canvas = FindCanvas();
    engine::Node* root = canvas.Get();
    if (!root) {
        // By now the rivals are drawn or restored and the likes are set; only what would be shown
        // on the canvas is left out.
        engine::Log::Error("ContestManager: there is no 'Canvas' game object on the scene!");
        return;
    }
    // Comes before the loading steps because `layers`, which Loader hands on, is passed to
    // ResolveDressedFigure here.
    ResolvePlayerFigure(root);
    LoadDefaultGirl();
    LoadGeneratedGirl1();
    LoadGeneratedGirl2();
    GiveRivalsFacesOfTheirOwn();
    Companions::ShowChosen(root->Find(FigureRoot(Figure::Contest)));
}

void ContestManager::ResolvePlayerFigure(engine::Node* root) {
    const FigureLookup figure(root, Figure::Contest, "ContestManager");
    ResolveDressedFigure(figure, *this, layers);
}

// Built afresh from the manager's current layers and catalogues on each call, so it is useful only
// after Start has loaded the catalogues and resolved the player's figure.
LookLoader ContestManager::Loader() {
    return {LookRoom::Contest, layers, girlsDataSO, makeUpDataSO, jewelryDataSO};
}

// --- the rivals' draw ------------------------------------------------------------------------

void ContestManager::GenerateRandomGirl(int girlNo) {
    // Brings any number other than 1 to 2, so the fields chosen by LookOf and the keys written by
    // Store belong to the same rival.
    const int n = girlNo == 1 ? 1 : 2;
    RivalLook look = LookOf(*this, n);
    // May be null when no princess is selected. The comparisons below test `g` first and then find
    // no match, so the draw stands unless a stored item of the player's moves it.
    const Girl* g = girlsDataSO.SelectedGirl();
    const GirlsData& girls = girlsDataSO;

    // The pattern for each item: draw a position, move it off the player's own where that matters,
    // copy the entry into the look and store the final position. Storing `*drawn` instead of `p`
    // would bring back a different dress on the next visit to the scene. Nothing compares the two
    // rivals, so both may get the same item.
    if (auto drawn = Drawn(girls.dresses, "the dresses", n)) {
        const std::size_t p = Steer(*drawn, girls.dresses, GirlsData::kDressKey,
                                    [g](const DressUpItem& i) { return g && i.sprite == g->defaultDress; });
        look.dress = girls.dresses[p].sprite;
        Store(kRandomDress, n, p);
    }
    if (auto drawn = Drawn(girls.shoes, "the shoes", n)) {
        // A pair is recognised as her default by its left shoe alone.
        const std::size_t p = Steer(*drawn, girls.shoes, GirlsData::kShoesKey, [g](const Shoes& i) {
            return g && i.leftShoe == g->defaultShoes.leftShoe;
        });
        look.leftShoe = girls.shoes[p].leftShoe;
        look.rightShoe = girls.shoes[p].rightShoe;
        Store(kRandomShoes, n, p);
    }
    if (auto drawn = Drawn(girls.socks, "the socks", n)) {
        const std::size_t p = Steer(*drawn, girls.socks, GirlsData::kSocksKey,
                                    [g](const DressUpItem& i) { return g && i.sprite == g->defaultSocks; });
        look.socks = girls.socks[p].sprite;
        Store(kRandomSocks, n, p);
    }
    if (auto drawn = Drawn(girls.bags, "the bags", n)) {
        const std::size_t p = Steer(*drawn, girls.bags, GirlsData::kBagKey,
                                    [g](const DressUpItem& i) { return g && i.sprite == g->defaultBag; });
        look.bag = girls.bags[p].sprite;
        Store(kRandomBag, n, p);
    }
    // The hair steers clear of a stored hair only: a rival may wear the princess's default hair.
    if (auto drawn = Drawn(makeUpDataSO.hairs, "the make-up hairs", n)) {
        // The predicate that is always false switches off the comparison with the default and
        // leaves the one with the stored hair.
        const std::size_t p =
            Steer(*drawn, makeUpDataSO.hairs, MakeUpData::kHairKey, [](const DressUpItem&) { return false; });
        look.hair = makeUpDataSO.hairs[p].sprite;
        Store(kRandomHair, n, p);
    }
    if (auto drawn = Drawn(makeUpDataSO.blushes, "the blushes", n)) {
        look.blush = makeUpDataSO.blushes[*drawn].color;
        Store(kRandomBlush, n, *drawn);
    }
    // One matching set: the same position in all four piece lists, drawn over the bracelets.
    if (auto drawn = Drawn(jewelryDataSO.braceletPieces, "the bracelets", n)) {
        // With ten bracelets and five tiaras, a drawn 7 takes bracelet 7 and the last tiara, 4. An
        // empty list gives an empty name, for which PlacePiece later places nothing. The emptiness
        // test has to come before Fit, which needs an entry.
        const auto piece = [&](const std::vector<JewelryPieceData>& list) {
            return list.empty() ? std::string()
                                : list[static_cast<std::size_t>(Fit(int(*drawn), list.size()))].piece;
        };
        look.bracelet = piece(jewelryDataSO.braceletPieces);
        look.necklace = piece(jewelryDataSO.necklacePieces);
        look.tiara = piece(jewelryDataSO.tiaraPieces);
        look.earrings = piece(jewelryDataSO.earringPieces);
        Store(kRandomJewelry, n, *drawn);
    }
    if (auto drawn = Drawn(jewelryDataSO.sideStones, "the side stones", n)) {
        look.sideStones1 = jewelryDataSO.sideStones[*drawn].sideStone;
        Store(kRandom1SideStones, n, *drawn);
    }
    // A second, independent draw over the same list, so both sets of side stones may turn out
    // alike.
    if (auto drawn = Drawn(jewelryDataSO.sideStones, "the side stones", n)) {
        look.sideStones2 = jewelryDataSO.sideStones[*drawn].sideStone;
        Store(kRandom2SideStones, n, *drawn);
    }
    if (auto drawn = Drawn(jewelryDataSO.mainStoneShapes, "the main stones", n)) {
        look.mainStone = jewelryDataSO.mainStoneShapes[*drawn].stoneTemplate;
        Store(kRandomMainStone, n, *drawn);
    }
    if (auto drawn = Drawn(jewelryDataSO.mainStoneColors, "the main-stone colours", n)) {
        look.mainStoneColor = jewelryDataSO.mainStoneColors[*drawn].mainStoneColor;
        Store(kRandomMainStoneColor, n, *drawn);
    }
}

void ContestManager::RestoreGeneratedGirls() {
    const GirlsData& girls = girlsDataSO;
    const JewelryData& jewelry = jewelryDataSO;
    // Each item is restored independently: one bad key leaves only its own field untouched, and
    // the rest of the look still comes back.
    for (int n : {1, 2}) {
        RivalLook look = LookOf(*this, n);
        if (const auto* item = Restored(kRandomDress, n, girls.dresses, "the dresses"))
            look.dress = item->sprite;
        if (const auto* item = Restored(kRandomShoes, n, girls.shoes, "the shoes")) {
            look.leftShoe = item->leftShoe;
            look.rightShoe = item->rightShoe;
        }
        if (const auto* item = Restored(kRandomHair, n, makeUpDataSO.hairs, "the make-up hairs"))
            look.hair = item->sprite;
        if (const auto* item = Restored(kRandomBag, n, girls.bags, "the bags")) look.bag = item->sprite;
        if (const auto* item = Restored(kRandomSocks, n, girls.socks, "the socks")) look.socks = item->sprite;
        // The four pieces share one key; each list is checked on its own.
        if (const auto* item = Restored(kRandomJewelry, n, jewelry.necklacePieces, "the necklaces"))
            look.necklace = item->piece;
        if (const auto* item = Restored(kRandomJewelry, n, jewelry.braceletPieces, "the bracelets"))
            look.bracelet = item->piece;
        if (const auto* item = Restored(kRandomJewelry, n, jewelry.tiaraPieces, "the tiaras"))
            look.tiara = item->piece;
        if (const auto* item = Restored(kRandomJewelry, n, jewelry.earringPieces, "the earrings"))
            look.earrings = item->piece;
        if (const auto* item = Restored(kRandom1SideStones, n, jewelry.sideStones, "the side stones"))
            look.sideStones1 = item->sideStone;
        if (const auto* item = Restored(kRandom2SideStones, n, jewelry.sideStones, "the side stones"))
            look.sideStones2 = item->sideStone;
        if (const auto* item = Restored(kRandomMainStone, n, jewelry.mainStoneShapes, "the main stones"))
            look.mainStone = item->stoneTemplate;
        if (const auto* item =
                Restored(kRandomMainStoneColor, n, jewelry.mainStoneColors, "the main-stone colours"))
            look.mainStoneColor = item->mainStoneColor;
    }
    // Assigning through the temporary RivalLook works because its blush is a reference; the colour
    // lands in the manager's field and outlives the temporary.
    for (int n : {1, 2})
        if (const auto* item = Restored(kRandomBlush, n, makeUpDataSO.blushes, "the blushes"))
            LookOf(*this, n).blush = item->color;
}

// Only the flag is removed. The stored positions stay behind, but without the flag Start does not
// read them and writes newly drawn ones over them.
void ContestManager::ForgetRivals() {
    engine::Prefs().DeleteKey(kGirlsGeneratedKey);
}

// --- the rivals on their figures -------------------------------------------------------------

// The rivals' faces are the scene's, drawn from the selection's princesses; one who has the face
// of the child's own princess would stand beside her as her twin, so she takes the face of a
// princess who is not on the stage.
void ContestManager::GiveRivalsFacesOfTheirOwn() {
    const Girl* player = girlsDataSO.SelectedGirl();
    if (!player || !canvas) return;
    // Counts the rivals from 0, as FigureRoot does here, while the look fields and stored keys
    // count from 1.
    const auto headOf = [this](int n) -> engine::Image* {
        const engine::Node* root = canvas->Find(FigureRoot(Figure::Rival, n));
        return root ? ImageOf(FindFigurePart(root, FigurePart::Head, Figure::Rival)) : nullptr;
    };
    for (int n : {0, 1}) {
        engine::Image* head = headOf(n);
        // Faces are told apart by the path of the head's sprite. A rival whose head differs from
        // the player's keeps the whole face the scene gave her.
        if (!head || head->sprite.path != player->skin.head) continue;
        // Read anew in each round, so the second rival sees a face the first has just been given.
        // If the player and both rivals show A, rival 0 takes the first other face, say B, and
        // rival 1 then has to pass over both A and B.
        const engine::Image* other = headOf(1 - n);
        const auto free =
            std::find_if(girlsDataSO.characters.begin(), girlsDataSO.characters.end(), [&](const Girl& g) {
                return !g.skin.head.empty() && g.skin.head != player->skin.head &&
                       (!other || g.skin.head != other->sprite.path);
            });
        // Everyone with a usable head is already on the stage, so this rival keeps the face she
        // has.
        if (free == girlsDataSO.characters.end()) continue;
        const engine::Node* root = canvas->Find(FigureRoot(Figure::Rival, n));
        const auto part = [root](FigurePart p) { return FindFigurePart(root, p, Figure::Rival); };
        // The whole set is exchanged, not just the head, so that skin, eyes, brows and mouth come
        // from one princess. SetSprite ignores empty names, so a part she has no picture for stays
        // as it was.
        SetSprite(part(FigurePart::Head), free->skin.head);
        SetSprite(part(FigurePart::Neck), free->skin.neck);
        SetSprite(part(FigurePart::Body), free->skin.body);
        SetSprite(part(FigurePart::Legs), free->skin.legs);
        SetSprite(part(FigurePart::EyeOutlineLeft), free->eye);
        SetSprite(part(FigurePart::EyeOutlineRight), free->eye);
        SetSprite(part(FigurePart::EyeBrowLeft), free->defaultEyeBrow);
        SetSprite(part(FigurePart::EyeBrowRight), free->defaultEyeBrow);
        SetSprite(part(FigurePart::MouthHolder), free->mouth);
    }
}

void ContestManager::LoadGeneratedGirl1() {
    LoadGeneratedGirl(1);
}

void ContestManager::LoadGeneratedGirl2() {
    LoadGeneratedGirl(2);
}

void ContestManager::LoadGeneratedGirl(int girlNo) {
    // Rival 1 stands on figure 0 and rival 2 on figure 1.
    const std::string rootPath = FigureRoot(Figure::Rival, girlNo - 1);
    const engine::Node* root = canvas ? canvas->Find(rootPath) : nullptr;
    if (!root) {
        engine::Log::Warning("ContestManager: there is no rival figure 'Canvas/" + rootPath +
                             "' on the scene; that rival is left out");
        return;
    }
    const auto part = [root](FigurePart p) { return FindFigurePart(root, p, Figure::Rival); };
    RivalLook look = LookOf(*this, girlNo);
    SetSprite(part(FigurePart::HairFront), look.hair);
    SetSprite(part(FigurePart::Bag), look.bag);
    SetSprite(part(FigurePart::Dress), look.dress);
    SetSprite(part(FigurePart::ShoeLeft), look.leftShoe);
    SetSprite(part(FigurePart::ShoeRight), look.rightShoe);
    SetSprite(part(FigurePart::Socks), look.socks);
    // The drawn blush is kept and stored, but a rival shows none.
    if (engine::Image* rivalBlush = ImageOf(part(FigurePart::Blush))) rivalBlush->color = {1, 1, 1, 0};

    // One plain stone design for all four pieces: the drawn shape in the drawn colour.
    MainStoneStruct stone;
    stone.mainStoneTemplate = look.mainStone;
    stone.color = look.mainStoneColor;
    // Shared by the three single pieces and the earrings. What was not drawn is not set, so the
    // piece keeps the stones its template brings.
    const auto decorate = [&](Jewelry& piece) {
        if (stone.HasStone()) piece.SetMainStones(stone);
        if (!look.sideStones1.empty()) piece.SetSideStones1(look.sideStones1);
        if (!look.sideStones2.empty()) piece.SetSideStones2(look.sideStones2);
    };
    // The earrings are not in this list because one template goes to two anchors and the pair has
    // to be linked before it is decorated.
    const std::pair<const std::string*, FigurePart> pieces[] = {{&look.bracelet, FigurePart::Bracelet},
                                                                {&look.necklace, FigurePart::Necklace},
                                                                {&look.tiara, FigurePart::Tiara}};
    for (const auto& [pieceTemplate, anchor] : pieces)
        if (engine::Node* piece = PlacePiece(*pieceTemplate, part(anchor)))
            if (auto* jewelry = piece->GetComponent<Jewelry>()) decorate(*jewelry);

    engine::Node* left = PlacePiece(look.earrings, part(FigurePart::EarringLeft));
    engine::Node* right = PlacePiece(look.earrings, part(FigurePart::EarringRight));
    for (engine::Node* earring : {left, right}) {
        if (!earring) continue;
        SetActive(earring->Child(1), false);
        SetActive(earring->Child(2), false);
    }
    // The right earring drives the left one, the piece just placed under the left anchor.
    if (auto* earring = right ? right->GetComponent<JewelryEarring>() : nullptr) {
        // The link is made before decorate, so the right earring already knows its partner when
        // the stones are set. `left` may be null here if its anchor was not found.
        earring->secondEarring = left;
        decorate(*earring);
    }
}

// --- judging ---------------------------------------------------------------------------------

int ContestManager::CalculateScore() const {
    static constexpr std::string_view kScored[] = {GirlsData::kDressKey,
                                                   GirlsData::kHairKey,
                                                   GirlsData::kShoesKey,
                                                   GirlsData::kBagKey,
                                                   GirlsData::kSocksKey,
                                                   MakeUpData::kHairKey,
                                                   MakeUpData::kBlushKey,
                                                   MakeUpData::kEyeShadowKey,
                                                   MakeUpData::kEyeLashKey,
                                                   MakeUpData::kLipstickKey,
                                                   "Necklace",
                                                   "Bracelet",
                                                   "Tiara",
                                                   "Earrings"};
    int score = 0;
    // Each key that exists gives one point whatever its value, so the score runs from 0 to 14. A
    // new entry in the list raises the maximum, and the two thresholds may then need adjusting.
    for (std::string_view key : kScored)
        if (engine::Prefs().HasKey(key)) ++score;
    engine::Log::Info("SCORE " + std::to_string(score));
    return score;
}

int ContestManager::ScoredPlace() const {
    const int score = CalculateScore();
    // Both comparisons are strict. With thresholds of, say, 8 and 4, a score of 9 comes first, 8
    // is still second and 4 is third. The first threshold should be the higher one, otherwise
    // second place cannot be reached.
    if (score > firstPlaceAboveScore) return 1;
    if (score > secondPlaceAboveScore) return 2;
    return 3;
}

void ContestManager::NumberOfLikes() {
    // Each result is the upper bound of the next draw, so the counts cannot rise: 900 may be
    // followed by 400 and then 100. The lower bounds fall too, which keeps each range the right
    // way round: the first count is at least 100, above the 50 that starts the second.
    numOfLikes1 = engine::Random::Range(100, 1500);
    numOfLikes2 = engine::Random::Range(50, numOfLikes1);
    numOfLikes3 = engine::Random::Range(20, numOfLikes2);
}

std::string ContestManager::LikesText(int likes, float fraction) {
    // The cap keeps a last step slightly above 1 from showing more likes than were drawn. Half of
    // 5 likes is 2.5 and shows as 2, half of 7 is 3.5 and shows as 4.
    const float shown = static_cast<float>(likes) * std::min(fraction, 1.0f);
    // The default rounding of the floating-point unit: to the nearest, a half to the even one.
    return std::to_string(static_cast<long>(std::nearbyint(shown))) + kLikesSuffix;
}

std::string ContestManager::ResultText(int place) {
    return "You won " + std::to_string(place) + ". place!";
}

// Returns null without a canvas, so the callers check each result and leave out whatever the scene
// does not have.
engine::Node* ContestManager::Under(const char* name) const {
    return canvas ? canvas->Find(name) : nullptr;
}

void ContestManager::WaitForResults() {
    // A second start while the countdown (or the count-up it leads into) runs begins again, so
    // only one results sequence ever follows.
    StopRoutine(countdownRoutine);
    StopRoutine(resultsRoutine);
    // The argument selects the coroutine overload, with 3 converted to float; without it this
    // method would call itself.
    countdownRoutine = StartRoutine(WaitForResults(3));
}

engine::Routine ContestManager::WaitForResults(float time) {
    SetActive(Under(kCounterScreen), true);
    SetActive(Under(kAreYouReady), false);
    co_await engine::Seconds(0.6f);
    while (time > 0) {
        co_await engine::Seconds(1);
        // The label is written after the subtraction, so a start at 3 shows 2, 1 and 0, one second
        // apart.
        time -= 1;
        // Looked up again after the wait instead of being kept, since the scene may change while
        // the coroutine sleeps.
        if (engine::Node* counter = Under(kCounterScreen))
            if (auto* text =
                    counter->Find("Text") ? counter->Find("Text")->GetComponent<engine::Text>() : nullptr)
                text->SetText(CountText(time));
    }
    SetActive(Under(kConfetti), true);
    if (engine::Node* hearts = Under(kHearts))
        if (auto* effect = hearts->GetComponent<ParticleEffect>()) effect->Play();
    if (engine::Node* counter = Under(kCounterScreen))
        if (auto* animator = counter->GetComponent<Animator>()) animator->Play(kCloseCounterScreen);
    co_await engine::Seconds(0.8f);
    // Ends a results run that ContestFinished may have started during the countdown. This
    // coroutine itself runs under countdownRoutine, so it does not stop itself here.
    StopRoutine(resultsRoutine);
    resultsRoutine = StartRoutine(ContestFinishedC());
}

void ContestManager::ContestFinished() {
    StopRoutine(resultsRoutine);
    resultsRoutine = StartRoutine(ContestFinishedC());
}

engine::Routine ContestManager::ContestFinishedC() {
    NumberOfLikes();
    // The order matters, because `counts` below uses the same indices: 0 is the player's panel, 1
    // and 2 belong to the rivals.
    engine::Node* panels[] = {Under(kFirstPlaceLikes), Under(kSecondPlaceLikes), Under(kThirdPlaceLikes)};
    for (engine::Node* panel : panels)
        if (auto* group = panel ? panel->GetComponent<engine::CanvasGroup>() : nullptr) group->SetAlpha(1);
    float a = 0;
    const int place = ScoredPlace();
    // The player's panel shows her place's count; the rivals take the other two, best first.
    int counts[3] = {numOfLikes1, numOfLikes2, numOfLikes3};
    // With 900, 400 and 100 likes, second place gives the panels 400, 900, 100 and third place
    // gives 100, 400, 900. The winner's 900 is thus on the very panel that later changes places
    // with the player's.
    if (place == 2) std::swap(counts[0], counts[1]);
    if (place == 3) std::swap(counts[0], counts[2]);
    // About 40 steps of 0.05 seconds, so the numbers climb for roughly two seconds.
    while (a < 1) {
        a += 0.025f;
        for (std::size_t i = 0; i < 3; ++i) {
            engine::Node* label = panels[i] ? panels[i]->Find("Text") : nullptr;
            if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr)
                text->SetText(LikesText(counts[i], a));
        }
        co_await engine::Seconds(0.05f);
    }
    if (place == 1) {
        co_await engine::Seconds(4.5f);
        Announce();
        co_return;
    }
    // The winning rival and her likes panel are chosen together, matching the swap of `counts`
    // above: the first rival wins when the player is second, the second rival when she is third.
    const char* rival = place == 2 ? "PrincessFinalDressUpRandom1" : "PrincessFinalDressUpRandom2";
    const char* rivalLikes = place == 2 ? kSecondPlaceLikes : kThirdPlaceLikes;
    // Figures and panels move in two coroutines side by side. The temporary string from FigureRoot
    // lives until the end of this statement, long enough for Under to finish its search.
    StartRoutine(ChangePositionsOfObjects(Under(FigureRoot(Figure::Contest).c_str()), Under(rival)));
    StartRoutine(ChangePositionsOfObjects(Under(rivalLikes), Under(kFirstPlaceLikes)));
}

engine::Routine ContestManager::ChangePositionsOfObjects(engine::Ref<engine::Node> ob1,
                                                         engine::Ref<engine::Node> ob2) {
    // With one of the pair absent nothing moves, and this coroutine ends without announcing.
    if (!ob1 || !ob2) co_return;
    // Both end points are fixed before anything moves; reading them inside the loop would make
    // each object chase the other.
    const engine::Vec2 p1 = ob1->WorldPosition();
    const engine::Vec2 p2 = ob2->WorldPosition();
    ob2->SetSiblingIndex(2);
    float a = 0;
    do {
        a += 0.015f;
        co_await engine::Seconds(0.015f);
        // The 67th step brings `a` to about 1.005, and the cap turns that into exactly 1, so both
        // objects end on the other's starting point. The whole move takes about a second.
        const float t = std::min(a, 1.0f);
        // The references are resolved again after each wait, so an object that has gone is skipped
        // while the other completes its move.
        if (engine::Node* n = ob1.Get()) n->SetWorldPosition(engine::Lerp(p1, p2, t));
        if (engine::Node* n = ob2.Get()) n->SetWorldPosition(engine::Lerp(p2, p1, t));
    } while (a < 1);
    co_await engine::Seconds(4.5f);
    Announce();
}

void ContestManager::Announce() {
    auto* menu = canvas ? canvas->GetComponent<MenuManager>() : nullptr;
    if (!menu) return;
    // The place is worked out again from the stored keys, so they must not change between the
    // count-up and this message, or the text would no longer match what was shown.
    menu->ShowPopUpMessage(kResultTitle, ResultText(ScoredPlace()));
}

} // namespace game

TIARA_REGISTER(game::ContestManager)
