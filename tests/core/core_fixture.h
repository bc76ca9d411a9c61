// Fixture for the game's core services: a fresh World, a memory key-value
// store as the device, and the static services forgotten between tests.
#pragma once
#include "core/configuration_service.h"
#include "core/data_service.h"
#include "core/remote_config_manager.h"
#include "core/timestamp.h"
#include "engine/app_events.h"
#include "engine/key_value_store.h"
#include "harness.h"

namespace tt::test {

class CoreTest : public EngineTest {
protected:
    CoreTest() {
        KeyValueStore::SetCurrent(&store);
        DataService::ResetForTests();
        ConfigurationService::ResetForTests();
        RemoteConfigStore::Clear();
    }
    ~CoreTest() override {
        DataService::ResetForTests();
        ConfigurationService::ResetForTests();
        RemoteConfigStore::Clear();
        Timestamp::SetOverride(0);
        KeyValueStore::SetCurrent(nullptr);
    }
    // A saved game put in place before anything reads it.
    void StoreSave(const char* json) { store.SetString("DataSave", json); }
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
