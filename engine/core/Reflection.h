#pragma once
// The reflection registry: component types register their fields (read from scene and prefab
// files, remapped when a template is copied) and their wireable methods (called by persistent event
// listeners, with no argument or one string, int, float, bool or node argument).
//
//   class Fader : public engine::Behaviour {
//       TIARA_COMPONENT(Fader)
//   public:
//       float speed = 1;
//       engine::Ref<engine::Node> target;
//       void FadeOut();
//       static void Reflect(engine::TypeBuilder<Fader>& t) {
//           t.Field("speed", &Fader::speed).Field("target", &Fader::target).Method("FadeOut",
//           &Fader::FadeOut);
//       }
//   };
//   TIARA_REGISTER(Fader)   // in Fader.cpp

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Node;
class ReadContext;
class RemapTable;

enum class ArgKind { None, String, Int, Float, Bool, Node };
const char* ToString(ArgKind kind);

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, ReadContext&)> read;
    std::function<void(Component&, const RemapTable&)> remap; ///< empty when it holds no references
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    bool hasUpdate = true;
    bool hasFixedUpdate = true;

    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
};

class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static void Add(TypeInfo* info);
    static std::vector<const TypeInfo*> All();
};

/// Maps objects of a template to their copies while instantiating. A flat list sorted on first
/// look-up: a copy adds every object once and then only looks up, so one allocation does.
class RemapTable {
public:
    void Reserve(std::size_t count) { entries.reserve(count); }
    void Add(ObjectId from, Object* to) {
        entries.emplace_back(Key(from), to);
        sorted = false;
    }
    /// The copy of `from` when it lies inside the copied template, else nullptr.
    Object* Find(ObjectId from) const {
        if (!from) return nullptr;
        if (!sorted) {
            std::sort(entries.begin(), entries.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            sorted = true;
        }
        const std::uint64_t key = Key(from);
        auto it = std::lower_bound(entries.begin(), entries.end(), key,
                                   [](const auto& e, std::uint64_t k) { return e.first < k; });
        return it != entries.end() && it->first == key ? it->second : nullptr;
    }

private:
    static std::uint64_t Key(ObjectId id) { return (std::uint64_t(id.index) << 32) | id.generation; }
    mutable std::vector<std::pair<std::uint64_t, Object*>> entries;
    mutable bool sorted = true;
};

// --- asset references -----------------------------------------------------------------------

/// A picture, sound, animation or other file under the content folder, by relative path.
struct AssetPath {
    std::string path;
    bool Empty() const { return path.empty(); }
    bool operator==(const AssetPath&) const = default;
};

/// A prefab file under the content folder ("prefabs/princess.prefab.json").
struct PrefabRef {
    std::string path;
    bool Empty() const { return path.empty(); }
    bool operator==(const PrefabRef&) const = default;
};

// --- field codecs ---------------------------------------------------------------------------

template <class T> struct StructBuilder;

template <class T>
concept ReflectedStruct = requires(StructBuilder<T>& b) {
    T::ReflectStruct(b);
};

template <class T, class Enable = void>
struct FieldCodec; // specialised in Reflection.cpp / below for each supported field type

// Declared here, defined in Reflection.cpp for the plain types. T names a type, so it cannot be
// parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define TIARA_DECLARE_CODEC(T)                                                                               \
    template <> struct FieldCodec<T> {                                                                       \
        static void Read(T& value, const nlohmann::json& j, ReadContext& ctx);                               \
        static constexpr bool kHasRefs = false;                                                              \
        static void Remap(T&, const RemapTable&) {}                                                          \
    };
TIARA_DECLARE_CODEC(bool)
TIARA_DECLARE_CODEC(int)
TIARA_DECLARE_CODEC(float)
TIARA_DECLARE_CODEC(double)
TIARA_DECLARE_CODEC(std::string)
TIARA_DECLARE_CODEC(Vec2)
TIARA_DECLARE_CODEC(Color)
TIARA_DECLARE_CODEC(AssetPath)
TIARA_DECLARE_CODEC(PrefabRef)
#undef TIARA_DECLARE_CODEC
// NOLINTEND(bugprone-macro-parentheses)

/// The hooks codecs use while a file is read.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    /// Records a fault at the current field ("expected a number").
    virtual void Fault(std::string_view message) = 0;
    /// Checks that an asset file exists; records a fault when it does not.
    virtual void CheckAsset(std::string_view path) = 0;
    virtual void CheckPrefab(std::string_view path) = 0;
    /// Resolves a node path once every node of the file exists.
    virtual void ResolveNode(std::string path, std::function<void(Node*)> assign) = 0;
    /// The part of the field being read, for fault messages ("items[2]").
    virtual void PushField(std::string_view name) = 0;
    virtual void PopField() = 0;
    /// The node whose component is being read, if any: the source of the wired calls read there.
    virtual Node* OwnerNode() const { return nullptr; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static void Read(E& value, const nlohmann::json& j, ReadContext& ctx) {
        int raw = static_cast<int>(value);
        FieldCodec<int>::Read(raw, j, ctx);
        value = static_cast<E>(raw);
    }
    static constexpr bool kHasRefs = false;
    static void Remap(E&, const RemapTable&) {}
};

/// "[i]", the place of a list item in fault messages.
std::string IndexField(std::size_t i);
void ReadNodePath(const nlohmann::json& j, ReadContext& ctx, std::function<void(Node*)> assign);
const nlohmann::json* JsonArrayItem(const nlohmann::json& j, std::size_t i);
std::size_t JsonArraySize(const nlohmann::json& j, ReadContext& ctx);
bool JsonIsObject(const nlohmann::json& j);
const nlohmann::json* JsonMember(const nlohmann::json& j, std::string_view key);
std::vector<std::string> JsonKeys(const nlohmann::json& j);

template <> struct FieldCodec<Ref<Node>> {
    static void Read(Ref<Node>& value, const nlohmann::json& j, ReadContext& ctx) {
        ReadNodePath(j, ctx, [&value](Node* n) { value = n; });
    }
    static constexpr bool kHasRefs = true;
    static void Remap(Ref<Node>& value, const RemapTable& table);
};

template <class C>
requires std::derived_from<C, Component>
struct FieldCodec<Ref<C>> {
    static void Read(Ref<C>& value, const nlohmann::json& j, ReadContext& ctx);
    static constexpr bool kHasRefs = true;
    static void Remap(Ref<C>& value, const RemapTable& table) {
        if (Object* copy = table.Find(value.Id())) value = static_cast<C*>(copy);
    }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& value, const nlohmann::json& j, ReadContext& ctx) {
        const std::size_t n = JsonArraySize(j, ctx);
        value.clear();
        value.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            ctx.PushField(IndexField(i));
            FieldCodec<T>::Read(value[i], *JsonArrayItem(j, i), ctx);
            ctx.PopField();
        }
    }
    static constexpr bool kHasRefs = FieldCodec<T>::kHasRefs;
    static void Remap(std::vector<T>& value, const RemapTable& table) {
        for (auto& v : value)
            FieldCodec<T>::Remap(v, table);
    }
};

