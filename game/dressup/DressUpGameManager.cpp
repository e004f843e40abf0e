/*
 * Runs the dressing room: opening a category fills one shared item list from the wardrobe
 * catalogue, and a tap on an entry either dresses the figure and stores the item's position or,
 * for a locked item, makes an offer to unlock it. Start has to run first, because it loads the
 * catalogues and finds the canvas, the figure's layers and the list that the rest works on. A
 * rewarded unlock arrives by category word and position, changes the room's private catalogue copy
 * and is saved by a separate call. Every way out goes through one routine that covers the screen
 * before it loads the next scene.
 */
#include "game/dressup/DressUpGameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneFile.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ads/ItemKey.h"
#include "game/catalogue/JewelryType.h"
#include "game/princess/Figure.h"
#include "game/shell/ItemList.h"
#include "game/shell/LockedItemOffer.h"
#include "game/shell/SceneLoading.h"
#include "game/shell/SceneTransition.h"
#include "game/shell/SoundManager.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace game {

namespace {

// Walked when the marks are switched and when a reward's word is looked up, so a category missing
// here could be neither marked nor unlocked by a reward.
constexpr DressUpGameManager::Category kCategories[] = {
    DressUpGameManager::Category::Dresses, DressUpGameManager::Category::Socks,
    DressUpGameManager::Category::Shoes, DressUpGameManager::Category::Bags};

template <class T> std::optional<T> Catalogue(const std::string& file) {
    // The reader logs every fault; a broken catalogue leaves the room empty, never half-read.
    return T::LoadFile(engine::Content::Root(), file);
}

// Null in gives null out, so callers can pass the result of a lookup without testing it first.
engine::Image* ImageOf(const engine::Node* node) {
    return node ? node->GetComponent<engine::Image>() : nullptr;
}

/// The category's list in the wardrobe, whatever its record type.
template <class Data, class Fn>
decltype(auto) WithList(Data& data, DressUpGameManager::Category category, Fn&& fn) {
    // The function is compiled for four different list types, so it must be generic and return the
    // same type for each; a const wardrobe hands it const lists. Bags leaves the switch and is
    // answered below it, which gives every path a return value.
    switch (category) {
    case DressUpGameManager::Category::Dresses:
        return fn(data.dresses);
    case DressUpGameManager::Category::Socks:
        return fn(data.socks);
    case DressUpGameManager::Category::Shoes:
        return fn(data.shoes);
    case DressUpGameManager::Category::Bags:
        break;
    }
    return fn(data.bags);
}

} // namespace

