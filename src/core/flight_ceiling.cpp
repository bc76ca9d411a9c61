/*
 * Keeps one ceiling line and its owner; only the current owner's Clear removes it.
 */
#include "core/flight_ceiling.h"

namespace tt {

TT_REGISTER_COMPONENT(FlightCeiling)

void FlightCeiling::Set(Object* who, float z, float h) {
    owner = who;
    backZ = z;
    height = h;
}

void FlightCeiling::Clear(const Object* who) {
    if (owner.Get() == who) owner = nullptr;
}

}  // namespace tt
