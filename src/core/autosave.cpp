#include "core/autosave.h"

#include "core/data_service.h"

namespace tt {

TT_REGISTER_COMPONENT(Autosave)

void Autosave::PurchaseCompleted() {
    DataService::WriteNow();
}

void Autosave::OnEnable() {
    // A coroutine ends with its component's disabling, so each enable starts the clock afresh.
    loop = StartCoroutine(Loop(this));
}

Routine Autosave::Loop(Ref<Autosave> self) {
    while (true) {
        co_await WaitForSeconds(INTERVAL);
        if (!self) co_return;
        DataService::WriteNow();
    }
}

}  // namespace tt
