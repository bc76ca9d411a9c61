// The typed character lookup on the real saleswoman's data: each kind read as
// the type the data holds answers its value quietly; a kind read as another
// type answers the default and says so once per (kind, requested type).
#include "characters/character_value_check.h"

#include <gtest/gtest.h>

#include "character_fixture.h"
#include "engine/log.h"

namespace tt::test {
namespace {

// Checks typed reads of a character's data twice over: by the value that comes back and by the
// error lines left in the log. The fixture builds the character from a loaded record, each test
// reads it through GetCharacterValue, and the error log is counted afterwards. Those totals are
// absolute, so an unrelated error logged earlier in a test, even while the character is built,
// makes them fail.
int ErrorsMentioning(std::string_view text) {
    int n = 0;
    for (const LogLine& l : Log::Lines())
        if (l.level == LogLevel::Error && l.text.find(text) != std::string::npos) ++n;
    return n;
}

class CharacterValueCheckTest : public CharacterTest {
protected:
    // The base constructor has already cleared the resource cache when this load runs. ASSERT
    // macros cannot be used in a constructor, so a failed load leaves saleswoman null and each
    // test checks for that first.
    CharacterValueCheckTest() {
        data = Resources::Load<CharacterData>("Characters/SalesWomanData");
        if (data) saleswoman = Make(*data).cc;
    }
    const CharacterData* data = nullptr;
    BasicCharacterController* saleswoman = nullptr;
};

TEST_F(CharacterValueCheckTest, EveryKindReadAsItsOwnTypeIsQuiet) {
    ASSERT_NE(saleswoman, nullptr);
    EXPECT_FLOAT_EQ(saleswoman->GetCharacterValue<float>(CharacterDataType::InteractionCount),
                    data->InteractionCount);
    // Equality alone would also hold if the record and the answer were both 0, which is what a
    // mismatched read gives.
    EXPECT_GT(saleswoman->GetCharacterValue<float>(CharacterDataType::InteractionCount), 0.0f)
        << "the saleswoman sews at least one product per roll";
    EXPECT_FLOAT_EQ(saleswoman->GetCharacterValue<float>(CharacterDataType::TransportTime),
                    data->TransportTime);
    EXPECT_EQ(saleswoman->GetCharacterValue<int>(CharacterDataType::TeamID), data->TeamID);
    EXPECT_EQ(saleswoman->GetCharacterValue<int>(CharacterDataType::CashPerBook), data->CashPerBook);
    EXPECT_EQ(saleswoman->GetCharacterValue<CharacterType>(CharacterDataType::CharacterType),
              CharacterType::Saler);
    EXPECT_EQ(saleswoman->GetCharacterValue<PoolType>(CharacterDataType::PoolType), data->Pool);
    // A field that happens to be 0 would match a fallback answer too; only the empty error log
    // proves the types agreed.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(CharacterValueCheckTest, AMismatchAnswersTheDefaultAndIsLoggedOncePerCause) {
    ASSERT_NE(saleswoman, nullptr);
    struct Case {
        const char* name;
        int (*read)(BasicCharacterController*);
        const char* line;
    } cases[] = {
        {"float kind read as int",
         [](BasicCharacterController* c) {
             return c->GetCharacterValue<int>(CharacterDataType::InteractionCount);
         },
         "character value InteractionCount holds float but is read as int"},
        {"another float kind read as int",
         [](BasicCharacterController* c) { return c->GetCharacterValue<int>(CharacterDataType::MoveSpeed); },
         "character value MoveSpeed holds float but is read as int"},
        {"int kind read as float",
         [](BasicCharacterController* c) {
             // The default 0.0 becomes 1.0, then 1, then 0. A wrong answer of -0.5 ends as -1,
             // where a plain cast would cut it to 0 and hide it.
             return static_cast<int>(c->GetCharacterValue<float>(CharacterDataType::BookReadCount) + 1.0f) -
                    1;
         },
         "character value BookReadCount holds int but is read as float"},
        {"kind without a value",
         [](BasicCharacterController* c) {
             return static_cast<int>(c->GetCharacterValue<float>(CharacterDataType::ModelPath));
         },
         "character value ModelPath holds nothing but is read as float"},
    };
    for (const Case& k : cases) {
        // Read every frame for a while: still one line.
        for (int frame = 0; frame < 50; ++frame) EXPECT_EQ(k.read(saleswoman), 0) << k.name;
        EXPECT_EQ(ErrorsMentioning(k.line), 1) << k.name;
    }
    // Must run before the read below, which adds a fifth line.
    EXPECT_EQ(Log::Count(LogLevel::Error), 4) << "one line per cause, nothing else";
    // The same kind read as yet another type is a cause of its own.
    EXPECT_EQ(saleswoman->GetCharacterValue<CharacterType>(CharacterDataType::InteractionCount),
              CharacterType{});
    // InteractionCount was already reported as read as int, so this line appears only if the
    // requested type is part of what counts as a repeat.
    EXPECT_EQ(ErrorsMentioning("InteractionCount holds float but is read as CharacterType"), 1);
}

}  // namespace
}  // namespace tt::test