void DressUpGameManager::Reflect(engine::TypeBuilder<DressUpGameManager>& t) {
    // The first three names stand for file names: "data" sets dataFile, not the catalogue that
    // Start loads from it.
    t.Field("data", &DressUpGameManager::dataFile)
        .Field("makeUpData", &DressUpGameManager::makeUpDataFile)
        .Field("jewelryData", &DressUpGameManager::jewelryDataFile)
        .Field("hairLayer", &DressUpGameManager::hairLayer)
        .Field("earringLeft", &DressUpGameManager::earringLeft)
        .Field("earringRight", &DressUpGameManager::earringRight)
        .Field("bag", &DressUpGameManager::bag)
        .Field("bracelet", &DressUpGameManager::bracelet)
        .Field("tiara", &DressUpGameManager::tiara)
        .Field("dress", &DressUpGameManager::dress)
        .Field("shoeLeft", &DressUpGameManager::shoeLeft)
        .Field("shoeRight", &DressUpGameManager::shoeRight)
        .Field("necklace", &DressUpGameManager::necklace)
        .Field("socks", &DressUpGameManager::socks)
        .Field("lipstick", &DressUpGameManager::lipstick)
        .Field("eyeLeft", &DressUpGameManager::eyeLeft)
        .Field("eyeRight", &DressUpGameManager::eyeRight)
        .Field("eyeShadowLeft", &DressUpGameManager::eyeShadowLeft)
        .Field("eyeShadowRight", &DressUpGameManager::eyeShadowRight)
        .Field("blush", &DressUpGameManager::blush)
        .Field("eyeLashLeft", &DressUpGameManager::eyeLashLeft)
        .Field("eyeLashRight", &DressUpGameManager::eyeLashRight)
        .Field("eyeLashLeft2", &DressUpGameManager::eyeLashLeft2)
        .Field("eyeLashRight2", &DressUpGameManager::eyeLashRight2)
        .Field("eyeBrowRight", &DressUpGameManager::eyeBrowRight)
        .Field("eyeBrowLeft", &DressUpGameManager::eyeBrowLeft)
        .Field("checkButton", &DressUpGameManager::checkButton)
        .Field("dressItemScrollTemplate", &DressUpGameManager::dressItemScrollTemplate)
        .Field("bagItemScrollTemplate", &DressUpGameManager::bagItemScrollTemplate)
        .Field("shoesItemScrollTemplate", &DressUpGameManager::shoesItemScrollTemplate)
        .Field("socksItemScrollTemplate", &DressUpGameManager::socksItemScrollTemplate)
        .Field("itemsScroll", &DressUpGameManager::itemsScroll)
        .Field("canvas", &DressUpGameManager::canvas)
        .Method("OpenDressCategory", &DressUpGameManager::OpenDressCategory)
        .Method("OpenSocksCategory", &DressUpGameManager::OpenSocksCategory)
        .Method("OpenShoesCategory", &DressUpGameManager::OpenShoesCategory)
        .Method("OpenBagsCategory", &DressUpGameManager::OpenBagsCategory)
        .Method("CloseSelectScroll", &DressUpGameManager::CloseSelectScroll)
        .Method("ClearItemsScroll", &DressUpGameManager::ClearItemsScroll)
        .Method("ControllSelectParticles", &DressUpGameManager::ControllSelectParticles)
        .Method("PlayParticles", &DressUpGameManager::PlayParticles)
        .Method("ShowVideoNotReadyPopUp", &DressUpGameManager::ShowVideoNotReadyPopUp)
        .Method("BackToHome", &DressUpGameManager::BackToHome)
        .Method("BackToMap", &DressUpGameManager::BackToMap)
        .Method("LoadNextLevel", &DressUpGameManager::LoadNextLevel)
        .Method("LoadDefaultGirl", &DressUpGameManager::LoadDefaultGirl)
        .Method("LoadJewelry", &DressUpGameManager::LoadJewelry)
        .Method("LoadClothesFromPrefs", &DressUpGameManager::LoadClothesFromPrefs)
        .Method("LoadMakeUpFromPrefs", &DressUpGameManager::LoadMakeUpFromPrefs)
        .Method("DefaultLipstick", &DressUpGameManager::DefaultLipstick)
        .Method("DefaultEye", &DressUpGameManager::DefaultEye)
        .Method("DefaultBlush", &DressUpGameManager::DefaultBlush)
        .Method("DefaultEyeBrows", &DressUpGameManager::DefaultEyeBrows)
        .Method("DefaultHair", &DressUpGameManager::DefaultHair)
        .Method("DefaultDress", &DressUpGameManager::DefaultDress)
        .Method("DefaultSocks", &DressUpGameManager::DefaultSocks)
        .Method("DefaultShoes", &DressUpGameManager::DefaultShoes)
        .Method("DefaultBag", &DressUpGameManager::DefaultBag);
}

// --- scene start -----------------------------------------------------------------------------

