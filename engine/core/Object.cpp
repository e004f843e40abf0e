/*
 * Hands each Object a slot in a shared table when it is constructed and gives the slot back in the
 * destructor. An ObjectId pairs the slot index with its generation, and Resolve returns the object
 * only when both still match. Freed slots are reused, last freed first, before the table grows.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
struct Table {
    std::vector<Slot> slots{Slot{}}; // slot 0 is "none"
    std::vector<std::uint32_t> freeList;
};
Table& Objects() {
    static Table table;
    return table;
}
ObjectId Register(Object* object) {
    Table& t = Objects();
    std::uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = object;
    return {index, t.slots[index].generation};
}
} // namespace

Object::Object() : id(Register(this)) {}
Object::Object(const Object&) : id(Register(this)) {}
Object& Object::operator=(const Object&) {
    return *this;
}

Object::~Object() {
    Table& t = Objects();
    Slot& slot = t.slots[id.index];
    assert(slot.object == this && "object table corrupted: an Object was destroyed twice");
    slot.object = nullptr;
    // Makes older ids stale before the slot is reused: an object with id {5, 1} leaves slot 5 at
    // generation 2, so resolving {5, 1} gives nullptr.
    ++slot.generation;
    t.freeList.push_back(id.index);
}

Object* Object::Resolve(ObjectId id) {
    const Table& t = Objects();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

} // namespace engine
