/*
 * Lets tests check which field values a probe held at the moment Awake ran, and registers the test
 * components and settings record.
 */
#include "content_test_components.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"

namespace tt::test {

std::vector<std::string>* TestProbe::journal = nullptr;

void TestProbe::Awake() {
    countAtAwake = Count;
    // An unset Target is stored as "", which differs from "(no Awake)".
    targetAtAwake = Target ? Target->gameObject()->name() : "";
    if (journal) journal->push_back(gameObject()->name() + ".Awake");
    if (Label == "log-error") Log::Error("TestProbe on '{}' was told to fail", gameObject()->name());
}

TT_REGISTER_COMPONENT(TestMarker)
TT_REGISTER_COMPONENT(TestProbe)

}  // namespace tt::test

TT_REGISTER_ASSET(tt::test::TestSettings, "Configurations/TestSettings")
TT_REGISTER_ASSET(tt::test::TestSettings, "Configurations/BadSettings")
