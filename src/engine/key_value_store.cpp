#include "engine/key_value_store.h"

namespace tt {

namespace {
KeyValueStore* current = nullptr;
}

KeyValueStore& KeyValueStore::Current() {
    static MemoryKeyValueStore fallback;
    return current ? *current : fallback;
}

void KeyValueStore::SetCurrent(KeyValueStore* store) { current = store; }

}  // namespace tt
