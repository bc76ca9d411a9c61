// AppEvents: the application's focus, pause and quit notifications. The
// platform front end (window, browser page, headless driver) raises them;
// they are queued and delivered at the start of the next frame, in order,
// except Quit, which a front end delivers at once with DeliverNow before it
// tears the world down.
#pragma once
#include <vector>

#include "engine/event.h"

namespace tt {

enum class AppEventKind { FocusLost, FocusGained, Paused, Resumed, Quit };

class AppEvents {
public:
    Event<bool> OnApplicationFocus;  // true when focus came back
    Event<bool> OnApplicationPause;  // true when paused
    Event<> OnApplicationQuit;

    void Raise(AppEventKind kind) { queue.push_back(kind); }
    void DispatchPending();
    void DeliverNow(AppEventKind kind);
    bool HasQuit() const { return quitDelivered; }

private:
    std::vector<AppEventKind> queue;
    std::vector<AppEventKind> dispatching;
    bool quitDelivered = false;
};

}  // namespace tt