template <class... Args> struct FieldCodec<Event<Args...>> {
    static void Read(Event<Args...>& value, const nlohmann::json& j, ReadContext& ctx);
    static constexpr bool kHasRefs = true;
    static void Remap(Event<Args...>& value, const RemapTable& table);
};

void ReadPersistentCalls(std::vector<PersistentCall>& calls, const nlohmann::json& j, ReadContext& ctx);
void RemapPersistentCalls(std::vector<PersistentCall>& calls, const RemapTable& table);

template <class... Args>
void FieldCodec<Event<Args...>>::Read(Event<Args...>& value, const nlohmann::json& j, ReadContext& ctx) {
    ReadPersistentCalls(value.persistent, j, ctx);
}
template <class... Args>
void FieldCodec<Event<Args...>>::Remap(Event<Args...>& value, const RemapTable& table) {
    RemapPersistentCalls(value.persistent, table);
}

/// Plain structs whose fields are read like component fields (catalogue records, settings).
template <class T> struct StructBuilder {
    struct Entry {
        std::string name;
        std::function<void(T&, const nlohmann::json&, ReadContext&)> read;
        std::function<void(T&, const RemapTable&)> remap;
    };
    std::vector<Entry> entries;

    template <class F> StructBuilder& Field(std::string name, F T::*member) {
        entries.push_back({std::move(name),
                           [member](T& t, const nlohmann::json& j, ReadContext& ctx) {
                               FieldCodec<F>::Read(t.*member, j, ctx);
                           },
                           [member](T& t, const RemapTable& r) { FieldCodec<F>::Remap(t.*member, r); }});
        return *this;
    }
};

void ReadStructFields(const nlohmann::json& j, ReadContext& ctx,
                      const std::function<bool(std::string_view key, const nlohmann::json& value)>& readOne);

