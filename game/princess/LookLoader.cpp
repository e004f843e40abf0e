/*
 * Paints a princess figure by writing pictures, colours and shown states onto its layers and by
 * hanging jewelry pieces under its anchors. LoadLook picks the passes for the room: the default
 * pass takes its values from the selected girl's record, and the stored passes then overwrite
 * single layers with catalogue items whose positions lie in the preference store. Several passes
 * write the same layers, so the later one wins and the order of calls is part of the result.
 * Jewelry is different: each run instantiates new pieces, and nothing here takes earlier ones
 * away, so a figure should get that pass once.
 */
#include "game/princess/LookLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/scene/SceneFile.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/jewelry/Jewelry.h"
#include "game/jewelry/JewelryEarring.h"
#include "game/shell/GlobalVariables.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace game {

namespace {

// The null test here and in the two helpers below lets callers hand over a layer lookup directly,
// even for a part the figure lacks.
void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

// An empty name is passed on as it stands, so callers that want to keep the present picture test
// for emptiness first.
void SetSprite(engine::Image* image, const std::string& sprite) {
    if (image) image->SetSprite(sprite);
}

void SetColor(engine::Image* image, Color color) {
    if (image) image->color = color;
}

// Supplies the list name for the warnings in Stored. Earrings leave the switch by break, so a
// value outside the enum also ends at a valid text.
const char* PiecesName(JewelryType type) {
    switch (type) {
    case JewelryType::Necklace:
        return "the necklaces";
    case JewelryType::Tiara:
        return "the tiaras";
    case JewelryType::Bracelet:
        return "the bracelets";
    case JewelryType::Earrings:
        break;
    }
    return "the earrings";
}

/// A piece keeps its template's placement, grown or shrunk so its frame fits the anchor: the
/// pieces are drawn at workshop size, the figure's anchors at the figure's.
void FitToAnchor(engine::Node* piece, const engine::Node* anchor) {
    // Both sizes are read before the scale changes. An empty frame would mean a division by zero
    // and an empty anchor a scale of zero, so in either case the piece keeps its template's scale.
    const engine::Vec2 frame = piece->RectSize();
    const engine::Vec2 room = anchor->RectSize();
    if (frame.x <= 0 || frame.y <= 0 || room.x <= 0 || room.y <= 0) return;
    // The smaller ratio keeps the proportions and holds both sides inside the anchor. A 200 by 100
    // frame in a 50 by 50 anchor gives min(0.25, 0.5) = 0.25, so at a template scale of 1 it shows
    // as 50 by 25.
    const float fit = std::min(room.x / frame.x, room.y / frame.y);
    piece->SetLocalScale(piece->LocalScale() * fit);
}

} // namespace

// The layers and catalogues are kept as references and the clothing hook as a plain pointer, so
// all of them must outlive the loader.
LookLoader::LookLoader(LookRoom lookRoom, const FigureLayers& figureLayers, const GirlsData& girlsData,
                       const MakeUpData& makeUpData, const JewelryData& jewelryData,
                       IClothingChanges* clothingChanges)
    : room(lookRoom), layers(figureLayers), girls(girlsData), makeUp(makeUpData), jewelry(jewelryData),
      changes(clothingChanges) {
    // In the dress-up room Dress, Socks, Bag and Shoes call through this pointer with no test of
    // their own, so the rule is checked once here, in builds that keep assertions.
    assert((room != LookRoom::DressUp || changes) &&
           "the dress-up room's look loader needs the room's clothing changes: pass the room as "
           "IClothingChanges");
}

const char* LookLoader::RoomName() const {
    switch (room) {
    case LookRoom::Salon:
        return "salon";
    case LookRoom::DressUp:
        return "dress-up room";
    case LookRoom::Contest:
        return "contest";
    }
    return "?";
}

// The result points into the caller's list and not at a copy, so it holds only while that list is
// neither changed nor destroyed. A missing key returns quietly, because a player who has not
// chosen anything is a normal case.
template <class T>
const T* LookLoader::Stored(std::string_view key, const std::vector<T>& list,
                            std::string_view listName) const {
    const engine::PreferenceStore& prefs = engine::Prefs();
    if (!prefs.HasKey(key)) return nullptr;
    const std::string where =
        std::string("the ") + RoomName() + "'s look: stored \"" + std::string(key) + "\" ";
    // The type is checked before GetInt, so a stored text or fraction is reported instead of being
    // read as a position.
    if (prefs.TypeOf(key) != engine::PreferenceStore::Type::Int) {
        engine::Log::Warning(where + "is not a whole number; that layer is left as it is");
        return nullptr;
    }
    const int position = prefs.GetInt(key);
    // With five entries, positions 0 to 4 pass while -1 and 5 are refused; an empty list refuses
    // every position. The sign is tested before the cast because a negative number would turn into
    // a huge unsigned one.
    if (position < 0 || static_cast<std::size_t>(position) >= list.size()) {
        engine::Log::Warning(where + std::to_string(position) + " is outside " + std::string(listName) +
                             " (" + std::to_string(list.size()) + (list.size() == 1 ? " entry" : " entries") +
                             "); that layer is left as it is");
        return nullptr;
    }
    return &list[static_cast<std::size_t>(position)];
}

