/*
 * Logs a typed read that met another type, using a flat table of latches with one row per kind and
 * one column per requested type. The held type appears in the message but not in the index, so a
 * kind that later holds something else stays quiet for a requested type already reported.
 */
#include "characters/character_value_check.h"

#include <array>
#include <cstdint>

#include "engine/log_once.h"
#include "engine/world.h"

namespace tt {

namespace {

constexpr std::size_t TYPES = std::variant_size_v<CharacterValue>;
// Every named kind, plus one slot shared by numbers outside the enumeration.
constexpr std::size_t KINDS = static_cast<std::size_t>(CharacterDataType::CashPerBook) + 2;

constexpr std::array<const char*, TYPES> TYPE_NAMES = {"nothing",  "int",           "float",
                                                       "PoolType", "CharacterType", "CarryPointsCapacities"};
// Only the order of the existing alternatives is checked here, so one appended to CharacterValue
// also needs its name added to the table.
static_assert(CharacterValueCheck::IndexOf<std::monostate>() == 0 &&
                  CharacterValueCheck::IndexOf<int>() == 1 && CharacterValueCheck::IndexOf<float>() == 2 &&
                  CharacterValueCheck::IndexOf<PoolType>() == 3 &&
                  CharacterValueCheck::IndexOf<CharacterType>() == 4 &&
                  CharacterValueCheck::IndexOf<CarryPointsCapacities>() == 5,
              "TYPE_NAMES follows CharacterValue's alternatives");

// One latch per cause; forgotten when another World runs (a new game, a new test).
struct Latches {
    std::uint64_t worldId = 0;
    std::array<LogOnce, KINDS * TYPES> once{};
};

Latches& LatchesOfThisWorld() {
    static Latches latches;
    World* world = World::CurrentOrNull();
    const std::uint64_t id = world ? world->Id() : 0;
    // A changed id replaces the whole table, which rearms every latch; with no World the id counts
    // as 0.
    if (latches.worldId != id) latches = Latches{id, {}};
    return latches;
}

// Named kinds keep their own number, up to KINDS - 2. Negative or larger numbers share the slot
// KINDS - 1, so the table index stays in bounds.
std::size_t KindSlot(CharacterDataType type) {
    const auto n = static_cast<std::int64_t>(type);
    return n >= 0 && n < static_cast<std::int64_t>(KINDS) - 1 ? static_cast<std::size_t>(n) : KINDS - 1;
}

}  // namespace

const char* CharacterValueCheck::TypeName(std::size_t alternative) {
    return alternative < TYPES ? TYPE_NAMES[alternative] : "an unknown type";
}

void CharacterValueCheck::ReportMismatch(CharacterDataType type, std::size_t held, std::size_t requested) {
    // A column number of TYPES or more would land in another kind's row or past the end of the
    // table.
    if (requested >= TYPES) return;
    // With six types, kind slot 2 read as a float (column 2) uses latch 2 * 6 + 2 = 14.
    LogOnce& once = LatchesOfThisWorld().once[KindSlot(type) * TYPES + requested];
    const char* kind = EnumName(type);
    once.Error("character value {} holds {} but is read as {}: the read answers {}'s default",
               *kind ? kind : "(unknown kind)", TypeName(held), TypeName(requested), TypeName(requested));
}

}  // namespace tt