template <ReflectedStruct T> struct FieldCodec<T> {
    static const StructBuilder<T>& Info() {
        static const StructBuilder<T> info = [] {
            StructBuilder<T> b;
            T::ReflectStruct(b);
            return b;
        }();
        return info;
    }
    static void Read(T& value, const nlohmann::json& j, ReadContext& ctx) {
        ReadStructFields(j, ctx, [&](std::string_view key, const nlohmann::json& v) {
            for (const auto& e : Info().entries) {
                if (e.name == key) {
                    e.read(value, v, ctx);
                    return true;
                }
            }
            return false;
        });
    }
    static constexpr bool kHasRefs = true;
    static void Remap(T& value, const RemapTable& table) {
        for (const auto& e : Info().entries)
            e.remap(value, table);
    }
};

// --- method wiring --------------------------------------------------------------------------

template <class A> struct ArgTraits;
template <> struct ArgTraits<void> { static constexpr ArgKind kind = ArgKind::None; };
template <> struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string Get(const MethodArg& a) {
        return std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string();
    }
};
template <> struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int Get(const MethodArg& a) { return std::holds_alternative<int>(a) ? std::get<int>(a) : 0; }
};
template <> struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float Get(const MethodArg& a) {
        return std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f;
    }
};
template <> struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool Get(const MethodArg& a) { return std::holds_alternative<bool>(a) && std::get<bool>(a); }
};
template <> struct ArgTraits<Node*> {
    static constexpr ArgKind kind = ArgKind::Node;
    static Node* Get(const MethodArg& a) {
        return std::holds_alternative<Ref<Node>>(a) ? std::get<Ref<Node>>(a).Get() : nullptr;
    }
};

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info(info) {}

    template <class F> TypeBuilder& Field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Component& c, const nlohmann::json& j, ReadContext& ctx) {
            FieldCodec<F>::Read(static_cast<T&>(c).*member, j, ctx);
        };
        if constexpr (FieldCodec<F>::kHasRefs)
            f.remap = [member](Component& c, const RemapTable& r) {
                FieldCodec<F>::Remap(static_cast<T&>(c).*member, r);
            };
        info.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& Method(std::string name, void (T::*fn)()) {
        info.methods.push_back({std::move(name), ArgKind::None,
                                [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class A> TypeBuilder& Method(std::string name, void (T::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        info.methods.push_back(
            {std::move(name), ArgTraits<Plain>::kind,
             [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(ArgTraits<Plain>::Get(a)); }});
        return *this;
    }
    /// Registers the fields and methods of a registered base class as well.
    template <class B> TypeBuilder& Base() {
        TypeBuilder<B> base(info);
        if constexpr (requires(TypeBuilder<B> & b) { B::Reflect(b); }) B::Reflect(base);
        return *this;
    }

private:
    template <class U> friend class TypeBuilder;
    TypeInfo& info;
};

/// The registered type of T, built on first use from T::kTypeName and T::Reflect.
template <class T> const TypeInfo& TypeOf() {
    static TypeInfo* info = [] {
        auto* t = new TypeInfo; // lives as long as the process, like the registry that holds it
        t->name = T::kTypeName;
        t->create = [] { return std::unique_ptr<Component>(new T()); };
        t->clone = [](const Component& c) {
            return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
        };
        t->hasUpdate = !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
        t->hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>;
        TypeBuilder<T> b(*t);
        if constexpr (requires(TypeBuilder<T> & tb) { T::Reflect(tb); }) T::Reflect(b);
        TypeRegistry::Add(t);
        return t;
    }();
    return *info;
}

void ReadComponentRef(const nlohmann::json& j, ReadContext& ctx, std::function<void(Node*)> assign);

template <class C>
requires std::derived_from<C, Component>
void FieldCodec<Ref<C>>::Read(Ref<C>& value, const nlohmann::json& j, ReadContext& ctx) {
    ReadComponentRef(j, ctx, [&value, &ctx](auto* n) {
        value = n ? n->template GetComponent<C>() : nullptr;
        if (n && !value) ctx.Fault("node " + n->Path() + " has no " + std::string(C::kTypeName));
    });
}

} // namespace engine

/// Inside a component class: gives it its registered name.
#define TIARA_COMPONENT(T)                                                                                   \
public:                                                                                                      \
    static constexpr const char* kTypeName = #T;                                                             \
                                                                                                             \
private:

#define TIARA_CONCAT_INNER(a, b) a##b
#define TIARA_CONCAT(a, b) TIARA_CONCAT_INNER(a, b)
/// In the component's .cpp: registers the type by name at start-up (scene files find it so).
#define TIARA_REGISTER(T)                                                                                    \
    namespace {                                                                                              \
    [[maybe_unused]] const ::engine::TypeInfo& TIARA_CONCAT(tiaraRegistered,                                 \
                                                            __COUNTER__) = ::engine::TypeOf<T>();            \
    }
