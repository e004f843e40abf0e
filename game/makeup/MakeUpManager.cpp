/*
 * Runs a salon where the player picks hair, blush, eye shadow, lashes and lipstick for the
 * princess. The scene start reads the catalogues and stored values, collects the figure's layers
 * and has the look loader dress her. Opening a category fills one shared item list; a tap comes
 * back as a category and a catalogue position, which either puts the item on her and stores that
 * position or offers a video for a locked one. An earned reward sets the unlocked flag in the
 * in-memory catalogue, and a separate call saves it. Hair, blush and eye shadow change over
 * several frames in routines, so a reset stops those routines before it puts the defaults back.
 */
#include "game/makeup/MakeUpManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneFile.h"
#include "engine/store/PreferenceStore.h"
#include "game/ads/ItemKey.h"
#include "game/princess/Figure.h"
#include "game/shell/ItemList.h"
#include "game/shell/LockedItemOffer.h"
#include "game/shell/SceneLoading.h"
#include "game/shell/SoundManager.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace game {

namespace {

/// The category's list in a make-up catalogue, whatever its record type.
template <class Data, class Fn>
decltype(auto) WithList(Data& data, MakeUpManager::Category category, Fn&& fn) {
    // The compiler picks one return type for the whole template, so `fn` has to give the same type
    // for each of the five lists, such as a size or a `bool*`. Lipstick leaves the switch and is
    // served by the last return, which also gives each path a value.
    switch (category) {
    case MakeUpManager::Category::Hair:
        return fn(data.hairs);
    case MakeUpManager::Category::Blush:
        return fn(data.blushes);
    case MakeUpManager::Category::EyeShadow:
        return fn(data.eyeShadowColors);
    case MakeUpManager::Category::EyeLash:
        return fn(data.eyeLashes);
    case MakeUpManager::Category::Lipstick:
        break;
    }
    return fn(data.lips);
}

// UnlockRewardedItem searches this table to turn a key word back into a category. A category left
// out of it would be answered with UnknownCategory even if its items can be listed and tapped.
constexpr MakeUpManager::Category kCategories[] = {
    MakeUpManager::Category::Hair, MakeUpManager::Category::Blush, MakeUpManager::Category::EyeShadow,
    MakeUpManager::Category::EyeLash, MakeUpManager::Category::Lipstick};

template <class T> std::optional<T> Catalogue(const std::string& file) {
    // The reader logs every fault; a broken catalogue leaves the salon empty, never half-read.
    return T::LoadFile(engine::Content::Root(), file);
}

// Used for the swatches in the item list. A catalogue colour's alpha is the strength of the
// make-up on the face, so a colour with alpha 0.3 would also give a faint swatch; here only the
// alpha becomes 1 and the shade stays.
Color Opaque(Color c) {
    c.a = 1;
    return c;
}

} // namespace

