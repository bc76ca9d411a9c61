#include "engine/app_events.h"

namespace tt {

void AppEvents::DispatchPending() {
    if (queue.empty()) return;
    dispatching.clear();
    dispatching.swap(queue);
    for (AppEventKind k : dispatching) DeliverNow(k);
    dispatching.clear();
}

void AppEvents::DeliverNow(AppEventKind kind) {
    switch (kind) {
        case AppEventKind::FocusLost:
            OnApplicationFocus.Invoke(false);
            break;
        case AppEventKind::FocusGained:
            OnApplicationFocus.Invoke(true);
            break;
        case AppEventKind::Paused:
            OnApplicationPause.Invoke(true);
            break;
        case AppEventKind::Resumed:
            OnApplicationPause.Invoke(false);
            break;
        case AppEventKind::Quit:
            if (quitDelivered) return;
            quitDelivered = true;
            OnApplicationQuit.Invoke();
            break;
    }
}

}  // namespace tt
