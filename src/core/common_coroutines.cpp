/*
 * Switches an object after a delay, checking that it still exists only once the wait ends.
 */
#include "core/common_coroutines.h"

#include "core/object_lifetime.h"

namespace tt {

Routine CommonCoroutines::SetActivateDelay(Ref<GameObject> target, bool activate, float delaySeconds) {
    co_await WaitForSeconds(delaySeconds);
    if (GameObject* go = target.Get(); IsLasting(go)) go->SetActive(activate);
}

}  // namespace tt