// The strings are the names by which a scene refers to fields and methods, so they have to stay
// the same when a C++ member is renamed. They can differ from the members: "data" sets `dataFile`,
// not `data`.
void MakeUpManager::Reflect(engine::TypeBuilder<MakeUpManager>& t) {
    t.Field("data", &MakeUpManager::dataFile)
        .Field("jewelryData", &MakeUpManager::jewelryDataFile)
        .Field("girlsData", &MakeUpManager::girlsDataFile)
        .Field("hair", &MakeUpManager::hair)
        .Field("leftEyeShadow", &MakeUpManager::leftEyeShadow)
        .Field("rightEyeShadow", &MakeUpManager::rightEyeShadow)
        .Field("leftEyeLash", &MakeUpManager::leftEyeLash)
        .Field("rightEyeLash", &MakeUpManager::rightEyeLash)
        .Field("leftEyeLash2", &MakeUpManager::leftEyeLash2)
        .Field("rightEyeLash2", &MakeUpManager::rightEyeLash2)
        .Field("blush", &MakeUpManager::blush)
        .Field("lipstick", &MakeUpManager::lipstick)
        .Field("eyeLeft", &MakeUpManager::eyeLeft)
        .Field("eyeRight", &MakeUpManager::eyeRight)
        .Field("eyeBrowLeft", &MakeUpManager::eyeBrowLeft)
        .Field("eyeBrowRight", &MakeUpManager::eyeBrowRight)
        .Field("earringLeft", &MakeUpManager::earringLeft)
        .Field("earringRight", &MakeUpManager::earringRight)
        .Field("tiara", &MakeUpManager::tiara)
        .Field("necklace", &MakeUpManager::necklace)
        .Field("hairsItem", &MakeUpManager::hairsItem)
        .Field("lipstickItem", &MakeUpManager::lipstickItem)
        .Field("eyeShadowAndBlushItem", &MakeUpManager::eyeShadowAndBlushItem)
        .Field("mascaraItem", &MakeUpManager::mascaraItem)
        .Field("itemsScroll", &MakeUpManager::itemsScroll)
        .Field("canvas", &MakeUpManager::canvas)
        .Field("hairMorph", &MakeUpManager::hairMorph)
        .Field("checkButton", &MakeUpManager::checkButton)
        .Field("choiceSparkles", &MakeUpManager::choiceSparkles)
        .Method("OpenHairCategory", &MakeUpManager::OpenHairCategory)
        .Method("OpenBlushCategory", &MakeUpManager::OpenBlushCategory)
        .Method("OpenEyeShadowsCategory", &MakeUpManager::OpenEyeShadowsCategory)
        .Method("OpenEyeLashesCategory", &MakeUpManager::OpenEyeLashesCategory)
        .Method("OpenLipstickCategory", &MakeUpManager::OpenLipstickCategory)
        .Method("ClearItemScroll", &MakeUpManager::ClearItemScroll)
        .Method("CloseSelectScroll", &MakeUpManager::CloseSelectScroll)
        .Method("ChangeHair", &MakeUpManager::ChangeHair)
        .Method("ChangeLipstick", &MakeUpManager::ChangeLipstick)
        .Method("ShowVideoNotReadyPopUp", &MakeUpManager::ShowVideoNotReadyPopUp)
        .Method("DefaultHair", &MakeUpManager::DefaultHair)
        .Method("DefaultBlush", &MakeUpManager::DefaultBlush)
        .Method("DefaultEyeShadow", &MakeUpManager::DefaultEyeShadow)
        .Method("DefaultEyeLash", &MakeUpManager::DefaultEyeLash)
        .Method("DefaultLipstick", &MakeUpManager::DefaultLipstick);
}

// --- scene start -----------------------------------------------------------------------------

