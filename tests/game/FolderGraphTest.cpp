// The folders of game/ include one another in one direction only, so a folder can be understood,
// tested and changed with only the folders below it in mind. A new folder, or a new edge, is a
// decision: it goes into this table, and the table must stay free of cycles.

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each folder and the folders it may include, bottom up. The catalogues and their records sit at
// the bottom, so the figure and its look loader (princess) and every room above them can read them;
// a room (makeup, jewelry, dressup, contest) is a screen built from the kits below it.
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"catalogue", {}},
    {"ads", {}},
    {"shell", {"ads", "catalogue"}},
    {"side", {"shell"}},
    {"toolkit", {"shell"}},
    {"princess", {"catalogue", "jewelry", "shell"}},
    {"jewelry", {"catalogue", "toolkit", "shell", "ads"}},
    {"makeup", {"catalogue", "princess", "shell", "ads"}},
    {"dressup", {"catalogue", "princess", "shell", "ads"}},
    {"contest", {"catalogue", "princess", "jewelry", "shell", "ads"}},
};

fs::path GameFolder() {
    return fs::path(TIARA_CONTENT_DIR).parent_path() / "game";
}

TEST(GameFolders, IncludeOnlyTheFoldersBelowThem) {
    const std::regex include(R"re(^\s*#\s*include\s*"game/([^/"]+)/)re");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(GameFolder())) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), GameFolder());
        if (relative.begin() == relative.end() || std::next(relative.begin()) == relative.end())
            continue; // files beside the folders (the build file)
        const std::string folder = relative.begin()->string();
        const auto allowed = kAllowed.find(folder);
        ASSERT_NE(allowed, kAllowed.end())
            << "game/" << folder << " is a new folder: add it and what it may include to kAllowed";
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            const std::string target = match[1];
            EXPECT_TRUE(target == folder || allowed->second.count(target))
                << "game/" << relative.string() << ":" << number << " includes game/" << target << "/, which "
                << folder << "/ may not include";
        }
    }
    EXPECT_GT(files, 20);
}

TEST(GameFolders, TheAllowedIncludesHaveNoCycle) {
    // Depth-first search for a way back to the start.
    std::map<std::string, int> state; // 0 unvisited, 1 on the path, 2 done
    std::function<bool(const std::string&)> cyclic = [&](const std::string& folder) {
        if (state[folder] == 1) return true;
        if (state[folder] == 2) return false;
        state[folder] = 1;
        for (const std::string& below : kAllowed.at(folder))
            if (cyclic(below)) return true;
        state[folder] = 2;
        return false;
    };
    for (const auto& [folder, below] : kAllowed) {
        for (const std::string& target : below)
            ASSERT_TRUE(kAllowed.count(target))
                << folder << " may include " << target << ", which is not listed";
        EXPECT_FALSE(cyclic(folder)) << "the allowed includes from " << folder << "/ lead back to it";
    }
}

} // namespace