void DressUpGameManager::Start() {
    // A private copy: what is loaded or unlocked here never reaches the authored catalogue.
    data = Catalogue<GirlsData>(dataFile).value_or(GirlsData{});
    // The stored state goes over the fresh copy before any list is built, because each entry takes
    // its locked state from these records when it is added.
    data.LoadDataFromPrefs();
    makeUpData = Catalogue<MakeUpData>(makeUpDataFile).value_or(MakeUpData{});
    jewelryData = Catalogue<JewelryData>(jewelryDataFile).value_or(JewelryData{});

    canvas = FindCanvas();
    engine::Node* root = canvas.Get();
    if (!root) {
        engine::Log::Error("DressUpGameManager: there is no 'Canvas' game object on the scene!");
        // The catalogues are loaded by now, but without a canvas no layer is resolved and no look
        // is put on the figure.
        return;
    }
    const FigureLookup figure(root, Figure::DressUp, "DressUpGameManager");
    ResolveDressedFigure(figure, *this, layers);
    if (!checkButton) checkButton = root->Find(kCheckButton);

    // Unlike the check button, which keeps a value set in the scene, the list's holder is looked
    // up by name every time.
    itemsScroll = root->Find(kItemsScroll);
    if (!itemsScroll)
        engine::Log::Error(std::string("DressUpGameManager: there is no '") + kItemsScroll +
                           "' game object on the scene!");

    // This comes last because the loader works on the layers and catalogues filled above.
    Loader().LoadLook();
}

void DressUpGameManager::Update() {
    // While an ad covers the room the game is in the background and the back key is the ad's:
    // leaving under a rewarded video would throw away the unlock the child is watching it for.
    if (engine::Input::GetKeyDown(engine::Key::Back) && !engine::Engine::Get().IsPaused()) BackToMap();
}

// Built anew for each call from this room's own layers and catalogues, so it starts from what they
// hold at that moment.
LookLoader DressUpGameManager::Loader() {
    return {LookRoom::DressUp, layers, data, makeUpData, jewelryData, this};
}

// --- the item list -------------------------------------------------------------------------

std::string_view DressUpGameManager::CategoryWord(Category category) {
    // These words are more than labels: they go into the item keys, form the names of the category
    // buttons and are compared with the word of a reward. Changing one means changing the scene's
    // button names and whatever passes in the words as well.
    switch (category) {
    case Category::Dresses:
        return "Dresses";
    case Category::Socks:
        return "Socks";
    case Category::Shoes:
        return "Shoes";
    case Category::Bags:
        break;
    }
    return "Bags";
}

std::string DressUpGameManager::ItemKeyPrefix(Category category) {
    // Shoes give "DressUp#Shoes#"; the item's position is joined to it by ItemKey::Make.
    return "DressUp#" + std::string(CategoryWord(category)) + "#";
}

// A tap writes the item's position under this key and a reset deletes it; both ask here, so they
// cannot drift apart.
std::string_view DressUpGameManager::StoreKey(Category category) {
    switch (category) {
    case Category::Dresses:
        return GirlsData::kDressKey;
    case Category::Socks:
        return GirlsData::kSocksKey;
    case Category::Shoes:
        return GirlsData::kShoesKey;
    case Category::Bags:
        break;
    }
    return GirlsData::kBagKey;
}

std::string DressUpGameManager::CategoryButton(Category category) {
    // Shoes give "ShoesCategory", the name of the object that holds that category's selection
    // mark.
    return std::string(CategoryWord(category)) + "Category";
}

const engine::PrefabRef& DressUpGameManager::TemplateOf(Category category) const {
    switch (category) {
    case Category::Dresses:
        return dressItemScrollTemplate;
    case Category::Socks:
        return socksItemScrollTemplate;
    case Category::Shoes:
        return shoesItemScrollTemplate;
    case Category::Bags:
        break;
    }
    return bagItemScrollTemplate;
}

// The menu is two levels above the entries: the list's holder lies in a viewport, and the viewport
// in the menu that carries the animator and the reset button. Another level in between would make
// both lookups miss.
engine::Node* DressUpGameManager::ScrollMenu() const {
    engine::Node* content = itemsScroll.Get();
    engine::Node* viewport = content ? content->Parent() : nullptr;
    return viewport ? viewport->Parent() : nullptr;
}

Animator* DressUpGameManager::ScrollMenuAnimator() const {
    engine::Node* menu = ScrollMenu();
    return menu ? menu->GetComponent<Animator>() : nullptr;
}

