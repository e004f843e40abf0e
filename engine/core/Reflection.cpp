/*
 * Turns JSON values into component fields and wired calls, and keeps the table of component types
 * by name. A codec checks the JSON kind first and reports a mismatch through ReadContext::Fault
 * instead of throwing, so one pass can collect several faults. Node references go through
 * ReadContext::ResolveNode, whose callback may run after the read has returned, so the fields
 * being filled must stay at the same address until then. When a template is copied, the Remap
 * functions redirect references through a RemapTable.
 */
#include "engine/core/Reflection.h"

#include "engine/core/Node.h"

#include <atomic>
#include <map>
#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

const char* ToString(ArgKind kind) {
    switch (kind) {
    case ArgKind::None:
        return "none";
    case ArgKind::String:
        return "string";
    case ArgKind::Int:
        return "int";
    case ArgKind::Float:
        return "float";
    case ArgKind::Bool:
        return "bool";
    case ArgKind::Node:
        return "node";
    }
    return "?";
}

// Linear search in which the first registered entry wins if a name occurs twice. The pointer leads
// into the fields vector, so adding a field later can invalidate it.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const auto& m : methods)
        if (m.name == method) return &m;
    return nullptr;
}

namespace {
// Built on first use, because TIARA_REGISTER adds types during static initialisation, when the
// order between source files is not fixed. std::less<> lets Find search with a string_view without
// building a string.
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
    static std::map<std::string, const TypeInfo*, std::less<>> types;
    return types;
}
} // namespace

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& t = Types();
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second;
}

// Stores the pointer, not a copy, so the TypeInfo must outlive the registry. A second type with
// the same name replaces the first.
void TypeRegistry::Add(TypeInfo* info) {
    Types()[info->name] = info;
}

// The result is sorted by type name, since it follows the map's order.
std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : Types())
        out.push_back(info);
    return out;
}

// --- plain codecs ---------------------------------------------------------------------------

namespace {
std::string TypeName(const json& j) {
    return j.type_name();
}

// Reads exactly n numbers. On a fault `out` may be partly written: [1, "x"] sets out[0] and then
// fails. Callers therefore pass a local array and copy it to the field only on true.
bool ReadFloatArray(const json& j, ReadContext& ctx, float* out, std::size_t n, const char* what) {
    if (!j.is_array() || j.size() != n) {
        ctx.Fault(std::string("expected ") + what + " (an array of " + std::to_string(n) +
                  " numbers), found " +
                  (j.is_array() ? "an array of " + std::to_string(j.size()) : TypeName(j)));
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            ctx.Fault(std::string("expected ") + what + ": item " + std::to_string(i) + " is not a number");
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}
} // namespace

void FieldCodec<bool>::Read(bool& value, const json& j, ReadContext& ctx) {
    if (j.is_boolean())
        value = j.get<bool>();
    else
        ctx.Fault("expected true or false, found " + TypeName(j));
}

// Accepts JSON integers only, so 2.0 is refused although it is whole. Reading into a long long
// first lets 3000000000 be reported as out of range instead of being cut to an int; the field then
// keeps its value.
void FieldCodec<int>::Read(int& value, const json& j, ReadContext& ctx) {
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX)
            ctx.Fault("number " + std::to_string(v) + " is out of range");
        else
            value = static_cast<int>(v);
    } else {
        ctx.Fault("expected a whole number, found " + (j.is_number() ? j.dump() : TypeName(j)));
    }
}

void FieldCodec<float>::Read(float& value, const json& j, ReadContext& ctx) {
    if (j.is_number())
        value = j.get<float>();
    else
        ctx.Fault("expected a number, found " + TypeName(j));
}

void FieldCodec<double>::Read(double& value, const json& j, ReadContext& ctx) {
    if (j.is_number())
        value = j.get<double>();
    else
        ctx.Fault("expected a number, found " + TypeName(j));
}

void FieldCodec<std::string>::Read(std::string& value, const json& j, ReadContext& ctx) {
    if (j.is_string())
        value = j.get<std::string>();
    else
        ctx.Fault("expected a text, found " + TypeName(j));
}

void FieldCodec<Vec2>::Read(Vec2& value, const json& j, ReadContext& ctx) {
    float v[2];
    if (ReadFloatArray(j, ctx, v, 2, "a vector [x, y]")) value = {v[0], v[1]};
}