// --- the room's order ------------------------------------------------------------------------

void LookLoader::LoadLook() {
    switch (room) {
    case LookRoom::Salon:
        LoadDefaultGirl();
        LoadJewelry();
        LoadMakeUpFromPrefs();
        break;
    case LookRoom::DressUp:
        LoadDefaultGirl();
        LoadJewelry();
        // Clothes come before make-up. Both passes write HairFront, so when both hair lookups
        // succeed the make-up hair is the one that stays.
        LoadClothesFromPrefs();
        LoadMakeUpFromPrefs();
        break;
    case LookRoom::Contest:
        // The default pass already runs the stored passes in this room. Calling them here as well
        // would hang a second set of jewelry on the figure.
        LoadDefaultGirl();
        break;
    }
}

void LookLoader::LoadDefaultGirl() {
    const Girl* g = girls.SelectedGirl();
    if (g) {
        Skin(*g);
        switch (room) {
        // The salon pass leaves the clothing layers and the lipstick layer as the scene has them.
        case LookRoom::Salon:
            Hair(*g);
            Blush(*g);
            EyeLash(*g);
            EyeShadow(*g);
            Eye(*g);
            EyeBrows(*g);
            break;
        case LookRoom::DressUp:
        case LookRoom::Contest:
            Lipstick();
            Eye(*g);
            Blush(*g);
            EyeBrows(*g);
            // The clothes of a starting look are asked for with effect off, while the public reset
            // methods let their caller decide.
            Socks(*g, false);
            Dress(*g, false);
            Hair(*g);
            Bag(*g, false);
            Shoes(*g, false);
            break;
        }
    }
    // This stands outside the test for a girl, so stored choices reach the contest figure even
    // when no girl is selected. It runs after the defaults because it has to overwrite them.
    if (room == LookRoom::Contest) {
        LoadClothesFromPrefs();
        LoadMakeUpFromPrefs();
        LoadJewelry();
    }
}

// --- per-layer defaults ----------------------------------------------------------------------

void LookLoader::DefaultSkin() {
    // Without a selected girl this and the other resets below change nothing; only the lipstick
    // reset works without her record.
    if (const Girl* g = girls.SelectedGirl()) Skin(*g);
}
void LookLoader::DefaultLipstick() {
    Lipstick();
}
void LookLoader::DefaultEye() {
    if (const Girl* g = girls.SelectedGirl()) Eye(*g);
}
void LookLoader::DefaultBlush() {
    if (const Girl* g = girls.SelectedGirl()) Blush(*g);
}
void LookLoader::DefaultEyeBrows() {
    if (const Girl* g = girls.SelectedGirl()) EyeBrows(*g);
}
void LookLoader::DefaultHair() {
    if (const Girl* g = girls.SelectedGirl()) Hair(*g);
}
// The effect flag matters only in the dress-up room, where it is handed to the change operation.
// The other rooms ignore it, and the same holds for socks, shoes and bag.
void LookLoader::DefaultDress(bool effect) {
    if (const Girl* g = girls.SelectedGirl()) Dress(*g, effect);
}
void LookLoader::DefaultSocks(bool effect) {
    if (const Girl* g = girls.SelectedGirl()) Socks(*g, effect);
}
void LookLoader::DefaultShoes(bool effect) {
    if (const Girl* g = girls.SelectedGirl()) Shoes(*g, effect);
}
void LookLoader::DefaultBag(bool effect) {
    if (const Girl* g = girls.SelectedGirl()) Bag(*g, effect);
}
void LookLoader::DefaultEyeLash() {
    if (const Girl* g = girls.SelectedGirl()) EyeLash(*g);
}
void LookLoader::DefaultEyeShadow() {
    if (const Girl* g = girls.SelectedGirl()) EyeShadow(*g);
}

