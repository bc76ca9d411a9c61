/*
 * Listens for paid impressions of the three ad formats and writes each one to the analytics
 * journal as two records that differ only in event name. Awake settles which instance is the live
 * one, and only that instance subscribes, so a second copy in a reloaded scene cannot double the
 * records.
 */
#include "services/controller_firebase.h"

#include <string>

#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/log.h"
#include "services/ad_revenue_notifications.h"
#include "services/analytics_journal.h"

namespace tt {

TT_REGISTER_COMPONENT(ControllerFirebase)

void ControllerFirebase::Awake() {
    if (ControllerFirebase* live = instance.Get(); live && live != this) {
        gameObject()->SetActive(false);
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    // Set only on the surviving instance. OnEnable tests it, so a duplicate on its way out
    // subscribes to nothing.
    registered = true;
    GameObject::DontDestroyOnLoad(gameObject());
    // Firebase's dependency check has nothing to check without its SDK.
    Log::Info("firebase: this build carries no Firebase SDK; ad impressions go to the analytics journal");
}

void ControllerFirebase::OnEnable() {
    if (!registered) return;
    Listen(AdRevenueNotifications::InterstitialPaid(),
           [this](const AdImpressionInfo& info) { OnAdRevenuePaid(info, "Fullscreen"); });
    Listen(AdRevenueNotifications::RewardedPaid(),
           [this](const AdImpressionInfo& info) { OnAdRevenuePaid(info, "Rewarded Video"); });
    Listen(AdRevenueNotifications::BannerPaid(),
           [this](const AdImpressionInfo& info) { OnAdRevenuePaid(info, "Banner"); });
}

void ControllerFirebase::OnDestroy() {
    // A duplicate is destroyed too, and without this comparison its end would clear the pointer to
    // the live instance.
    if (instance.Get() == this) instance = nullptr;
}

void ControllerFirebase::OnAdRevenuePaid(const AdImpressionInfo& info, std::string_view formatName) {
    LogImpression("ad_impression", info, formatName);
    LogImpression("custom_ad_impression", info, formatName);
}

void ControllerFirebase::LogImpression(const char* eventName, const AdImpressionInfo& info,
                                       std::string_view formatName) {
    // Counted before the journal check, so the total rises even while the journal is closed. One
    // rewarded impression adds 2, one for each event name.
    ++impressionEvents;
    if (!AnalyticsJournal::IsOpen()) return;
    Json record = Json::object();
    record["kind"] = "impression";
    record["event"] = eventName;
    // p refers into record, so the fields set through it land in the nested object that Write
    // receives.
    Json& p = record["parameters"] = Json::object();
    p["ad_platform"] = AD_PLATFORM;
    p["ad_source"] = info.NetworkName;
    p["ad_unit_name"] = info.AdUnitIdentifier;
    p["ad_format"] = std::string(formatName);
    p["value"] = info.Revenue;
    p["currency"] = CURRENCY;
    AnalyticsJournal::Write(record);
}

}  // namespace tt