// Null means the scene has no holder for the entries. A missing list component is added on first
// need and found by the later calls, so the warning below is not repeated for each opening.
ItemList* DressUpGameManager::List() {
    engine::Node* content = itemsScroll.Get();
    if (!content) return nullptr;
    if (auto* list = content->GetComponent<ItemList>()) return list;
    // Without settings of its own the entries stack on the template's place; the list still works.
    engine::Log::Warning("DressUpGameManager: " + content->Path() +
                         " has no ItemList; its entries are not laid out");
    return content->AddComponent<ItemList>();
}

// The first pass switches every mark off and the second lights the one whose word equals the type.
// "Socks" lights only the socks button; an unknown or empty word leaves all of them off.
void DressUpGameManager::ControllSelectParticles(const std::string& type) {
    engine::Node* root = canvas.Get();
    engine::Node* holder = root ? root->Find(kCategorySelect) : nullptr;
    if (!holder) return;
    for (Category category : kCategories) {
        engine::Node* mark = holder->Find(CategoryButton(category) + "/" + kSelectedMark);
        if (mark) mark->SetActive(false);
    }
    for (Category category : kCategories) {
        if (CategoryWord(category) != type) continue;
        if (engine::Node* mark = holder->Find(CategoryButton(category) + "/" + kSelectedMark))
            mark->SetActive(true);
    }
}

void DressUpGameManager::ClearItemsScroll() {
    if (ItemList* list = List()) list->Clear();
    // With this false, UnlockRewardedItem does not touch the list, whose entries no longer belong
    // to the category last shown.
    shownCategoryValid = false;
}

// Rebuilds the shared list in a fixed order: the old entries go first, then the reset button is
// bound and the new entries are added, and the opening animation starts once the list is full.
void DressUpGameManager::OpenCategory(Category category) {
    ControllSelectParticles(std::string(CategoryWord(category)));
    ClearItemsScroll();
    ItemList* list = List();
    if (!list) return;
    engine::Node* menu = ScrollMenu();
    engine::Node* reset = menu ? menu->FindChild(kResetButton) : nullptr;
    // The callbacks below stay with the list after this call returns, so they hold a Ref and test
    // it each time instead of relying on a bare pointer to the manager.
    engine::Ref<DressUpGameManager> self = this;
    // One reset button serves all the categories, so each opening binds it again to the category
    // now shown. A menu without the button passes null.
    list->BindReset(reset ? reset->GetComponent<Button>() : nullptr, [self, category] {
        if (DressUpGameManager* m = self.Get()) m->ResetCategory(category);
    });

    const engine::PrefabRef& templateRef = TemplateOf(category);
    const engine::Node* entryTemplate = engine::Prefabs::Template(templateRef.path);
    // On failure the list stays empty, shownCategoryValid stays false and the opening animation is
    // not played.
    if (!entryTemplate) {
        engine::Log::Error("DressUpGameManager: the item template '" + templateRef.path +
                           "' cannot be loaded");
        return;
    }
    const std::size_t count = ItemCount(category);
    for (std::size_t i = 0; i < count; ++i) {
        ItemList::Icon icon;
        // A dress gets no icon here; its own image is filled after the entry is added, where its
        // aspect flag is set too.
        icon.preserveAspect = category != Category::Dresses;
        bool locked = false;
        switch (category) {
        case Category::Dresses:
            locked = !data.dresses[i].unlocked;
            break; // the dress hangs one level deeper, below the entry's first child
        case Category::Socks:
            icon.picture = data.socks[i].sprite;
            locked = !data.socks[i].unlocked;
            break;
        case Category::Shoes:
            // The left shoe stands for the pair in the list; ChangeShoes puts on both.
            icon.picture = data.shoes[i].leftShoe;
            locked = !data.shoes[i].unlocked;
            break;
        case Category::Bags:
            icon.picture = data.bags[i].sprite;
            locked = !data.bags[i].unlocked;
            break;
        }
        // Entries are added in catalogue order, one for each item, locked ones included, so the
        // entry's index is the item's position. The tap, the stored choice and HideLockMark all
        // count on this, and skipping or sorting items here would break them.
        engine::Node* entry = list->Add(*entryTemplate, icon, locked, [self, category, i] {
            if (DressUpGameManager* m = self.Get()) m->ItemTapped(category, i);
        });
        if (category != Category::Dresses) continue;
        engine::Node* holder = entry->Child(0);
        if (engine::Image* picture = ImageOf(holder ? holder->Child(0) : nullptr)) {
            picture->SetSprite(data.dresses[i].sprite);
            picture->preserveAspect = true;
        } else if (i == 0) {
            // All the entries come from one template, so the fault is logged for the first entry
            // only and not once per dress.
            engine::Log::Warning("DressUpGameManager: the dress template '" + templateRef.path +
                                 "' has no picture on the first child of its first child");
        }
    }
    // Recorded after the loop, so the pair describes a list that has been filled to the end.
    shownCategory = category;
    shownCategoryValid = true;

    if (Animator* animator = ScrollMenuAnimator()) {
        // Another category may be opened while the menu is already open, so the animator is reset
        // before the opening is played again.
        animator->Rebind();
        animator->Play(kOpenScrollMenu);
    }
}

