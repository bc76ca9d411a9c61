#include "expansion/hire_staff_station.h"

#include "core/coroutine_dispatcher.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "expansion/expend_manager.h"
#include "expansion/staff_service.h"

namespace tt {

TT_REGISTER_COMPONENT(HireStaffStation)

void HireStaffStation::OnEnable() {
    InteractableStaffStation::OnEnable();
    // A tailor waiting for her machine is offered once a tile has opened it.
    Listen(ExpendManager::Instance()->OnNewTileExpend, [this](int) {
        CoroutineDispatcher::ExecuteWithDelay(
            RECHECK_AFTER_TILE_SECONDS,
            [self = Ref<HireStaffStation>(this)] {
                if (HireStaffStation* s = self.Get()) s->RefreshOffer();
            },
            this);
    });
}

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
