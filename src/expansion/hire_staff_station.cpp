#include "expansion/hire_staff_station.h"

#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "expansion/expend_manager.h"
#include "expansion/staff_service.h"

namespace tt {

TT_REGISTER_COMPONENT(HireStaffStation)

const StaffData* HireStaffStation::NextOffer() {
    StaffService* staff = StaffService::Instance();
    const StaffData* next = staff->GetNextStaffData();
    if (!next || !StaffService::IsLockedByStation(*next)) return next;
    // The first shop worker is a tailor without her machine: the next one that can work is offered.
    for (const StaffData* data : staff->GetAllLockedStaffDatas())
        if (data->Station == StationType::Shop && !StaffService::IsLockedByStation(*data)) return data;
    return nullptr;
}

std::optional<int> HireStaffStation::LoadOffer() {
    const StaffData* staff = NextOffer();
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
    if (Time::TimeSinceStart() < nextLookSeconds) return;
    nextLookSeconds = Time::TimeSinceStart() + LOOK_AGAIN_SECONDS;
    // The worker on the sign hired at the HR desk meanwhile: the sign moves on to the next one.
    if (HasOffer()) {
        if (!OfferStillValid()) RefreshOffer();
        return;
    }
    // With every post filled she may open a tailor's machine later: look again now and then.
    if (StaffService::IsAvailable() && StaffService::Instance()->PeekNextStaffData()) OfferAgain();
}

bool HireStaffStation::OfferStillValid() {
    if (currentStaffId < 0) return false;
    StaffService* service = StaffService::Instance();
    const StaffData* staff = service->GetStaffData(currentStaffId);
    return staff && service->IsHireable(*staff);
}

bool HireStaffStation::GrantOffer() {
    // A worker hired meanwhile (the staff panel) is not hired twice.
    if (!OfferStillValid()) return false;
    // The coins have all landed on the sign: nothing more is taken.
    return StaffService::Instance()->HireStaff(currentStaffId);
}

}  // namespace tt