void FieldCodec<Color>::Read(Color& value, const json& j, ReadContext& ctx) {
    float v[4];
    if (j.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length decides whether alpha is read. "#FF8000" has 7 characters, so a stays 255 and
        // the colour becomes about {1, 0.5, 0, 1}; with 9 characters the last pair, at offset 7,
        // is the alpha.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            std::sscanf(s.c_str() + 1, "%02x%02x%02x", &r, &g, &b) == 3 &&
            (s.size() == 7 || std::sscanf(s.c_str() + 7, "%02x", &a) == 1)) {
            value = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        } else {
            ctx.Fault("expected a colour \"#RRGGBB\" or [r, g, b, a], found \"" + s + "\"");
        }
        return;
    }
    if (ReadFloatArray(j, ctx, v, 4, "a colour [r, g, b, a]")) {
        for (float c : v)
            if (c < 0 || c > 1) {
                ctx.Fault("colour channels must lie in 0..1");
                return;
            }
        value = {v[0], v[1], v[2], v[3]};
    }
}

// Both null and "" mean no asset and skip the check. Any other path is stored before CheckAsset
// runs, so it stays in the field even when the check faults.
void FieldCodec<AssetPath>::Read(AssetPath& value, const json& j, ReadContext& ctx) {
    if (j.is_null()) {
        value.path.clear();
        return;
    }
    if (!j.is_string()) {
        ctx.Fault("expected an asset path, found " + TypeName(j));
        return;
    }
    value.path = j.get<std::string>();
    if (!value.path.empty()) ctx.CheckAsset(value.path);
}

void FieldCodec<PrefabRef>::Read(PrefabRef& value, const json& j, ReadContext& ctx) {
    if (j.is_null()) {
        value.path.clear();
        return;
    }
    if (!j.is_string()) {
        ctx.Fault("expected a prefab path, found " + TypeName(j));
        return;
    }
    value.path = j.get<std::string>();
    if (!value.path.empty()) ctx.CheckPrefab(value.path);
}

std::string IndexField(std::size_t i) {
    // Built piece by piece: GCC 12 warns (-Wrestrict, falsely) on "[" + std::to_string(i) + "]".
    std::string s(1, '[');
    s += std::to_string(i);
    s += ']';
    return s;
}

// There are three outcomes: null calls `assign` with nullptr at once, a string passes it on to the
// context, and any other kind faults without calling it, which leaves the field as it was.
void ReadNodePath(const json& j, ReadContext& ctx, std::function<void(Node*)> assign) {
    if (j.is_null()) {
        assign(nullptr);
        return;
    }
    if (!j.is_string()) {
        ctx.Fault("expected a node path, found " + TypeName(j));
        return;
    }
    ctx.ResolveNode(j.get<std::string>(), std::move(assign));
}

// Resolves only the node; the callback made by FieldCodec<Ref<C>> then picks the component on it.
void ReadComponentRef(const json& j, ReadContext& ctx, std::function<void(Node*)> assign) {
    ReadNodePath(j, ctx, std::move(assign));
}

// A reference to a node outside the copied template is not in the table and keeps its original
// target.
void FieldCodec<Ref<Node>>::Remap(Ref<Node>& value, const RemapTable& table) {
    if (Object* copy = table.Find(value.Id())) value = static_cast<Node*>(copy);
}

// Does no bounds check, so `i` must be below the result of JsonArraySize. Helpers like this one
// let the templates in the header work with only the forward declaration of json.
const json* JsonArrayItem(const json& j, std::size_t i) {
    return &j[i];
}

// Returns 0 after a fault, so the vector codec ends with an empty list.
std::size_t JsonArraySize(const json& j, ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Fault("expected a list, found " + TypeName(j));
        return 0;
    }
    return j.size();
}

bool JsonIsObject(const json& j) {
    return j.is_object();
}

// Returns nullptr for a missing key and for a non-object alike. A key whose value is null still
// gives a pointer, so callers can tell "present but null" from "absent".
const json* JsonMember(const json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::vector<std::string> JsonKeys(const json& j) {
    std::vector<std::string> keys;
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it)
            keys.push_back(it.key());
    return keys;
}

// Walks the keys of the file, not those of the struct, so a field the file omits keeps its value.
// The leading dot joins the key to its parent in fault messages, as in "items[2].name".
void ReadStructFields(const json& j, ReadContext& ctx,
                      const std::function<bool(std::string_view, const json&)>& readOne) {
    if (!j.is_object()) {
        ctx.Fault("expected an object, found " + TypeName(j));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        ctx.PushField("." + it.key());
        if (!readOne(it.key(), it.value())) ctx.Fault("unknown field");
        ctx.PopField();
    }
}

// --- persistent calls -----------------------------------------------------------------------

