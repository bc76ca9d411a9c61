// ControllerFirebase: brings up Firebase and turns every paid advertisement
// impression into the two impression events "ad_impression" and
// "custom_ad_impression" for Firebase Analytics (six parameters each). This
// build links no Firebase SDK: the events go to the game's analytics journal
// only. The first instance survives scene loads; a later one removes itself.
// Component in the start-up scene; main thread.
#pragma once
#include <string_view>

#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"

namespace tt {

struct AdImpressionInfo;

class ControllerFirebase : public Component {
public:
    TT_COMPONENT(ControllerFirebase)
    static constexpr const char* AD_PLATFORM = "applovin_max";
    static constexpr const char* CURRENCY = "USD";

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    static ControllerFirebase* Instance() { return instance.Get(); }
    // Impression events logged this run (two per notification).
    int ImpressionEventsLogged() const { return impressionEvents; }

private:
    void OnAdRevenuePaid(const AdImpressionInfo& info, std::string_view formatName);
    void LogImpression(const char* eventName, const AdImpressionInfo& info, std::string_view formatName);

    static inline Ref<ControllerFirebase> instance;
    bool registered = false;
    int impressionEvents = 0;
};

}  // namespace tt