void MakeUpManager::Start() {
    // Private copies: what is loaded or unlocked here never reaches the authored catalogues.
    data = Catalogue<MakeUpData>(dataFile).value_or(MakeUpData{});
    jewelryData = Catalogue<JewelryData>(jewelryDataFile).value_or(JewelryData{});
    girlsData = Catalogue<GirlsData>(girlsDataFile).value_or(GirlsData{});
    // The stored values are read only after the files, because the assignments above replace the
    // whole objects and would wipe out anything read earlier.
    girlsData.LoadDataFromPrefs();
    data.LoadDataFromPrefs();

    if (!canvas) canvas = FindCanvas();
    engine::Node* root = canvas.Get();
    if (!root) {
        engine::Log::Error("MakeUpManager: there is no 'Canvas' game object on the scene!");
        // Without a canvas no layer can be found, so the start ends here, with the catalogues read
        // but no look loaded.
        return;
    }
    const FigureLookup figure(root, Figure::Salon, "MakeUpManager");
    figure.Resolve(hair, FigurePart::HairFront);
    figure.Resolve(leftEyeShadow, FigurePart::EyeShadowLeft);
    figure.Resolve(rightEyeShadow, FigurePart::EyeShadowRight);
    figure.Resolve(leftEyeLash, FigurePart::EyeLashLeft);
    figure.Resolve(rightEyeLash, FigurePart::EyeLashRight);
    figure.Resolve(eyeLeft, FigurePart::EyeOutlineLeft);
    figure.Resolve(eyeRight, FigurePart::EyeOutlineRight);
    figure.Resolve(leftEyeLash2, FigurePart::EyeLash2Left);
    figure.Resolve(rightEyeLash2, FigurePart::EyeLash2Right);
    figure.Resolve(blush, FigurePart::Blush);
    figure.Resolve(lipstick, FigurePart::MouthOpenHappyLipStick);
    figure.Resolve(hairMorph, FigurePart::HairFrontMorph);
    figure.Resolve(earringLeft, FigurePart::EarringLeft);
    figure.Resolve(earringRight, FigurePart::EarringRight);
    figure.Resolve(tiara, FigurePart::Tiara);
    figure.Resolve(necklace, FigurePart::Necklace);
    figure.Resolve(eyeBrowLeft, FigurePart::EyeBrowLeft);
    figure.Resolve(eyeBrowRight, FigurePart::EyeBrowRight);
    if (!checkButton) checkButton = root->Find(kCheckButton);

    // This table comes after the Resolve calls because the loop below reads each field's node at
    // that moment; a field still empty then would be entered as null. The look loader and
    // ChangeEyeLash work through `layers`, while the other changes use the fields themselves, so
    // both have to name the same nodes.
    const std::pair<FigurePart, const engine::Ref<engine::Node>*> fields[] = {
        {FigurePart::HairFront, &hair},
        {FigurePart::HairFrontMorph, &hairMorph},
        {FigurePart::EyeShadowLeft, &leftEyeShadow},
        {FigurePart::EyeShadowRight, &rightEyeShadow},
        {FigurePart::EyeLashLeft, &leftEyeLash},
        {FigurePart::EyeLashRight, &rightEyeLash},
        {FigurePart::EyeLash2Left, &leftEyeLash2},
        {FigurePart::EyeLash2Right, &rightEyeLash2},
        {FigurePart::EyeOutlineLeft, &eyeLeft},
        {FigurePart::EyeOutlineRight, &eyeRight},
        {FigurePart::EyeBrowLeft, &eyeBrowLeft},
        {FigurePart::EyeBrowRight, &eyeBrowRight},
        {FigurePart::Blush, &blush},
        {FigurePart::MouthOpenHappyLipStick, &lipstick},
        {FigurePart::Necklace, &necklace},
        {FigurePart::Tiara, &tiara},
        {FigurePart::EarringLeft, &earringLeft},
        {FigurePart::EarringRight, &earringRight},
    };
    for (const auto& [part, field] : fields)
        layers.Set(part, field->Get());
    figure.AddSkin(layers);

    if (!itemsScroll) itemsScroll = root->Find(kItemsScroll);
    // A missing list does not end the start: the princess still gets her look. List() then gives
    // null and OpenCategory returns without filling anything.
    if (!itemsScroll)
        engine::Log::Error(std::string("MakeUpManager: there is no '") + kItemsScroll +
                           "' game object on the scene!");

    Loader().LoadLook();
}

// A loader is made anew for each call from the members as they are then. Start has to fill the
// catalogues and `layers` before the first use.
LookLoader MakeUpManager::Loader() {
    return {LookRoom::Salon, layers, girlsData, data, jewelryData};
}

// Takes null so that callers can pass the result of a Ref's Get() straight in and test only the
// image.
engine::Image* MakeUpManager::ImageOf(const engine::Node* node) {
    return node ? node->GetComponent<engine::Image>() : nullptr;
}

// --- the item list -------------------------------------------------------------------------

engine::Node* MakeUpManager::ScrollMenu() const {
    // The menu is two levels above the content node: in the path kItemsScroll, "Content" lies in
    // "Viewport", which lies in "ItemSelectScroll". The animator and the reset button are looked
    // up on that outer node, so another level in between would hide both.
    engine::Node* content = itemsScroll.Get();
    engine::Node* viewport = content ? content->Parent() : nullptr;
    return viewport ? viewport->Parent() : nullptr;
}

Animator* MakeUpManager::ScrollMenuAnimator() const {
    engine::Node* menu = ScrollMenu();
    return menu ? menu->GetComponent<Animator>() : nullptr;
}

ItemList* MakeUpManager::List() {
    engine::Node* content = itemsScroll.Get();
    if (!content) return nullptr;
    if (auto* list = content->GetComponent<ItemList>()) return list;
    // Without settings of its own the entries stack on the template's place; the list still works.
    engine::Log::Warning("MakeUpManager: " + content->Path() +
                         " has no ItemList; its entries are not laid out");
    return content->AddComponent<ItemList>();
}

// The shown category becomes invalid together with the entries, so that a reward arriving now does
// not look for a lock mark in an empty list.
void MakeUpManager::ClearItemScroll() {
    if (ItemList* list = List()) list->Clear();
    shownCategoryValid = false;
}