void ReadPersistentCalls(std::vector<PersistentCall>& calls, const json& j, ReadContext& ctx) {
    calls.clear();
    if (!j.is_array()) {
        ctx.Fault("expected a list of calls, found " + TypeName(j));
        return;
    }
    // Sized once, before the loop, because the callbacks below hold references to elements;
    // growing the vector later would leave them dangling. A faulty entry stays in the list, partly
    // filled.
    calls.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        ctx.PushField(IndexField(i));
        const json& c = j[i];
        PersistentCall& call = calls[i];
        const json* target = JsonMember(c, "target");
        const json* component = JsonMember(c, "component");
        const json* method = JsonMember(c, "method");
        // Also catches entries that are not objects, as all three look-ups then give nullptr. The
        // kind of `target` is left to ReadNodePath, which allows null.
        if (!target || !component || !method || !component->is_string() || !method->is_string()) {
            ctx.Fault("a call needs \"target\", \"component\" and \"method\"");
            ctx.PopField();
            continue;
        }
        for (auto it = c.begin(); it != c.end(); ++it) {
            const std::string& key = it.key();
            if (key != "target" && key != "component" && key != "method" && key != "arg")
                ctx.Fault("unknown key \"" + key + "\" in a call");
        }
        call.type = TypeRegistry::Find(component->get<std::string>());
        if (!call.type) {
            ctx.Fault("unknown component type \"" + component->get<std::string>() + "\"");
            ctx.PopField();
            continue;
        }
        call.method = call.type->FindMethod(method->get<std::string>());
        if (!call.method) {
            ctx.Fault(call.type->name + " has no wireable method \"" + method->get<std::string>() + "\"");
            ctx.PopField();
            continue;
        }
        const json* arg = JsonMember(c, "arg");
        const ArgKind kind = call.method->arg;
        // Reports the mismatch but does not end the entry, so its target is still read. An "arg"
        // of 3 for a method without arguments reads "takes none, the call gives number".
        auto bad = [&] {
            ctx.Fault(call.type->name + "." + call.method->name + " takes " + ToString(kind) +
                      ", the call gives " + (arg ? TypeName(*arg) : std::string("nothing")));
        };
        switch (kind) {
        case ArgKind::None:
            if (arg) bad();
            break;
        case ArgKind::String:
            if (arg && arg->is_string())
                call.argument = arg->get<std::string>();
            else
                bad();
            break;
        case ArgKind::Int:
            if (arg && arg->is_number_integer())
                call.argument = arg->get<int>();
            else
                bad();
            break;
        case ArgKind::Float:
            // A whole number is fine here, so 3 becomes 3.0, while the Int case refuses 2.5.
            if (arg && arg->is_number())
                call.argument = arg->get<float>();
            else
                bad();
            break;
        case ArgKind::Bool:
            if (arg && arg->is_boolean())
                call.argument = arg->get<bool>();
            else
                bad();
            break;
        case ArgKind::Node:
            if (arg) {
                // Puts the variant in its Ref<Node> state before the path is resolved, since
                // RemapPersistentCalls and ArgTraits<Node*> look for that alternative. Unlike the
                // other kinds, a node argument may be left out and then means no node.
                call.argument = Ref<Node>();
                ReadNodePath(*arg, ctx, [&call](Node* n) { call.argument = Ref<Node>(n); });
            } else {
                call.argument = Ref<Node>();
            }
            break;
        }
        call.source = ctx.OwnerNode();
        if (target->is_string()) call.targetPath = target->get<std::string>();
        const std::string typeName = call.type->name;
        // The component check has to wait until the node is known. `call` and `ctx` are captured
        // by reference, so both must still exist when the callback runs.
        ReadNodePath(*target, ctx, [&call, &ctx, typeName](Node* n) {
            call.target = n;
            if (n && !n->GetComponent(*call.type))
                ctx.Fault("call target " + n->Path() + " has no " + typeName);
        });
        ctx.PopField();
    }
}

// Target, source and node argument are looked up separately, so a copied call can have its source
// inside the copy and still point at a target outside it.
void RemapPersistentCalls(std::vector<PersistentCall>& calls, const RemapTable& table) {
    for (auto& call : calls) {
        if (Object* copy = table.Find(call.target.Id())) call.target = static_cast<Node*>(copy);
        if (Object* copy = table.Find(call.source.Id())) call.source = static_cast<Node*>(copy);
        if (auto* r = std::get_if<Ref<Node>>(&call.argument))
            if (Object* copy = table.Find(r->Id())) *r = static_cast<Node*>(copy);
        call.warned = false; // the copy is a call of its own, with its own target
    }
}

} // namespace engine
