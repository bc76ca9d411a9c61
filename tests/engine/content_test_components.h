// Components and records that the content fixtures (tests/fixtures/Resources)
// name, and a fixture base that points Resources at that folder.
#pragma once
#include <string>
#include <vector>

#include "engine/component_factory.h"
#include "engine/reflector.h"
#include "engine/resources.h"
#include "harness.h"

namespace tt::test {

enum class ProbeMode { Idle = 0, Busy = 2 };

}  // namespace tt::test

namespace tt {
TT_ENUM_NAMES(test::ProbeMode, {0, "Idle"}, {2, "Busy"});
}

namespace tt::test {

class TestMarker : public Component {
public:
    TT_COMPONENT(TestMarker)
    int Value = 0;
    void Reflect(Reflector& r) override { r.Field("Value", Value); }
};

// Remembers what its fields held when Awake ran; Label "log-error" makes Awake complain.
class TestProbe : public Component {
public:
    TT_COMPONENT(TestProbe)
    int Count = 0;
    float Speed = 1.0f;
    std::string Label;
    ProbeMode Mode = ProbeMode::Idle;
    Color Tint = Color::White();
    Ref<Transform> Target;
    Ref<TestProbe> Peer;
    Ref<GameObject> Thing;
    Ref<TestMarker> Mark;

    void Reflect(Reflector& r) override {
        r.Field("Count", Count);
        r.Field("Speed", Speed);
        r.Field("Label", Label);
        r.Field("Mode", Mode);
        r.Field("Tint", Tint);
        r.Field("Target", Target);
        r.Field("Peer", Peer);
        r.Field("Thing", Thing);
        r.Field("Mark", Mark);
    }

    void Awake() override;

    static std::vector<std::string>* journal;  // "<object>.Awake" lines, when set
    int countAtAwake = -1;
    std::string targetAtAwake = "(no Awake)";
};

// A configuration record registered for the fixture configurations.
struct TestSettings {
    int Lives = 3;
    float Gravity = 9.81f;
    std::string Title = "untitled";
    ProbeMode Mode = ProbeMode::Idle;
    std::vector<int> Levels;
    void Reflect(Reflector& r) {
        r.Field("Lives", Lives);
        r.Field("Gravity", Gravity);
        r.Field("Title", Title);
        r.Field("Mode", Mode);
        r.Field("Levels", Levels);
    }
};

// Resources read from tests/fixtures/Resources for the length of a test.
class FixtureTest : public EngineTest {
protected:
    FixtureTest() {
        Resources::SetAssetRoot(TT_TEST_FIXTURES);
        TestProbe::journal = &awakeOrder;
    }
    ~FixtureTest() override {
        TestProbe::journal = nullptr;
        Resources::SetAssetRoot(TT_ASSET_DIR);
    }
    std::vector<std::string> awakeOrder;
};

}  // namespace tt::test