void LookLoader::Skin(const Girl& g) {
    // The table holds pointers to the girl's own strings, which avoids copies and is sound because
    // it does not outlive this call.
    const std::pair<FigurePart, const std::string*> skin[] = {
        {FigurePart::Head, &g.skin.head},
        {FigurePart::Neck, &g.skin.neck},
        {FigurePart::Body, &g.skin.body},
        {FigurePart::Legs, &g.skin.legs},
        // The mouth is drawn in her skin tone, so it goes with the skin.
        {FigurePart::MouthHolder, &g.mouth}};
    // A part without a picture name keeps what it shows now, so a girl's record may fill in only
    // some of the parts.
    for (const auto& [part, picture] : skin)
        if (!picture->empty()) SetSprite(layers.ImageOf(part), *picture);
}

// The default look wears no lipstick. Its layer is hidden and not repainted, and
// LoadMakeUpFromPrefs shows it again when a stored choice exists.
void LookLoader::Lipstick() {
    SetActive(layers.Get(FigurePart::MouthOpenHappyLipStick), false);
}

void LookLoader::Eye(const Girl& g) {
    // One picture serves both eyes; an empty name leaves both outlines alone, but the shadow below
    // is still set.
    if (!g.eye.empty()) {
        SetSprite(layers.ImageOf(FigurePart::EyeOutlineLeft), g.eye);
        SetSprite(layers.ImageOf(FigurePart::EyeOutlineRight), g.eye);
    }
    if (room == LookRoom::Salon) return; // the salon's eye shadow has a default of its own
    // LoadDefaultGirl does not call EyeShadow in the other rooms, so the girl's shadow colour has
    // to be set here, before a stored one can replace it.
    for (FigurePart shadow : {FigurePart::EyeShadowLeft, FigurePart::EyeShadowRight}) {
        SetColor(layers.ImageOf(shadow), g.defaultEyeShadow);
        SetActive(layers.Get(shadow), true);
    }
}

void LookLoader::Blush(const Girl& g) {
    SetActive(layers.Get(FigurePart::Blush), true);
    SetColor(layers.ImageOf(FigurePart::Blush), g.defaultBlush);
}

void LookLoader::EyeBrows(const Girl& g) {
    // An empty name keeps the present brows on both sides, so the pair stays matched.
    if (g.defaultEyeBrow.empty()) return;
    SetSprite(layers.ImageOf(FigurePart::EyeBrowLeft), g.defaultEyeBrow);
    SetSprite(layers.ImageOf(FigurePart::EyeBrowRight), g.defaultEyeBrow);
}

void LookLoader::Hair(const Girl& g) {
    // Outside the salon an empty default leaves the layer without a picture, as authored there.
    if (room == LookRoom::Salon && g.defaultHair.empty()) return;
    SetSprite(layers.ImageOf(FigurePart::HairFront), g.defaultHair);
}

// A girl without a default dress gets the layer hidden, which takes off whatever was worn. In the
// dress-up room the change goes through the room's own operation; elsewhere the picture alone is
// set and the layer stays shown or hidden as it was. Socks, Bag and Shoes follow the same three
// ways.
void LookLoader::Dress(const Girl& g, bool effect) {
    if (g.defaultDress.empty()) {
        SetActive(layers.Get(FigurePart::Dress), false);
    } else if (room == LookRoom::DressUp) {
        changes->ChangeDress(g.defaultDress, effect);
    } else {
        SetSprite(layers.ImageOf(FigurePart::Dress), g.defaultDress);
    }
}

void LookLoader::Socks(const Girl& g, bool effect) {
    if (g.defaultSocks.empty()) {
        SetActive(layers.Get(FigurePart::Socks), false);
    } else if (room == LookRoom::DressUp) {
        changes->ChangeSocks(g.defaultSocks, effect);
    } else {
        SetSprite(layers.ImageOf(FigurePart::Socks), g.defaultSocks);
    }
}

void LookLoader::Bag(const Girl& g, bool effect) {
    if (g.defaultBag.empty()) {
        SetActive(layers.Get(FigurePart::Bag), false);
    } else if (room == LookRoom::DressUp) {
        changes->ChangeBag(g.defaultBag, effect);
    } else {
        SetSprite(layers.ImageOf(FigurePart::Bag), g.defaultBag);
    }
}

void LookLoader::Shoes(const Girl& g, bool effect) {
    // The left shoe's name decides for the pair: when it is empty both layers are hidden, and the
    // right name is not tested.
    if (g.defaultShoes.leftShoe.empty()) {
        SetActive(layers.Get(FigurePart::ShoeLeft), false);
        SetActive(layers.Get(FigurePart::ShoeRight), false);
    } else if (room == LookRoom::DressUp) {
        changes->ChangeShoes(g.defaultShoes, effect);
    } else {
        SetSprite(layers.ImageOf(FigurePart::ShoeLeft), g.defaultShoes.leftShoe);
        SetSprite(layers.ImageOf(FigurePart::ShoeRight), g.defaultShoes.rightShoe);
    }
}

