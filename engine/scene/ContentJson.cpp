#include "engine/scene/ContentJson.h"

#include <utility>
#include <vector>

namespace engine {

using nlohmann::json;

std::string ContentJsonFault::Describe() const {
    if (kind == Kind::Syntax) return "not valid JSON (" + what + ")";
    return where.empty() ? what : where + ": " + what;
}

namespace {

// Builds the document from the parser's events, keeping the path to the value being read so that
// a fault can name its field. Containers are filled in place: the open ones are the chain from the
// root to the current value, and nothing is added to a container while a child of it is open.
class Builder {
public:
    explicit Builder(ContentJsonFault& fault) : fault(fault) {}

    json root;

    bool null() { return Value(nullptr); }
    bool boolean(bool v) { return Value(v); }
    bool number_integer(json::number_integer_t v) { return Value(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Value(v); }
    bool number_float(json::number_float_t v, const std::string&) { return Value(v); }
    bool string(json::string_t& v) { return Value(std::move(v)); }
    bool binary(json::binary_t& v) { return Value(json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool key(json::string_t& k) {
        frames.back().key = k;
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) {
        fault.where = Where();
        // The library reports a number beyond a double as out of range (406), not as bad syntax.
        if (e.id == 406) {
            fault.kind = ContentJsonFault::Kind::Number;
            fault.what = "the number " + token + " is too large";
        } else {
            fault.kind = ContentJsonFault::Kind::Syntax;
            fault.what = e.what();
        }
        return false;
    }

private:
    struct Frame {
        json* container;
        std::string key;       // objects: the key of the value being read
        std::size_t index = 0; // arrays: the position of the value being read
    };

    json& Place(json&& v) {
        if (frames.empty()) {
            root = std::move(v);
            return root;
        }
        Frame& top = frames.back();
        if (top.container->is_array()) {
            top.container->push_back(std::move(v));
            ++top.index;
            return top.container->back();
        }
        json& slot = (*top.container)[top.key];
        slot = std::move(v);
        return slot;
    }

    bool Value(json&& v) {
        Place(std::move(v));
        return true;
    }

    bool Open(json&& container) {
        if (frames.size() >= static_cast<std::size_t>(ContentJson::kMostDepth)) {
            fault.kind = ContentJsonFault::Kind::Depth;
            fault.where = Where();
            fault.what = "nested deeper than " + std::to_string(ContentJson::kMostDepth) + " levels";
            return false;
        }
        // The path names the container by where it sits in its parent, so note it before placing.
        std::string key = frames.empty() ? std::string() : frames.back().key;
        std::size_t index = frames.empty() ? 0 : frames.back().index;
        json& placed = Place(std::move(container));
        parents.push_back({std::move(key), index});
        frames.push_back({&placed, {}, 0});
        return true;
    }

    bool Close() {
        frames.pop_back();
        parents.pop_back();
        return true;
    }

    std::string Where() const {
        std::string w;
        auto step = [&w](const json* container, const std::string& key, std::size_t index) {
            if (container->is_array()) {
                w += '[';
                w += std::to_string(index);
                w += ']';
            } else if (!key.empty()) {
                if (!w.empty()) w += '.';
                w += key;
            }
        };
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const Frame& f = frames[i];
            // The value being read in this container, which is the next container when there is one.
            const bool inner = i + 1 < frames.size();
            step(f.container, inner ? parents[i + 1].key : f.key, inner ? parents[i + 1].index : f.index);
        }
        return w;
    }

    struct Parent {
        std::string key;
        std::size_t index;
    };
    ContentJsonFault& fault;
    std::vector<Frame> frames;
    std::vector<Parent> parents;
};

} // namespace

std::optional<json> ContentJson::Parse(std::string_view text, ContentJsonFault& fault) {
    Builder builder(fault);
    if (!json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true))
        return std::nullopt;
    return std::move(builder.root);
}

} // namespace engine
