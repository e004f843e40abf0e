// Entering the dress-up room with every category chosen (a dress, socks, shoes and a bag) and the
// rest of the look stored too (every make-up category, all four pieces with their side stones and
// base colours): from the request to the first frame drawn with the princess dressed. Warm: the
// room's pictures are in the picture caches from an earlier visit; cold: no picture in memory nor
// on disk. The process runs on one core, headless, release.
// Goals: 50 ms warm, 300 ms cold; each figure is reported as min, median and max.
//
//   build/release/bin/bench_dressup

#include "bench/RoomEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "game/catalogue/GirlsData.h"
#include "game/princess/Figure.h"

#include <string>

namespace {

/// A choice in every wardrobe category, every make-up choice, all four pieces and their
/// decorations, for the fourth princess.
void StoreWholeLook() {
    engine::PreferenceStore& prefs = engine::Prefs();
    prefs.SetInt(game::GirlsData::kSelectedGirlKey, 3);
    prefs.SetInt(game::GirlsData::kDressKey, 3);
    prefs.SetInt(game::GirlsData::kSocksKey, 4);
    prefs.SetInt(game::GirlsData::kShoesKey, 6);
    prefs.SetInt(game::GirlsData::kBagKey, 1);
    bench::StoreMakeUpAndPieces();
}

std::string SpriteOn(game::FigurePart part) {
    const engine::Node* layer =
        engine::Engine::Get().FindPath("Canvas/" + game::FigureRoot(game::Figure::DressUp) + "/" +
                                       std::string(game::FigurePath(part, game::Figure::DressUp)));
    const auto* image = layer ? layer->GetComponent<engine::Image>() : nullptr;
    return image ? image->sprite.path : "";
}

/// The room is up and the princess wears the stored dress and hair: the measured frame was the
/// real one.
bool RoomShown() {
    return SpriteOn(game::FigurePart::Dress) == "art/wardrobe/dress_03.svg" &&
           SpriteOn(game::FigurePart::HairFront) == "art/hair/hair_04.svg";
}

const bench::RoomEntry kRoom{"DressUpRoom", StoreWholeLook, RoomShown,
                             "the room did not show the stored look"};

void BM_EnterDressUpEveryCategoryWarm(benchmark::State& state) {
    bench::TimeEntries(state, kRoom, true);
}
void BM_EnterDressUpEveryCategoryCold(benchmark::State& state) {
    bench::TimeEntries(state, kRoom, false);
}

} // namespace

BENCHMARK(BM_EnterDressUpEveryCategoryWarm)->Apply([](auto* b) { bench::MinMedianMax(b, 15); });
BENCHMARK(BM_EnterDressUpEveryCategoryCold)->Apply([](auto* b) { bench::MinMedianMax(b, 9); });

int main(int argc, char** argv) {
    return bench::OneCoreMain(argc, argv);
}