void LookLoader::EyeLash(const Girl& g) {
    // The default lash is optional; a girl without one leaves all lash layers untouched.
    if (g.defaultEyeLash) ShowLashes(*g.defaultEyeLash);
}

void LookLoader::EyeShadow(const Girl& g) {
    for (FigurePart shadow : {FigurePart::EyeShadowLeft, FigurePart::EyeShadowRight}) {
        SetActive(layers.Get(shadow), true);
        SetColor(layers.ImageOf(shadow), g.defaultEyeShadow);
    }
}

// The lash type decides which pair of layers carries the picture. The other pair must be hidden as
// well, or a change from one type to the other could leave both visible.
void LookLoader::ShowLashes(const game::EyeLash& lash) {
    const LashLayers pairs = LashLayersFor(lash.type);
    for (FigurePart shown : {pairs.shownLeft, pairs.shownRight}) {
        SetActive(layers.Get(shown), true);
        SetSprite(layers.ImageOf(shown), lash.sprite);
    }
    SetActive(layers.Get(pairs.hiddenLeft), false);
    SetActive(layers.Get(pairs.hiddenRight), false);
}

// --- the clothes and make-up passes ---------------------------------------------------------

void LookLoader::LoadClothesFromPrefs() {
    // Stored clothes are painted straight onto the layers in every room, not through
    // IClothingChanges. The layer is shown first because the default pass hides it for a girl
    // without a default dress.
    if (const DressUpItem* dress = Stored(GirlsData::kDressKey, girls.dresses, "the dresses")) {
        SetActive(layers.Get(FigurePart::Dress), true);
        SetSprite(layers.ImageOf(FigurePart::Dress), dress->sprite);
    }
    // No call to show the layer is needed, since nothing in this class hides HairFront.
    if (const DressUpItem* hair = Stored(GirlsData::kHairKey, girls.hairs, "the wardrobe's hairs"))
        SetSprite(layers.ImageOf(FigurePart::HairFront), hair->sprite);
    // Both shoes come from one stored item, so the left and right always change together.
    if (const game::Shoes* shoes = Stored(GirlsData::kShoesKey, girls.shoes, "the shoes")) {
        SetActive(layers.Get(FigurePart::ShoeLeft), true);
        SetActive(layers.Get(FigurePart::ShoeRight), true);
        SetSprite(layers.ImageOf(FigurePart::ShoeLeft), shoes->leftShoe);
        SetSprite(layers.ImageOf(FigurePart::ShoeRight), shoes->rightShoe);
    }
    if (const DressUpItem* bag = Stored(GirlsData::kBagKey, girls.bags, "the bags")) {
        SetActive(layers.Get(FigurePart::Bag), true);
        SetSprite(layers.ImageOf(FigurePart::Bag), bag->sprite);
    }
    if (const DressUpItem* socks = Stored(GirlsData::kSocksKey, girls.socks, "the socks")) {
        SetActive(layers.Get(FigurePart::Socks), true);
        SetSprite(layers.ImageOf(FigurePart::Socks), socks->sprite);
    }
}

void LookLoader::LoadMakeUpFromPrefs() {
    // This position counts in the make-up catalogue's hair list, not the wardrobe's, so the two
    // lists must not be swapped.
    if (const DressUpItem* hair = Stored(MakeUpData::kHairKey, makeUp.hairs, "the make-up hairs"))
        SetSprite(layers.ImageOf(FigurePart::HairFront), hair->sprite);
    if (const MakeUpItem* blush = Stored(MakeUpData::kBlushKey, makeUp.blushes, "the blushes")) {
        SetActive(layers.Get(FigurePart::Blush), true);
        SetColor(layers.ImageOf(FigurePart::Blush), blush->color);
    }
    if (const MakeUpItem* shadow =
            Stored(MakeUpData::kEyeShadowKey, makeUp.eyeShadowColors, "the eye shadows")) {
        for (FigurePart side : {FigurePart::EyeShadowLeft, FigurePart::EyeShadowRight}) {
            SetActive(layers.Get(side), true);
            SetColor(layers.ImageOf(side), shadow->color);
        }
    }
    // Going through ShowLashes lets a stored lash of another type also hide the pair that the
    // default had shown.
    if (const game::EyeLash* lash = Stored(MakeUpData::kEyeLashKey, makeUp.eyeLashes, "the eyelashes"))
        ShowLashes(*lash);
    // Lipstick hides this layer in the default pass, so a picture without the call to show it
    // would stay unseen.
    if (const MakeUpItem* lipstick = Stored(MakeUpData::kLipstickKey, makeUp.lips, "the lipsticks")) {
        SetActive(layers.Get(FigurePart::MouthOpenHappyLipStick), true);
        SetSprite(layers.ImageOf(FigurePart::MouthOpenHappyLipStick), lipstick->sprite);
    }
}

