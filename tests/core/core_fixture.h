// Fixture for the game's core services: a fresh World, a memory key-value
// store as the device, and the static services forgotten between tests.
#pragma once
#include "core/data_service.h"
#include "engine/app_events.h"
#include "engine/key_value_store.h"
#include "harness.h"

namespace tt::test {

class CoreTest : public EngineTest {
protected:
    CoreTest() {
        KeyValueStore::SetCurrent(&store);
        DataService::ResetForTests();
    }
    ~CoreTest() override {
        DataService::ResetForTests();
        KeyValueStore::SetCurrent(nullptr);
    }
    void LoseFocus() {
        world.App().Raise(AppEventKind::FocusLost);
        Frames(1);
    }
    void GainFocus() {
        world.App().Raise(AppEventKind::FocusGained);
        Frames(1);
    }
    MemoryKeyValueStore store;
};

}  // namespace tt::test
