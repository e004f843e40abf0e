// Entering the make-up salon with the whole look stored (every make-up category chosen, all four
// pieces with their side stones and base colours): from the request to the first frame drawn with
// the princess dressed. Warm: the salon's pictures are in the picture caches from an earlier
// visit; cold: no picture in memory nor on disk. The process runs on one core, headless, release.
// Goals: 50 ms warm, 300 ms cold; each figure is reported as min, median and max.
//
//   build/release/bin/bench_salon

#include "bench/RoomEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "game/catalogue/GirlsData.h"
#include "game/princess/Figure.h"

#include <string>

namespace {

/// Every make-up choice, all four pieces and their decorations, for the third princess.
void StoreWholeLook() {
    engine::Prefs().SetInt(game::GirlsData::kSelectedGirlKey, 2);
    bench::StoreMakeUpAndPieces();
}

/// The salon is up and the princess wears the stored hair: the measured frame was the real one.
bool SalonShown() {
    const engine::Node* hair = engine::Engine::Get().FindPath(
        "Canvas/" + game::FigureRoot(game::Figure::Salon) + "/" +
        std::string(game::FigurePath(game::FigurePart::HairFront, game::Figure::Salon)));
    const auto* image = hair ? hair->GetComponent<engine::Image>() : nullptr;
    return image && image->sprite.path == "art/hair/hair_04.svg";
}

const bench::RoomEntry kSalon{"MakeUpSalon", StoreWholeLook, SalonShown,
                              "the salon did not show the stored look"};

void BM_EnterSalonWholeLookWarm(benchmark::State& state) {
    bench::TimeEntries(state, kSalon, true);
}
void BM_EnterSalonWholeLookCold(benchmark::State& state) {
    bench::TimeEntries(state, kSalon, false);
}

} // namespace

BENCHMARK(BM_EnterSalonWholeLookWarm)->Apply([](auto* b) { bench::MinMedianMax(b, 15); });
BENCHMARK(BM_EnterSalonWholeLookCold)->Apply([](auto* b) { bench::MinMedianMax(b, 9); });

int main(int argc, char** argv) {
    return bench::OneCoreMain(argc, argv);
}