// --- the jewelry pass ------------------------------------------------------------------------

void LookLoader::LoadJewelry() {
    Piece(JewelryType::Necklace, FigurePart::Necklace);
    if (room != LookRoom::Salon) Piece(JewelryType::Bracelet, FigurePart::Bracelet);
    Piece(JewelryType::Tiara, FigurePart::Tiara);
    // Earrings hang from two anchors and share one component, so they do not go through Piece.
    Earrings();
}

engine::Node* LookLoader::PlacePieceUnder(const std::string& pieceTemplate, engine::Node* anchor) {
    engine::Node* piece = engine::Prefabs::Instantiate(pieceTemplate, anchor);
    if (piece) FitToAnchor(piece, anchor);
    return piece;
}

engine::Node* LookLoader::PlacePiece(const JewelryPieceData& item, FigurePart anchorPart) {
    engine::Node* anchor = layers.Get(anchorPart);
    // A figure without the anchor gives nullptr before anything is instantiated.
    return anchor ? PlacePieceUnder(item.piece, anchor) : nullptr;
}

void LookLoader::Piece(JewelryType type, FigurePart anchor) {
    const std::vector<JewelryPieceData>* list = jewelry.Pieces(type);
    // A kind without a piece list gives no item, just like a missing or refused position, and the
    // anchor then stays empty.
    const JewelryPieceData* item =
        list ? Stored(JewelryData::ChosenPieceKey(type), *list, PiecesName(type)) : nullptr;
    if (!item) return;
    engine::Node* piece = PlacePiece(*item, anchor);
    if (!piece) return;
    // The piece is already on the figure here. Without the component it stays there, showing its
    // template's decoration.
    if (auto* component = piece->GetComponent<Jewelry>()) {
        Decorate(*component, type);
    } else {
        engine::Log::Warning("the " + std::string(RoomName()) + "'s look: the piece " + item->piece +
                             " has no Jewelry component; its decoration is left out");
    }
}

void LookLoader::Earrings() {
    const JewelryType type = JewelryType::Earrings;
    const JewelryPieceData* item =
        Stored(JewelryData::ChosenPieceKey(type), jewelry.earringPieces, PiecesName(type));
    if (!item) return;
    // Both sides are made from the same stored item, and either may be nullptr on its own.
    engine::Node* left = PlacePiece(*item, FigurePart::EarringLeft);
    engine::Node* right = PlacePiece(*item, FigurePart::EarringRight);
    // A worn earring shows one earring: the pair's second earring and the repair marks stay off.
    for (engine::Node* piece : {left, right}) {
        if (!piece) continue;
        SetActive(piece->Child(2), false);
        SetActive(piece->Child(1), false);
    }
    // Without a left earring nothing drives the right one: it shows its template's decoration.
    auto* earring = left ? left->GetComponent<JewelryEarring>() : nullptr;
    if (!earring) {
        if (left)
            engine::Log::Warning("the " + std::string(RoomName()) + "'s look: the earrings " + item->piece +
                                 " have no JewelryEarring component; their decoration is left out");
        return;
    }
    // The right earring is handed over before Decorate, so the component already knows it when
    // stones and colour are set. It may be nullptr.
    earring->secondEarring = right;
    Decorate(*earring, type);
}

// The main stone comes from the records in memory, the rest from stored positions. Each part is
// applied on its own, so a missing one keeps the template's look without stopping the others.
void LookLoader::Decorate(Jewelry& piece, JewelryType type) {
    if (const MainStoneStruct* stone = GlobalVariables::MainStoneDataOf(type); stone && stone->HasStone())
        piece.SetMainStones(*stone);
    if (const JewelryStoneData* side =
            Stored(JewelryData::SideStones1Key(type), jewelry.sideStones, "the side stones"))
        piece.SetSideStones1(side->sideStone);
    // Both rows of side stones pick from the same list but under separate keys, so they can
    // differ.
    if (const JewelryStoneData* side =
            Stored(JewelryData::SideStones2Key(type), jewelry.sideStones, "the side stones"))
        piece.SetSideStones2(side->sideStone);
    if (const JewelryBaseColorData* base =
            Stored(JewelryData::BaseColorKey(type), jewelry.baseColors, "the base colours"))
        piece.ChangeBaseColor(base->baseColor);
}

} // namespace game