// The old entries go first, which also marks the shown category as invalid. It becomes valid again
// only after the new entries are in, so a template that cannot be loaded leaves an empty list that
// claims no category.
void MakeUpManager::OpenCategory(Category category) {
    ClearItemScroll();
    ItemList* list = List();
    if (!list) return;
    engine::Node* menu = ScrollMenu();
    engine::Node* reset = menu ? menu->FindChild(kResetButton) : nullptr;
    // The callbacks below are kept by the list and may run much later, so they hold a Ref and ask
    // it for the manager at each call instead of keeping a raw `this`.
    engine::Ref<MakeUpManager> self = this;
    list->BindReset(reset ? reset->GetComponent<Button>() : nullptr, [self, category] {
        if (MakeUpManager* m = self.Get()) m->ResetCategory(category);
    });

    // Indexed by the enum's value, so the order has to follow Category: EyeLash is 3 and takes
    // `mascaraItem`. Blush and EyeShadow, 1 and 2, share one template. A new or moved category
    // needs the same change here.
    const engine::PrefabRef* templates[] = {&hairsItem, &eyeShadowAndBlushItem, &eyeShadowAndBlushItem,
                                            &mascaraItem, &lipstickItem};
    const engine::PrefabRef& templateRef = *templates[static_cast<std::size_t>(category)];
    const engine::Node* entryTemplate = engine::Prefabs::Template(templateRef.path);
    if (!entryTemplate) {
        engine::Log::Error("MakeUpManager: the item template '" + templateRef.path + "' cannot be loaded");
        return;
    }
    const std::size_t count = ItemCount(category);
    // The loop index is the item's identity from here on. The callback captures it by value, and
    // the same number serves for the unlocked flag, the item key and the stored choice: the third
    // hair is 2 in all of them. Reordering a catalogue would therefore make stored positions mean
    // other items.
    for (std::size_t i = 0; i < count; ++i) {
        ItemList::Icon icon;
        bool locked = false;
        // Blush and eye shadow have only a colour, so they tint the template's own picture; the
        // other three put a picture of their own into it. Lipstick uses its separate list picture,
        // not the sprite that goes onto the mouth.
        switch (category) {
        case Category::Hair:
            icon.picture = data.hairs[i].sprite;
            icon.preserveAspect = true;
            locked = !data.hairs[i].unlocked;
            break;
        case Category::Blush:
            icon.tint = Opaque(data.blushes[i].color);
            icon.preserveAspect = true;
            locked = !data.blushes[i].unlocked;
            break;
        case Category::EyeShadow:
            icon.tint = Opaque(data.eyeShadowColors[i].color);
            locked = !data.eyeShadowColors[i].unlocked;
            break;
        case Category::EyeLash:
            icon.picture = data.eyeLashes[i].sprite;
            locked = !data.eyeLashes[i].unlocked;
            break;
        case Category::Lipstick:
            icon.picture = data.lips[i].itemScrollSprite;
            locked = !data.lips[i].unlocked;
            break;
        }
        list->Add(*entryTemplate, icon, locked, [self, category, i] {
            if (MakeUpManager* m = self.Get()) m->ItemTapped(category, i);
        });
    }
    shownCategory = category;
    shownCategoryValid = true;

    if (Animator* animator = ScrollMenuAnimator()) {
        animator->Rebind();
        animator->Play(kOpenScrollMenu);
    }
}

// Only the closing animation is played. The entries and the shown category stay until the next
// clear, so a reward that arrives after closing can still take the lock mark off its entry.
void MakeUpManager::CloseSelectScroll() {
    if (Animator* animator = ScrollMenuAnimator()) animator->Play(kCloseScrollMenu);
}

std::size_t MakeUpManager::ItemCount(Category category) const {
    return WithList(data, category, [](const auto& list) { return list.size(); });
}

// The pointer leads straight into `data`, so writing through it unlocks the item for the next tap.
// It is meant for use at once, not for keeping, since reloading the catalogue would leave it
// pointing at old storage.
bool* MakeUpManager::UnlockedFlag(Category category, std::size_t position) {
    return WithList(data, category, [position](auto& list) -> bool* {
        return position < list.size() ? &list[position].unlocked : nullptr;
    });
}

