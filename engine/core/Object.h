#pragma once
// Every node and component is an Object with a slot in one process-wide table. Weak handles
// (`Ref<T>`) hold the slot index and its generation, so a handle to a destroyed object reads as
// empty instead of dangling, and checking it costs one table look-up.

#include <cstdint>
#include <type_traits>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0; ///< 0 means none
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    explicit constexpr operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    Object(const Object&);            ///< a copy is a new object with its own slot
    Object& operator=(const Object&); ///< keeps this object's own slot
    virtual ~Object();

    ObjectId Id() const { return id; }
    /// The live object in `id`'s slot, or nullptr when it has been destroyed.
    static Object* Resolve(ObjectId id);

private:
    ObjectId id;
};

/// A weak handle to a node or component. Reads as empty once the target is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* object) : id(object ? object->Id() : ObjectId{}) {}

    T* Get() const {
        if (!id) return nullptr;
        return static_cast<T*>(Object::Resolve(id));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    ObjectId Id() const { return id; }
    void Reset() { id = {}; }
    /// Whether this handle ever pointed at something (also after that target died).
    bool WasSet() const { return static_cast<bool>(id); }

private:
    ObjectId id;
};

} // namespace engine
