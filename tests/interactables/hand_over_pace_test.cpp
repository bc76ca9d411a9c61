#include "interactables/hand_over_pace.h"

#include <gtest/gtest.h>

#include "carry/collectable_object_data.h"
#include "core/configuration_service.h"
#include "station_fixture.h"

namespace tt::test {
namespace {

using HandOverPaceTest = StationTest;

// A character or product without usable numbers must still give a finite,
// positive beat: a zero interval would hand a whole pile over in one frame.
TEST_F(HandOverPaceTest, PaceFallsBackWhenTheCharacterOrTheProductHasNoNumber) {
    struct Case {
        const char* name;
        float characterSeconds;
        bool withProduct;
        float itemOnAir;
        float transport;
        float interval;
    };
    const Case cases[] = {
        {"both authored", 0.8f, true, 4.0f, 0.8f, 0.2f},
        {"no transport time", 0.0f, true, 5.0f, 0.5f, 0.1f},
        {"negative transport time", -1.0f, true, 2.0f, 0.5f, 0.25f},
        {"no items in the air", 1.0f, true, 0.0f, 1.0f, 1.0f},
        {"no product", 1.0f, false, 0.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        stationCharacter->transportTimeSeconds = c.characterSeconds;
        CollectableObjectData product;
        product.itemOnAir = c.itemOnAir;
        const HandOverPace pace = HandOverPace::Of(interactor, c.withProduct ? &product : nullptr);
        EXPECT_FLOAT_EQ(pace.TransportSeconds, c.transport) << c.name;
        EXPECT_FLOAT_EQ(pace.IntervalSeconds, c.interval) << c.name;
    }
    EXPECT_FLOAT_EQ(HandOverPace::Of(nullptr, nullptr).TransportSeconds,
                    HandOverPace::DEFAULT_TRANSPORT_SECONDS);
}

// The product decides which counter reacts and which carry group is used;
// each item sounds a configured step higher, starting from zero.
TEST_F(HandOverPaceTest, ProductNamesCurrencyAndGroupAndThePitchRisesPerItem) {
    stationCharacter->transportTimeSeconds = 0.6f;
    CollectableObjectData bale;
    bale.currencyType = CurrencyType::Coin;
    bale.CarryPointsType = CarryPointType::Hands;
    HandOverPace pace = HandOverPace::Of(interactor, &bale);
    EXPECT_EQ(pace.Currency, CurrencyType::Coin);
    EXPECT_EQ(pace.Group, CarryPointType::Hands);
    EXPECT_EQ(pace.Flight, -1) << "a station hands out the counter";

    const float step = ConfigurationService::Configurations().PitchAccelaration;
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(pace.NextPitch(), step * static_cast<float>(i)) << i;

    pace.Launched(10.0f);
    pace.Launched(10.2f);
    EXPECT_FLOAT_EQ(pace.SecondsToLastLanding(10.3f), 0.5f) << "the latest item sets the landing";
}

}  // namespace
}  // namespace tt::test
