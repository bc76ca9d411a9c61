// SmartlookStarter: prepares session recording on its first frame (frame
// rate 2, the API key from the settings) and keeps a once-per-save record of
// a few notable moments (SmartLookEvent) in the saved unlock list. Tutorial
// steps, tile unlocks and recorded moments are looked up by name for the
// recording service. Single-instance component in the start-up scene, enabled
// by GameStarter on its first frame; main thread.
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "core/data_types.h"
#include "core/progress_types.h"
#include "core/singleton.h"

namespace tt {

class SmartlookStarter : public Singleton<SmartlookStarter> {
public:
    TT_SINGLETON(SmartlookStarter)

    SmartlookStarter();
    void Start() override;

    // Records a moment once per saved game (a repeat raises no unlock).
    void SmartlookEvent(SmartLookEvent smartLookEvent);
    // The moment, recorded by the running game's starter; nothing without one.
    static void Report(SmartLookEvent smartLookEvent);
    // A named moment (a rewarded placement watched) for the recording service.
    static void CustomEvent(std::string_view name);

    // The moment's name, or empty for a number that is no moment.
    std::string_view EventName(SmartLookEvent smartLookEvent) const;

private:
    void OnUnlock(InventoryType type, int id);
    void OnTutorialComplete(TutorialType type);

    std::map<SmartLookEvent, std::string> events;
};

}  // namespace tt
