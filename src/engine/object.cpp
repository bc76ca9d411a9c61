/*
 * Hands out handle table slots and tells whether a handle still means a living object. The
 * constructor takes a freed slot or appends one, the destructor empties it, and Resolve compares
 * generations.
 */
#include "engine/object.h"

#include "engine/world.h"

namespace tt {

std::vector<Object::Slot>& Object::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is never used: a zero Ref is null
    return slots;
}

std::vector<std::uint32_t>& Object::FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        handleIndex = free.back();
        free.pop_back();
    } else {
        handleIndex = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[handleIndex].ptr = this;
    handleGeneration = slots[handleIndex].generation;
}

Object::~Object() {
    auto& slot = Slots()[handleIndex];
    slot.ptr = nullptr;
    // If the object in slot 5 had generation 1, the slot's next user gets 2, so an old handle (5,
    // 1) still resolves to null after the reuse.
    ++slot.generation;
    FreeSlots().push_back(handleIndex);
}

Object* Object::Resolve(std::uint32_t index, std::uint32_t generation) {
    auto& slots = Slots();
    if (index == 0 || index >= slots.size()) return nullptr;
    const Slot& s = slots[index];
    return s.generation == generation ? s.ptr : nullptr;
}

void Object::Destroy(Object* obj) {
    if (!obj || obj->destroyPending) return;
    obj->RequestDestroy();
}

}  // namespace tt
