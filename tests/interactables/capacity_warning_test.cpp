// "CAPACITY FULL!" on the real first floor: standing at the ticket bin with
// her hands full says it once, not every few seconds; another source asked
// with the same full hands stays quiet; once her hands have changed and are
// full again, it is said again.
#include <gtest/gtest.h>

#include "interactables/money_corner_fixture.h"
#include "ui/warning_text.h"

namespace tt::test {
namespace {

class CapacityWarningTest : public MoneyCornerTest {
protected:
    // Warnings that rise while she stands there for seconds.
    int WarningsWhileStanding(Interactable* station, float seconds) {
        StandAt(station);
        int risen = 0;
        bool was = WarningText::IsWarningShowing;
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            Frames(1);
            if (WarningText::IsWarningShowing && !was) ++risen;
            was = WarningText::IsWarningShowing;
        }
        return risen;
    }
};

TEST_F(CapacityWarningTest, FullHandsAtASourceAreToldOncePerCause) {
    StoreSave(R"({"Currency":{"Coin":0},"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3]}})");
    ASSERT_NE(Boot(), nullptr);
    Interactable* bin = Station<Interactable>("1D_shop_ticketbin1");
    ASSERT_NE(bin, nullptr);
    // Her hands fill at the bin; standing on, the full hands are told once.
    EXPECT_EQ(WarningsWhileStanding(bin, 12.0f), 1) << "once, however long she stands there";
    StandAway();
    Seconds(4.0f);
    EXPECT_EQ(WarningsWhileStanding(bin, 6.0f), 0) << "nothing changed: the same cause";
    // Something leaves her hands: full again is a new cause.
    CarryController* carry = Player()->carryController();
    ASSERT_GT(carry->GetCountByCarryPointType(CarryPointType::Hands), 0);
    std::vector<CollectableObject> out;
    carry->DropObject(CollectableObjectType::Raw, -1, 1, false, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(WarningsWhileStanding(bin, 8.0f), 1);
}

}  // namespace
}  // namespace tt::test
