// HirePersonalTab: one row of the hire panel - a worker's portrait, name and
// two prices (plain coins, or coins after a rewarded advertisement). A tailor
// whose machine is not bought reads "LOCKED" and is covered, as is a worker
// already hired. A hire goes through the staff service's money path; only a
// hire that went through closes the panel, a refused one warns and keeps it
// open. Pooled by HRStaffPanel; main thread.
#pragma once
#include <string>

#include "engine/component_factory.h"
#include "ui/hr_tab.h"

namespace tt {

class HRStaffPanel;
class Image;
class Text;
struct StaffData;

class HirePersonalTab : public HRTab {
public:
    TT_COMPONENT(HirePersonalTab)
    static constexpr const char* LOCKED_TEXT = "LOCKED";
    static constexpr const char* AD_PLACEMENT_PREFIX = "RewardedAD_Unlock_";

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;

    void Load(const StaffData& staff);
    // The plain price; true when the worker was hired.
    bool BuyWithoutAd();
    // Asks for the advertisement; true when it was asked for.
    bool BuyWithAd();
    static std::string AdPlacement(const std::string& staffName);

    int StaffId() const { return staffId; }
    bool IsLocked() const { return isLocked; }
    int UnlockWithoutADCost() const { return unlockWithoutADCost; }
    int UnlockWithADCost() const { return unlockWithADCost; }

    // ---- authored ----
    Ref<Text> staffNameText;
    Ref<Image> image;
    Ref<Button> buyWithoutADButton;
    Ref<Button> buyWithADButton;
    Ref<GameObject> buyWithAdCost;
    Ref<GameObject> buyWithAdNonCost;
    Ref<Text> buyWithoutADCostText;
    Ref<Text> buyWithADCostText;

private:
    HRStaffPanel* Panel();
    // Hires staffId at cost; on success the panel refreshes and closes.
    static bool BuyWithCost(Ref<HirePersonalTab> row, int staffId, int cost);
    // The advertisement was watched: hires staffId only if still for hire at that price.
    static void HireAfterAd(Ref<HirePersonalTab> row, int staffId, int price);
    bool Hired() const;

    Ref<HRStaffPanel> hrStaffPanel;
    int staffId = -1;
    int unlockWithoutADCost = 0;
    int unlockWithADCost = 0;
    bool isLocked = false;
    std::uint32_t plainClick = 0;
    std::uint32_t adClick = 0;
};

}  // namespace tt