void MakeUpManager::ItemTapped(Category category, std::size_t position) {
    // This lookup is also the range check: null means there is no such item, and without the
    // return below Apply would index past the end of the list.
    const bool* unlocked = UnlockedFlag(category, position);
    if (!unlocked) return;
    auto* sound = engine::FindFirst<SoundManager>();
    // Every choice but the hair's chimes; the hair and a locked item click, so every tap is heard.
    if (sound && (!*unlocked || category == Category::Hair)) sound->Play_ButtonClick();
    if (!*unlocked) {
        // A locked item is neither put on nor stored. The key names the category and position, so
        // the reward can find the same item again through UnlockRewardedItem. The callback covers
        // the case where no video is ready.
        engine::Ref<MakeUpManager> self = this;
        LockedItemOffer::Offer(canvas.Get(),
                               ItemKey::Make(ItemKeyPrefix(category), static_cast<int>(position)), [self] {
                                   if (MakeUpManager* m = self.Get()) m->ShowVideoNotReadyPopUp("");
                               });
        return;
    }
    // Hair has already made its click above, so it is left out here; otherwise one tap would play
    // two sounds.
    if (sound && category != Category::Hair) sound->PlaySound(kItemChosenSound);
    Apply(category, position);
    if (ParticleEffect* sparkles = choiceSparkles.Get()) sparkles->Play();
    if (engine::Node* check = checkButton.Get()) check->SetActive(true);
    // The position is stored, not the sprite or colour. ResetCategory deletes the same key.
    engine::Prefs().SetInt(StoreKey(category), static_cast<int>(position));
}

// Indexes without a check, so `i` has to lie inside the category's list; ItemTapped makes sure of
// that through UnlockedFlag.
void MakeUpManager::Apply(Category category, std::size_t i) {
    switch (category) {
    case Category::Hair:
        ChangeHair(data.hairs[i].sprite);
        break;
    case Category::Blush:
        ChangeBlush(data.blushes[i].color);
        break;
    case Category::EyeShadow:
        ChangeEyeShadow(data.eyeShadowColors[i].color);
        break;
    case Category::EyeLash:
        ChangeEyeLash(data.eyeLashes[i].sprite, data.eyeLashes[i].type);
        break;
    case Category::Lipstick:
        ChangeLipstick(data.lips[i].sprite);
        break;
    }
}

void MakeUpManager::ShowVideoNotReadyPopUp(const std::string& /*message*/) {
    LockedItemOffer::ShowVideoNotReady(canvas.Get());
}

// --- reset ---------------------------------------------------------------------------------

void MakeUpManager::ResetCategory(Category category) {
    switch (category) {
    case Category::Hair:
        DefaultHair();
        break;
    case Category::Blush:
        DefaultBlush();
        break;
    case Category::EyeShadow:
        DefaultEyeShadow();
        break;
    case Category::EyeLash:
        DefaultEyeLash();
        break;
    case Category::Lipstick:
        DefaultLipstick();
        break;
    }
    // The key goes as well as the look; otherwise the choice just taken off would still be stored
    // as the player's.
    engine::Prefs().DeleteKey(StoreKey(category));
}

void MakeUpManager::DefaultHair() {
    // A cross-fade still running would leave the default half transparent.
    StopRoutine(morphRoutine);
    if (engine::Image* overlay = ImageOf(hairMorph.Get())) overlay->color = {1, 1, 1, 0};
    // The front hair may have been stopped partway up, for example at alpha 0.3, so it is made
    // fully opaque again before the loader sets the default.
    if (engine::Image* front = ImageOf(hair.Get())) front->color = Color::White();
    Loader().DefaultHair();
}

// The fades stop before the loader acts. In the other order, the next step of a running fade would
// write its colour over the default.
void MakeUpManager::DefaultBlush() {
    StopFades(blushFades);
    Loader().DefaultBlush();
}

void MakeUpManager::DefaultEyeShadow() {
    StopFades(eyeShadowFades);
    Loader().DefaultEyeShadow();
}

// The list can still hold handles of finished fades, because FadeColor drops those only when the
// next fade starts. Clearing it leaves nothing for a later reset to stop again.
void MakeUpManager::StopFades(std::vector<engine::RoutineHandle>& fades) {
    for (const engine::RoutineHandle& fade : fades)
        StopRoutine(fade);
    fades.clear();
}

