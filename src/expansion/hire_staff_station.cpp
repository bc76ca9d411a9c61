#include "expansion/hire_staff_station.h"

#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "expansion/staff_service.h"

namespace tt {

TT_REGISTER_COMPONENT(HireStaffStation)

std::optional<int> HireStaffStation::LoadOffer() {
    const StaffData* staff = StaffService::Instance()->GetNextStaffData();
    if (!staff) {
        currentStaffId = -1;
        return std::nullopt;
    }
    currentStaffId = staff->Id;
    if (Image* portrait = expendImage.Get(); portrait && !staff->Sprite.empty())
        portrait->SetSprite(staff->Sprite);
    if (Text* name = staffText.Get()) name->SetText(staff->Name);
    return staff->Cost.UnlockWithoutAd;
}

void HireStaffStation::Update() {
    // With every post filled she may open a tailor's machine later: look again now and then.
    if (HasOffer() || Time::TimeSinceStart() < nextLookSeconds) return;
    nextLookSeconds = Time::TimeSinceStart() + LOOK_AGAIN_SECONDS;
    if (StaffService::IsAvailable() && StaffService::Instance()->PeekNextStaffData()) OfferAgain();
}

bool HireStaffStation::OfferStillValid() {
    return currentStaffId >= 0 && !StaffService::Instance()->IsHired(currentStaffId);
}

bool HireStaffStation::GrantOffer() {
    // A worker hired meanwhile (the staff panel) is not hired twice.
    if (!OfferStillValid()) return false;
    // The coins have all landed on the sign: nothing more is taken.
    return StaffService::Instance()->HireStaff(currentStaffId);
}

}  // namespace tt
