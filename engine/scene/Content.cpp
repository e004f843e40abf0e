/*
 * Maps paths from data onto files under one root folder that SetRoot can change, and checks them
 * as text first, so a refused path never reaches the file system.
 */
#include "engine/scene/Content.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = TIARA_CONTENT_DIR;
    return root;
}
} // namespace

const std::filesystem::path& Content::Root() {
    return RootPath();
}
void Content::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
}

bool Content::IsSafePath(std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string_view::npos ||
        relative.find('\0') != std::string_view::npos)
        return false;
    const std::filesystem::path rel(relative);
    // Compares whole path parts: "a/../b" is refused, while "a..b/c" is an ordinary name.
    for (const auto& part : rel)
        if (part == "..") return false;
    return true;
}

std::optional<std::filesystem::path> Content::Resolve(std::string_view relative) {
    if (!IsSafePath(relative)) return std::nullopt;
    return RootPath() / std::filesystem::path(relative);
}

bool Content::Exists(std::string_view relative) {
    auto p = Resolve(relative);
    // With an error code, a failed look-up reads as false instead of throwing.
    std::error_code ec;
    return p && std::filesystem::is_regular_file(*p, ec);
}

std::optional<std::string> Content::ReadText(std::string_view relative) {
    auto p = Resolve(relative);
    if (!p) return std::nullopt;
    // Binary mode keeps the bytes as they are in the file, line ends included.
    std::ifstream in(*p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace engine