// --- what an item does ---------------------------------------------------------------------

void MakeUpManager::ChangeHair(const std::string& sprite) {
    // Two cross-fades at once would write the same two images in turn and make them flicker, so
    // the old one stops before the new one starts.
    StopRoutine(morphRoutine);
    morphRoutine = StartRoutine(Morphing(sprite, ImageOf(hairMorph.Get()), ImageOf(hair.Get())));
}

// The sprite name is taken by value because the routine goes on after ChangeHair has returned,
// when a reference to the caller's string could be gone. The images are fetched from their Refs
// again after each wait, since a node may disappear in between.
engine::Routine MakeUpManager::Morphing(std::string sprite, engine::Ref<engine::Image> image0,
                                        engine::Ref<engine::Image> image1) {
    float a = 0;
    // The overlay has to copy the front's picture before the front gets the new one, or both would
    // show the new hair and nothing would fade. If a tap interrupts a running fade, the front
    // already holds the previous choice, so the overlay takes that one over at full strength.
    if (engine::Image* overlay = image0.Get()) {
        if (engine::Image* front = image1.Get()) overlay->sprite = front->sprite;
        overlay->color = Color::White();
    }
    if (engine::Image* front = image1.Get()) front->SetSprite(sprite);
    // The new hair rises at once, in the frame of the tap, while the old one fades to half ...
    while (a < 1) {
        a += 0.05f;
        if (engine::Image* front = image1.Get()) front->color = {1, 1, 1, a};
        // The overlay loses half as much as the front gains: at a = 0.5 the front is at 0.5 and
        // the overlay at 0.75. When the front is fully there, the overlay is at about 0.5, which
        // is where the second loop takes over. With steps of 0.05 every 0.02 s this takes about
        // 0.4 s.
        if (engine::Image* overlay = image0.Get()) overlay->color = {1, 1, 1, 1 - 0.5f * a};
        co_await engine::Seconds(0.02f);
    }
    // ... and then goes.
    a = 0.5f;
    do {
        // Goes down from 0.5 through 0.44, 0.38 and so on to 0.02 and then -0.04, nine steps in
        // all. The last one falls below zero, which is why the alpha is set to exactly 0 after the
        // loop.
        a -= 0.06f;
        if (engine::Image* overlay = image0.Get()) overlay->color = {1, 1, 1, a};
        co_await engine::Seconds(0.02f);
    } while (a > 0);
    if (engine::Image* overlay = image0.Get()) overlay->color = {1, 1, 1, 0};
}

engine::Routine MakeUpManager::LerpImageColor(Color start, Color final, engine::Ref<engine::Image> image) {
    float a = 0;
    do {
        a += 0.05f;
        engine::Image* target = image.Get();
        // The image may go away during a wait; the fade then just ends.
        if (!target) co_return;
        // Adding 0.05 repeatedly does not land exactly on 1 and may pass it. The clamp turns the
        // last step into exactly 1, so the image ends on `final` and not slightly beyond it.
        target->color = engine::Lerp(start, final, std::clamp(a, 0.0f, 1.0f));
        co_await engine::Seconds(0.02f);
    } while (a < 1);
}

