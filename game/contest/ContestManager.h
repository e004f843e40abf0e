#pragma once
// The contest's controller, on the scene object "ContestManager". The player's princess comes in
// wearing her whole saved look (the look loader, contest order) beside two rivals whose looks are
// drawn once a visit and kept in the store; the home scene's new visit forgets them. When the
// child starts the judging, a countdown runs, confetti and hearts burst, the like panels count up,
// the contestants trade places when the princess did not win, and a message names her place.
//
// The judging does not compare looks: the score counts the categories in which the player stored
// a choice, and two thresholds of the scene turn it into a place. The like counts are random, and
// first place always has the most.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/routine/Routine.h"
#include "game/catalogue/Color.h"
#include "game/catalogue/GirlsData.h"
#include "game/catalogue/JewelryData.h"
#include "game/catalogue/MakeUpData.h"
#include "game/princess/FigureLayers.h"
#include "game/princess/LookLoader.h"

#include <string>
#include <string_view>

namespace game {

class ContestManager : public engine::Behaviour {
    TIARA_COMPONENT(ContestManager)
public:
    // --- store keys the contest owns ----------------------------------------------------------
    /// int 1 once both rivals of this visit are drawn and stored.
    static constexpr std::string_view kGirlsGeneratedKey = "GirlsGenerated";
    // Each rival's positions, the rival's number (1 or 2) written after the prefix.
    static constexpr std::string_view kRandomDress = "RandomDress";
    static constexpr std::string_view kRandomShoes = "RandomShoes";
    static constexpr std::string_view kRandomSocks = "RandomSocks";
    static constexpr std::string_view kRandomBag = "RandomBag";
    static constexpr std::string_view kRandomHair = "RandomHair";
    static constexpr std::string_view kRandomBlush = "RandomBlush";
    static constexpr std::string_view kRandomJewelry = "RandomJewelry";
    static constexpr std::string_view kRandom1SideStones = "Random1SideStones";
    static constexpr std::string_view kRandom2SideStones = "Random2SideStones";
    static constexpr std::string_view kRandomMainStone = "RandomMainStone";
    static constexpr std::string_view kRandomMainStoneColor = "RandomMainStoneColor";
    /// The eleven prefixes, in the order a rival is drawn.
    static constexpr std::string_view kRivalKeyPrefixes[] = {
        kRandomDress,       kRandomShoes,     kRandomSocks,         kRandomBag,
        kRandomHair,        kRandomBlush,     kRandomJewelry,       kRandom1SideStones,
        kRandom2SideStones, kRandomMainStone, kRandomMainStoneColor};
    static std::string RivalKey(std::string_view prefix, int girlNo);

    // --- objects of the scene, under "Canvas" ------------------------------------------------
    static constexpr const char* kFirstPlaceLikes = "FirstPlaceLikes";
    static constexpr const char* kSecondPlaceLikes = "SecondPlaceLikes";
    static constexpr const char* kThirdPlaceLikes = "ThirdPlaceLikes";
    static constexpr const char* kAreYouReady = "AreYouReady";
    static constexpr const char* kCounterScreen = "CounterScreen";
    static constexpr const char* kConfetti = "Conffetii";
    static constexpr const char* kHearts = "HeartsParticles";
    static constexpr const char* kCloseCounterScreen = "CloseCounterScreen";
    static constexpr const char* kLikesSuffix = " LIKES";
    static constexpr const char* kResultTitle = "Congratulations";

    // --- catalogues ---------------------------------------------------------------------------
    // The scene names each by its file; the scene start reads them, the princess catalogue into a
    // private copy with the stored state loaded.
    std::string jewelryDataFile{JewelryData::kCatalogueFile};
    std::string makeUpDataFile{MakeUpData::kCatalogueFile};
    std::string girlsDataFile{GirlsData::kCatalogueFile};
    JewelryData jewelryDataSO;
    MakeUpData makeUpDataSO;
    GirlsData girlsDataSO;

    /// A score above this wins first place; above `secondPlaceAboveScore` second.
    int firstPlaceAboveScore = 9;
    int secondPlaceAboveScore = 4;

