// Fixture for the presentation services: the core fixture (fresh World,
// memory store, fresh saved game) plus the silent audio device with its
// recorded calls cleared and the audio service forgotten between tests.
#pragma once
#include "core/core_fixture.h"
#include "engine/audio.h"
#include "engine/haptics.h"
#include "presentation/audio_service.h"

namespace tt::test {

class PresentationTest : public CoreTest {
protected:
    PresentationTest() {
        Audio::SetDevice(nullptr);
        Audio::NullDevice().Reset();
        AudioService::ResetForTests();
    }
    ~PresentationTest() override {
        AudioService::ResetForTests();
        Audio::NullDevice().Reset();
        Haptics::ResetSink();
    }
    NullAudioDevice& device() { return Audio::NullDevice(); }

    // Writes the live saved game to the store as a focus loss does once writing is allowed.
    void WriteSave() {
        GameObject* gate = GameObject::Create("gate");
        DataService::SetWriteGate(gate, [] { return true; });
        LoseFocus();
        DataService::ClearWriteGate(gate);
        Object::Destroy(gate);
    }
    const SettingMap& Settings() { return *DataService::GetData().Setting; }
};

}  // namespace tt::test