void MakeUpManager::FadeColor(engine::Node* layer, Color color, std::vector<engine::RoutineHandle>& fades) {
    engine::Image* image = ImageOf(layer);
    if (!image) return;
    // Finished fades are dropped, so the list holds only those still on their way.
    std::erase_if(fades, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    // The fade starts from the colour the image has now, even in the middle of another fade, so a
    // quick second tap causes no jump. Each fade takes the same number of steps, so the one
    // started later also writes last.
    fades.push_back(StartRoutine(LerpImageColor(image->color, color, image)));
}

void MakeUpManager::ChangeBlush(Color color) {
    FadeColor(blush.Get(), color, blushFades);
}

void MakeUpManager::ChangeEyeShadow(Color color) {
    // Both shadows are switched on before the fades start, because a fade changes only the colour
    // and would not be seen on an inactive layer.
    for (engine::Node* shadow : {leftEyeShadow.Get(), rightEyeShadow.Get()})
        if (shadow) shadow->SetActive(true);
    // Both sides go into the same list, so a reset stops the left and the right fade together.
    FadeColor(rightEyeShadow.Get(), color, eyeShadowFades);
    FadeColor(leftEyeShadow.Get(), color, eyeShadowFades);
}

void MakeUpManager::ChangeEyeLash(const std::string& sprite, EyeLashType type) {
    // The type decides which of the two layer pairs carries the lashes. The pair not in use has to
    // be hidden, or the previous style would still show together with the new one.
    const LashLayers pairs = LashLayersFor(type);
    for (FigurePart shown : {pairs.shownLeft, pairs.shownRight}) {
        if (engine::Node* node = layers.Get(shown)) node->SetActive(true);
        if (engine::Image* image = layers.ImageOf(shown)) image->SetSprite(sprite);
    }
    for (FigurePart hidden : {pairs.hiddenLeft, pairs.hiddenRight})
        if (engine::Node* node = layers.Get(hidden)) node->SetActive(false);
}

void MakeUpManager::ChangeLipstick(const std::string& sprite) {
    engine::Node* layer = lipstick.Get();
    if (!layer) return;
    // Lipstick changes at once, without a routine, so its reset has no fade to stop and goes
    // straight to the loader.
    layer->SetActive(true);
    if (engine::Image* image = ImageOf(layer)) image->SetSprite(sprite);
}

// --- the rewarded unlock -------------------------------------------------------------------

std::string_view MakeUpManager::ItemKeyWord(Category category) {
    // These words are part of the item keys and are compared in UnlockRewardedItem, so each has to
    // be unique and stay unchanged. They are not the enum names: EyeLash is "Mascaras".
    switch (category) {
    case Category::Hair:
        return "Hairs";
    case Category::Blush:
        return "Blushes";
    case Category::EyeShadow:
        return "EyeShadows";
    case Category::EyeLash:
        return "Mascaras";
    case Category::Lipstick:
        break;
    }
    return "Lipsticks";
}

// ItemTapped adds the position to this prefix; for lashes it is "MakeUpSalon#Mascaras#".
std::string MakeUpManager::ItemKeyPrefix(Category category) {
    return "MakeUpSalon#" + std::string(ItemKeyWord(category)) + "#";
}

// The store keys are separate from the words in item keys. ItemTapped writes under them and
// ResetCategory deletes under them, so both have to get the key from here.
std::string_view MakeUpManager::StoreKey(Category category) {
    switch (category) {
    case Category::Hair:
        return MakeUpData::kHairKey;
    case Category::Blush:
        return MakeUpData::kBlushKey;
    case Category::EyeShadow:
        return MakeUpData::kEyeShadowKey;
    case Category::EyeLash:
        return MakeUpData::kEyeLashKey;
    case Category::Lipstick:
        break;
    }
    return MakeUpData::kLipstickKey;
}

// Changes only the catalogue in memory; SaveRewardedUnlocks has to follow for the unlock to last.
// The item is not put on the princess: the player still has to tap it, and the tap then finds it
// unlocked.
IRewardedUnlock::Outcome MakeUpManager::UnlockRewardedItem(std::string_view word, int position) {
    const auto* category = std::find_if(std::begin(kCategories), std::end(kCategories),
                                        [word](Category c) { return ItemKeyWord(c) == word; });
    if (category == std::end(kCategories)) return Outcome::UnknownCategory;
    // A negative position is refused before the cast, because -1 would turn into a huge unsigned
    // number. UnlockedFlag checks the upper end: in a list of 12 items, 11 is the last valid
    // position and 12 gives OutsideList.
    bool* unlocked = position < 0 ? nullptr : UnlockedFlag(*category, static_cast<std::size_t>(position));
    if (!unlocked) return Outcome::OutsideList;
    *unlocked = true;
    // The list may show another category by now; its entry at that position is another item.
    if (shownCategoryValid && shownCategory == *category)
        if (ItemList* list = List()) list->HideLockMark(static_cast<std::size_t>(position));
    return Outcome::Unlocked;
}

// Writes the catalogue as a whole, so one call is enough after several unlocks. Start reads the
// stored values back with LoadDataFromPrefs.
void MakeUpManager::SaveRewardedUnlocks() {
    data.SaveDataToPrefs();
}

} // namespace game

TIARA_REGISTER(game::MakeUpManager)
