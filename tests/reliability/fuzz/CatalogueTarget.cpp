// Catalogue files, through each of the three catalogues' readers. The readers take a file, so the
// input is written to one in a folder of this process's own.
#include "game/catalogue/GirlsData.h"
#include "game/catalogue/JewelryData.h"
#include "game/catalogue/MakeUpData.h"
#include "tests/reliability/fuzz/FuzzTarget.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

TIARA_FUZZ_TARGET(catalogue) {
    static const std::filesystem::path folder = [] {
        auto dir =
            std::filesystem::temp_directory_path() / ("tiara-fuzz-catalogue-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "catalogues");
        // The pictures a catalogue names are looked for here: the real ones are a link away.
        std::error_code ec;
        std::filesystem::create_directory_symlink(std::filesystem::path(TIARA_CONTENT_DIR) / "art",
                                                  dir / "art", ec);
        return dir;
    }();
    {
        std::ofstream out(folder / "catalogues/fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<std::string> faults;
    game::GirlsData::LoadFile(folder, "catalogues/fuzz.json", &faults);
    game::MakeUpData::LoadFile(folder, "catalogues/fuzz.json", &faults);
    game::JewelryData::LoadFile(folder, "catalogues/fuzz.json", &faults);
    return 0;
}