// Only the animation runs. The entries and the shown category stay as they are, so a reward that
// arrives after the menu has closed still removes its lock mark.
void DressUpGameManager::CloseSelectScroll() {
    if (Animator* animator = ScrollMenuAnimator()) animator->Play(kCloseScrollMenu);
}

std::size_t DressUpGameManager::ItemCount(Category category) const {
    return WithList(data, category, [](const auto& list) { return list.size(); });
}

// Null for a position past the end, which serves the callers as their bounds check. Otherwise it
// points into the private copy, so writing through it unlocks the item there, and it must not be
// kept across a reload of the data.
bool* DressUpGameManager::UnlockedFlag(Category category, std::size_t position) {
    return WithList(data, category, [position](auto& list) -> bool* {
        return position < list.size() ? &list[position].unlocked : nullptr;
    });
}

void DressUpGameManager::ItemTapped(Category category, std::size_t position) {
    // The lock is read at the tap, not taken from the time the list was built, so an item unlocked
    // by a reward can be worn through the entry that was added while it was locked.
    const bool* unlocked = UnlockedFlag(category, position);
    if (!unlocked) return;
    auto* sound = engine::FindFirst<SoundManager>();
    if (!*unlocked) {
        if (sound) sound->Play_ButtonClick(); // every tap is heard
        engine::Ref<DressUpGameManager> self = this;
        // For the fourth pair of shoes the key is made from "DressUp#Shoes#" and 3, which are the
        // word and the zero-based position that UnlockRewardedItem works with.
        LockedItemOffer::Offer(canvas.Get(),
                               ItemKey::Make(ItemKeyPrefix(category), static_cast<int>(position)), [self] {
                                   if (DressUpGameManager* m = self.Get()) m->ShowVideoNotReadyPopUp("");
                               });
        // A locked item is neither put on nor stored, so the earlier choice stands.
        return;
    }
    if (sound) sound->PlaySound(kItemChosenSound);
    // The first item chosen brings the button up; while it is active, later taps leave it alone.
    if (engine::Node* check = checkButton.Get(); check && !check->ActiveSelf()) check->SetActive(true);
    Apply(category, position);
    // Stored with every tap, so the ways out to the map and to the next scene have no choice left
    // to save.
    engine::Prefs().SetInt(StoreKey(category), static_cast<int>(position));
}

