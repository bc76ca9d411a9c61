// Live boosts on a character and the boosts an item's rank grants.
#include "frenzy/character_booster.h"

#include "frenzy/ranked_character_booster.h"
#include "harness.h"

namespace tt::test {
namespace {

// Each booster sits on its own object, so boosts given to one cannot show up on another.
class BoosterTest : public EngineTest {
protected:
    template <class T = CharacterBooster>
    T* Make() {
        return GameObject::Create("Booster")->AddComponent<T>();
    }
};

TEST_F(BoosterTest, AllBlocksOfAKindCombineAtOnce) {
    CharacterBooster* b = Make();
    b->Boost(CharacterDataType::MoveSpeed, BoostBlock(2.0f, 1.0f));
    b->Boost(CharacterDataType::MoveSpeed, BoostBlock(3.0f, 0.0f));
    // Factors are multiplied together and additions summed before either is applied: 10 * (2 * 3)
    // + (1 + 0) = 61. Applying the blocks one by one in order would give (10 * 2 + 1) * 3 = 63.
    EXPECT_FLOAT_EQ(b->ApplyBoost(CharacterDataType::MoveSpeed, 10.0f), 61.0f);
    EXPECT_FLOAT_EQ(b->ApplyBoost(CharacterDataType::TransportTime, 10.0f), 10.0f) << "other kinds untouched";
    b->ResetAllBoosts();
    EXPECT_FLOAT_EQ(b->ApplyBoost(CharacterDataType::MoveSpeed, 10.0f), 10.0f);
}

TEST_F(BoosterTest, ExpiredBlocksStopCountingAndLeaveTheList) {
    CharacterBooster* b = Make();
    BoostBlock timed(2.0f, 0.0f);
    timed.EndTime = 0.5f;
    b->Boost(CharacterDataType::MoveSpeed, timed);
    b->Boost(CharacterDataType::MoveSpeed, BoostBlock(1.0f, 1.0f));  // never ends
    EXPECT_FLOAT_EQ(b->ApplyBoost(CharacterDataType::MoveSpeed, 10.0f), 21.0f);
    Seconds(1.0f);
    // The list is read directly because ApplyBoost is what removes expired blocks; calling it
    // first would hide that they stay until then.
    ASSERT_EQ(b->BoostDictionary[CharacterDataType::MoveSpeed].size(), 2u) << "noticed on the next read only";
    EXPECT_FLOAT_EQ(b->ApplyBoost(CharacterDataType::MoveSpeed, 10.0f), 11.0f);
    EXPECT_EQ(b->BoostDictionary[CharacterDataType::MoveSpeed].size(), 1u);
    Seconds(100.0f);
    EXPECT_FLOAT_EQ(b->ApplyBoost(CharacterDataType::MoveSpeed, 10.0f), 11.0f);
}

struct RankCase {
    int rank;
    float expected;
};

TEST_F(BoosterTest, ARankGrantsTheFirstRankMinusOneEntries) {
    ItemData item;
    auto entry = [](float m, float a, CharacterDataType t) {
        BoostBlockList l;
        l.List.push_back(TypedBoostBlock(m, a, t));
        return l;
    };
    item.RankBoosts = {entry(1.1f, 0.0f, CharacterDataType::MoveSpeed),
                       entry(1.0f, 0.5f, CharacterDataType::MoveSpeed),
                       entry(2.0f, 0.0f, CharacterDataType::MoveSpeed)};
    // A block of another kind inside a granted entry must be left out: counted as speed, it would
    // turn the 11.5 of rank 3 into 60.5.
    item.RankBoosts[1].List.push_back(TypedBoostBlock(5.0f, 5.0f, CharacterDataType::TransportTime));
    // Ranks 0 and 1 grant nothing. Rank 3 grants two entries, 10 * 1.1 * 1.0 + 0.5 = 11.5, and
    // rank 4 all three, 22.5. Rank 9 asks for more entries than exist and gets the same three.
    const RankCase cases[] = {{0, 10.0f}, {1, 10.0f}, {2, 11.0f}, {3, 11.5f}, {4, 22.5f}, {9, 22.5f}};
    for (const RankCase& c : cases) {
        SCOPED_TRACE(c.rank);
        auto* b = Make<RankedCharacterBooster>();
        EXPECT_FLOAT_EQ(b->ApplyBoost(CharacterDataType::MoveSpeed, 10.0f), 10.0f)
            << "no item, no rank boosts";
        item.Rank = c.rank;
        b->SetItemData(item);
        EXPECT_NEAR(b->ApplyBoost(CharacterDataType::MoveSpeed, 10.0f), c.expected, 1e-5f);
    }
}

TEST_F(BoosterTest, LiveBoostsApplyOnTopOfRankBoosts) {
    ItemData item;
    item.Rank = 2;
    BoostBlockList l;
    l.List.push_back(TypedBoostBlock(1.0f, 2.0f, CharacterDataType::InteractionCount));
    item.RankBoosts = {l};
    auto* b = Make<RankedCharacterBooster>();
    b->SetItemData(item);
    b->Boost(CharacterDataType::InteractionCount, BoostBlock(3.0f, 0.0f));
    // The rank boost comes first, 1 * 1 + 2 = 3, then the live one, 3 * 3 = 9. Pooling both would
    // give 1 * 3 + 2 = 5.
    EXPECT_FLOAT_EQ(b->ApplyBoost(CharacterDataType::InteractionCount, 1.0f), 9.0f);
}

}  // namespace
}  // namespace tt::test
