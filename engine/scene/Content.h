#pragma once
// Where the authored data lives, and safe look-ups of files inside it. Every path that comes from
// data is relative to the content folder; absolute paths and ".." never leave it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Content {
public:
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    /// Whether a path from data stays inside the content folder: relative, no "..", no backslash
    /// or NUL. Every content path from data is held to it.
    static bool IsSafePath(std::string_view relative);
    /// The file for a relative content path, or nothing when the path is unsafe.
    static std::optional<std::filesystem::path> Resolve(std::string_view relative);
    static bool Exists(std::string_view relative);
    /// Reads a whole file; nothing when it is missing, unreadable or the path is unsafe.
    static std::optional<std::string> ReadText(std::string_view relative);
};

} // namespace engine