// Indexes the lists without a check of its own, so the position must have been tested before, as
// ItemTapped does through UnlockedFlag.
void DressUpGameManager::Apply(Category category, std::size_t i) {
    switch (category) {
    case Category::Dresses:
        ChangeDress(data.dresses[i].sprite, true);
        break;
    case Category::Socks:
        ChangeSocks(data.socks[i].sprite, true);
        break;
    case Category::Shoes:
        ChangeShoes(data.shoes[i], true);
        break;
    case Category::Bags:
        ChangeBag(data.bags[i].sprite, true);
        break;
    }
}

// The message is not used, which is why the offer's callback can pass an empty string.
void DressUpGameManager::ShowVideoNotReadyPopUp(const std::string& /*message*/) {
    LockedItemOffer::ShowVideoNotReady(canvas.Get());
}

// --- reset ---------------------------------------------------------------------------------

void DressUpGameManager::ResetCategory(Category category) {
    switch (category) {
    case Category::Dresses:
        DefaultDress(true);
        break;
    case Category::Socks:
        DefaultSocks(true);
        break;
    case Category::Shoes:
        DefaultShoes(true);
        break;
    case Category::Bags:
        DefaultBag(true);
        break;
    }
    // The stored position has to go as well, or the look loaded at the next scene start would
    // bring the item back.
    engine::Prefs().DeleteKey(StoreKey(category));
}

// --- what an item does ---------------------------------------------------------------------

bool DressUpGameManager::PutOn(engine::Node* layer, const std::string& sprite) {
    // False means there is no layer at all, and the callers then skip particles and sound. A layer
    // without an image still counts as put on.
    if (!layer) return false;
    layer->SetActive(true);
    if (engine::Image* image = ImageOf(layer)) image->SetSprite(sprite);
    return true;
}

// Kept apart from PlayParticles so that a pair of shoes, which plays its particles twice, is heard
// once.
void DressUpGameManager::ClothesChanged() {
    if (auto* sound = engine::FindFirst<SoundManager>()) sound->PlaySound(kClothesChangedSound);
}

void DressUpGameManager::ChangeDress(const std::string& sprite, bool effect) {
    // PutOn must stay on the left of the condition: with the effect switched off, the other order
    // would return before the sprite is set. The same holds for the socks and the bag.
    if (!PutOn(dress.Get(), sprite) || !effect) return;
    PlayParticles(dress.Get());
    ClothesChanged();
}

void DressUpGameManager::ChangeSocks(const std::string& sprite, bool effect) {
    if (!PutOn(socks.Get(), sprite) || !effect) return;
    PlayParticles(socks.Get());
    ClothesChanged();
}

void DressUpGameManager::ChangeBag(const std::string& sprite, bool effect) {
    if (!PutOn(bag.Get(), sprite) || !effect) return;
    PlayParticles(bag.Get());
    ClothesChanged();
}

void DressUpGameManager::ChangeShoes(const Shoes& shoes, bool effect) {
    // Each shoe is put on in a statement of its own; joined in one || expression, the right shoe
    // would be skipped whenever the left one succeeded. One shoe found is enough for the effect.
    const bool left = PutOn(shoeLeft.Get(), shoes.leftShoe);
    const bool right = PutOn(shoeRight.Get(), shoes.rightShoe);
    if (!effect || !(left || right)) return;
    PlayParticles(shoeLeft.Get());
    PlayParticles(shoeRight.Get());
    ClothesChanged();
}

void DressUpGameManager::PlayParticles(engine::Node* layer) {
    // Null is a normal argument, since ChangeShoes passes both layers even when only one of them
    // exists.
    if (!layer) return;
    if (auto* animator = layer->GetComponent<Animator>()) animator->SetTrigger(kChangeTrigger);
    engine::Node* particle = layer->FindChild(kChangeParticle);
    if (!particle) return;
    particle->SetActive(true);
    if (auto* effect = particle->GetComponent<ParticleEffect>()) {
        // Stopped and cleared before it plays, so a quick second change starts a fresh burst
        // instead of running into the one before.
        effect->Stop(true);
        effect->Clear(true);
        effect->Play(true);
    }
}

// --- navigation ----------------------------------------------------------------------------

