/*
 * Gives access to one character kind's numbers in two ways over the same fields: Reflect exposes
 * them under text keys for authored records, and GetData picks one by its enum kind. Neither
 * changes or checks a value; upgrades are applied by the caller's side.
 */
#include "characters/character_data.h"

#include "engine/resources.h"

namespace tt {

// Blueprints name their character's asset by resource path ("CharacterData":
// "Characters/SalesWomanData"); the content checker reads every file in
// Characters/ as a CharacterData record, so a new character file needs no line here.
TT_REGISTER_ASSET_FOLDER(CharacterData, "Characters/");

// The variant's alternative follows the field's declared type, so a reader must ask for that type:
// BookReadCount arrives as an int, but InteractionCount as a float. Changing a field's type
// changes what callers find here.
CharacterValue CharacterData::GetData(CharacterDataType type) const {
    switch (type) {
        case CharacterDataType::TeamID:
            return TeamID;
        case CharacterDataType::PoolType:
            return Pool;
        case CharacterDataType::CharacterType:
            return Type;
        case CharacterDataType::MoveSpeed:
            return MoveSpeed;
        case CharacterDataType::StoppingDistance:
            return StoppingDistance;
        case CharacterDataType::InteractRange:
            return InteractRange;
        case CharacterDataType::CarryPointsCapacities:
            return Capacities;
        case CharacterDataType::SightRange:
            return SightRange;
        case CharacterDataType::ManifactureTime:
            return ManifactureTime;
        case CharacterDataType::InteractionCount:
            return InteractionCount;
        case CharacterDataType::InteractionRatio:
            return InteractionRatio;
        case CharacterDataType::TransportTime:
            return TransportTime;
        case CharacterDataType::BookReadCount:
            return BookReadCount;
        case CharacterDataType::BookReadTime:
            return BookReadTime;
        case CharacterDataType::CashPerBook:
            return CashPerBook;
        default:
            // A kind without a case yields the empty alternative, which stays distinguishable from
            // a real zero.
            return std::monostate{};
    }
}

// Authored records are matched by these keys, so renaming one detaches existing data. Three differ
// from their fields: PoolType fills Pool, CharacterType fills Type and CarryPointsCapacities fills
// Capacities.
void CharacterData::Reflect(Reflector& r) {
    r.Field("TeamID", TeamID);
    r.Field("PoolType", Pool);
    r.Field("CharacterType", Type);
    r.Field("MoveSpeed", MoveSpeed);
    r.Field("StoppingDistance", StoppingDistance);
    r.Field("SightRange", SightRange);
    r.Field("InteractRange", InteractRange);
    r.Field("ManifactureTime", ManifactureTime);
    r.Field("TransportTime", TransportTime);
    r.Field("InteractionCount", InteractionCount);
    r.Field("InteractionRatio", InteractionRatio);
    r.Field("BookReadCount", BookReadCount);
    r.Field("BookReadTime", BookReadTime);
    r.Field("CashPerBook", CashPerBook);
    r.Field("CarryPointsCapacities", Capacities);
}

}  // namespace tt
