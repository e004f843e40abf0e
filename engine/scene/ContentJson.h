#pragma once
// The one JSON reader for content files (scenes, prefabs, catalogues, animations, effects). Beside
// plain syntax it refuses what the library would let through only to fail later: a number too
// large for a double (`1e999`), reported at the field that holds it, and nesting deeper than any
// content needs, which would otherwise overflow the stack of every recursive reader after it.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ContentJsonFault {
    enum class Kind { Syntax, Number, Depth };
    Kind kind = Kind::Syntax;
    /// Where in the document: "roots[0].rect.pos[1]"; empty at the top.
    std::string where;
    /// What is wrong: the parser's message, or "the number 1e999 is too large".
    std::string what;

    /// "not valid JSON (...)" for syntax, else "WHERE: WHAT": the part of a fault line after the file.
    std::string Describe() const;
};

class ContentJson {
public:
    /// Deeper than any content file by far (the deepest holds 29 levels).
    static constexpr int kMostDepth = 256;

    /// The document in `text`, or nothing with `fault` saying what and where.
    static std::optional<nlohmann::json> Parse(std::string_view text, ContentJsonFault& fault);
};

} // namespace engine