void DressUpGameManager::BackToHome() {
    // Going home drops the choices of clothes, jewelry pieces and hair, nine keys in all; the
    // other two ways out delete none of them. The unlocks are not in the list, so this does not
    // take back what the child has earned.
    engine::PreferenceStore& prefs = engine::Prefs();
    const std::string_view keys[] = {GirlsData::kDressKey,
                                     JewelryData::ChosenPieceKey(JewelryType::Necklace),
                                     JewelryData::ChosenPieceKey(JewelryType::Bracelet),
                                     MakeUpData::kHairKey,
                                     GirlsData::kShoesKey,
                                     GirlsData::kBagKey,
                                     JewelryData::ChosenPieceKey(JewelryType::Tiara),
                                     JewelryData::ChosenPieceKey(JewelryType::Earrings),
                                     GirlsData::kSocksKey};
    for (std::string_view key : keys)
        prefs.DeleteKey(key);
    Go(kHomeScene);
}

void DressUpGameManager::BackToMap() {
    Go(kMapScene);
}

void DressUpGameManager::LoadNextLevel() {
    Go(kNextScene);
}

void DressUpGameManager::Go(const char* scene) {
    StartRoutine(Transition(scene));
}

// The name is taken by value because the routine goes on after its caller has returned: a
// parameter held by value lives in the routine's own frame, while a reference to the temporary
// string made in Go would dangle after the first wait.
engine::Routine DressUpGameManager::Transition(std::string scene) {
    co_await engine::Seconds(kCoverDelay);
    // Kept as a Ref because it is used again after the waits below, when the canvas may be gone.
    engine::Ref<engine::Node> root = FindCanvas();
    // A canvas without a cover does not stop the change of scene; the load follows after the same
    // wait.
    if (engine::Node* cover = root ? root->FindChild(kTransition) : nullptr) {
        // An earlier cover that was lifted again lets taps through; this one must not.
        if (auto* group = cover->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = true;
        cover->SetActive(true);
        if (auto* animator = cover->GetComponent<Animator>()) animator->Play(kTransition);
    }
    co_await engine::Seconds(kLoadDelay);
    LoadSceneLogged(scene);
    // A scene that loads ends this routine with the room. Still here a frame later, the load was
    // refused (logged): the child stays in the room, and the cover gets out of her way.
    co_await engine::NextFrame();
    SceneTransition::Uncover(root.Get());
}

// --- the rewarded unlock -------------------------------------------------------------------

IRewardedUnlock::Outcome DressUpGameManager::UnlockRewardedItem(std::string_view word, int position) {
    // The words must match exactly: "Shoes" finds its category, while "shoes" ends as
    // UnknownCategory and changes nothing.
    const auto* category = std::find_if(std::begin(kCategories), std::end(kCategories),
                                        [word](Category c) { return CategoryWord(c) == word; });
    if (category == std::end(kCategories)) return Outcome::UnknownCategory;
    // A negative position is turned away before the cast to an unsigned type, and one past the end
    // comes back as null, so both report OutsideList. With 12 dresses, 0 to 11 are accepted and 12
    // is not.
    bool* unlocked = position < 0 ? nullptr : UnlockedFlag(*category, static_cast<std::size_t>(position));
    if (!unlocked) return Outcome::OutsideList;
    *unlocked = true;
    // The list may show another category by now; its entry at that position is another item.
    if (shownCategoryValid && shownCategory == *category)
        if (ItemList* list = List()) list->HideLockMark(static_cast<std::size_t>(position));
    // An item that was unlocked already gives the same outcome. The item is not put on here; that
    // takes another tap on its entry.
    return Outcome::Unlocked;
}

// Until this is called, an unlock exists only in this room's copy and is lost with the room. Being
// separate, it can follow several unlocks with a single save.
void DressUpGameManager::SaveRewardedUnlocks() {
    data.SaveUnlockedDataToPrefs();
}

} // namespace game

TIARA_REGISTER(game::DressUpGameManager)
