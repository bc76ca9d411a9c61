// Pins that the field vocabulary compiles for the kinds of members content uses.
#include "engine/component_factory.h"
#include "engine/reflector.h"
#include "harness.h"

namespace tt::test {
namespace {
// The values have a gap, so Blue must be found by its value 3 and not by its place in the list.
enum class Shade { Red = 0, Blue = 3 };
}
}  // namespace tt::test
namespace tt {
TT_ENUM_NAMES(test::Shade, {0, "Red"}, {3, "Blue"});
}
namespace tt::test {
namespace {

struct Entry {
    int Id = 0;
    Shade Look = Shade::Red;
    void Reflect(Reflector& r) {
        r.Field("Id", Id);
        r.Field("Look", Look);
    }
};

TEST(EnumNames, ParseByNameOrNumber) {
    Shade s = Shade::Red;
    EXPECT_TRUE(EnumParse("Blue", s));
    EXPECT_EQ(s, Shade::Blue);
    EXPECT_TRUE(EnumParse("0", s));
    EXPECT_EQ(s, Shade::Red);
    // A number must match a listed value; 2 falls in the gap and is refused.
    EXPECT_FALSE(EnumParse("2", s));
    EXPECT_FALSE(EnumParse("Green", s));
    EXPECT_STREQ(EnumName(Shade::Blue), "Blue");
    // Not called: it is enough that Field compiles for a list of reflected structs and for an
    // object reference.
    [[maybe_unused]] auto reflectIt = [](Reflector& r, std::vector<Entry>& list, Ref<Transform>& t) {
        r.Field("List", list);
        r.Field("Target", t);
    };
}

}  // namespace
}  // namespace tt::test