    // --- the player's figure (an empty field is found by its path at scene start) -------------
    engine::Ref<engine::Node> hairLayer;
    engine::Ref<engine::Node> earringLeft, earringRight, bag, bracelet, tiara, dress, shoeLeft, shoeRight,
        necklace, socks, lipstick, eyeLeft, eyeRight, eyeShadowLeft, eyeShadowRight, blush, eyeLashLeft,
        eyeLashRight, eyeLashLeft2, eyeLashRight2, eyeBrowRight, eyeBrowLeft;
    engine::Ref<engine::Node> canvas;

    // --- the rivals' looks: rival 1's fields, then rival 2's ----------------------------------
    std::string randomDress, randomDress2;
    std::string randomLeftShoe, randomRightShoe, randomLeftShoe2, randomRightShoe2;
    std::string randomHair, randomHair2;
    std::string randomBag, randomBag2;
    std::string randomSocks, randomSocks2;
    Color randomBlush, randomBlush2;
    std::string randomBracelet, randomNecklace, randomTiara, randomEarrings; ///< piece templates
    std::string randomBracelet2, randomNecklace2, randomTiara2, randomEarrings2;
    std::string randomSideStones1, randomSideStones2;   ///< rival 1's first and second side stones
    std::string randomSideStones12, randomSideStones22; ///< rival 2's
    std::string randomMainStone, randomMainStone2;      ///< main-stone templates
    Color randomMainStoneColor, randomMainStoneColor2;

    /// Like counts for first, second and third place.
    int numOfLikes1 = 0, numOfLikes2 = 0, numOfLikes3 = 0;

    void Start() override;

    // --- rivals -------------------------------------------------------------------------------
    /// Draws rival `girlNo`'s look (1 or 2; any other number fills rival 2), steering clear of the
    /// player's dress, shoes, socks, bag and stored hair, and stores its eleven positions.
    void GenerateRandomGirl(int girlNo);
    /// Fills both rivals' looks from the stored positions, without drawing.
    void RestoreGeneratedGirls();
    void LoadGeneratedGirl1();
    void LoadGeneratedGirl2();
    /// The home scene's new visit: the next contest draws new rivals.
    static void ForgetRivals();

    // --- judging ------------------------------------------------------------------------------
    /// The start button: (re)starts the countdown of 3 s.
    void WaitForResults();
    engine::Routine WaitForResults(float time);
    /// Starts the results at once, without the countdown.
    void ContestFinished();
    engine::Routine ContestFinishedC();
    /// Moves the two objects onto each other's places, then announces the place.
    engine::Routine ChangePositionsOfObjects(engine::Ref<engine::Node> ob1, engine::Ref<engine::Node> ob2);
    /// One point for each category with a stored choice (hair counts twice); logs "SCORE n".
    int CalculateScore() const;
    /// 1, 2 or 3 from the score and the two thresholds.
    int ScoredPlace() const;
    void NumberOfLikes();
    /// "1234 LIKES": `likes` × `fraction` (at most 1), rounded half to even.
    static std::string LikesText(int likes, float fraction);
    /// "You won 2. place!"
    static std::string ResultText(int place);

    // --- the look loader, for the player's princess -------------------------------------------
    void LoadDefaultGirl() { Loader().LoadDefaultGirl(); }
    void LoadClothesFromPrefs() { Loader().LoadClothesFromPrefs(); }
    void LoadMakeUpFromPrefs() { Loader().LoadMakeUpFromPrefs(); }
    void LoadJewelry() { Loader().LoadJewelry(); }
    void DefaultLipstick() { Loader().DefaultLipstick(); }
    void DefaultEye() { Loader().DefaultEye(); }
    void DefaultBlush() { Loader().DefaultBlush(); }
    void DefaultEyeBrows() { Loader().DefaultEyeBrows(); }
    void DefaultHair() { Loader().DefaultHair(); }
    void DefaultDress() { Loader().DefaultDress(); }
    void DefaultSocks() { Loader().DefaultSocks(); }
    void DefaultShoes() { Loader().DefaultShoes(); }
    void DefaultBag() { Loader().DefaultBag(); }

    static void Reflect(engine::TypeBuilder<ContestManager>& t);

private:
    LookLoader Loader();
    void ResolvePlayerFigure(engine::Node* root);
    void LoadGeneratedGirl(int girlNo);
    void GiveRivalsFacesOfTheirOwn();
    void Announce();
    engine::Node* Under(const char* name) const;

    FigureLayers layers;
    engine::RoutineHandle countdownRoutine;
    engine::RoutineHandle resultsRoutine;
};

} // namespace game
