// UpgradePersonelTab: one row of the staff-upgrade panel - an upgrade's
// worker picture, icon, name, next level and two prices (plain coins, or
// coins after a rewarded advertisement). A bought level lights the row's
// shine and shows the next price; the last level removes the row. A refused
// purchase warns, lights nothing and changes nothing. Pooled by
// HRUpgradePanel; main thread.
#pragma once
#include <string>

#include "economy/upgrade_item.h"
#include "engine/component_factory.h"
#include "ui/hr_tab.h"

namespace tt {

class HRUpgradePanel;
class Image;
class Text;

class UpgradePersonelTab : public HRTab {
public:
    TT_COMPONENT(UpgradePersonelTab)
    static constexpr const char* AD_PLACEMENT_PREFIX = "RewardedAd_";

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;

    // Deactivates the row when the item has no further level.
    void Load(const UpgradeItem& item, const UpgradePrices& prices);
    // The plain price; true when the level was bought.
    bool UpgradeWithoutAd();
    // Asks for the advertisement; true when it was asked for.
    bool UpgradeWithAd();
    static std::string AdPlacement(const std::string& upgradeName);

    int UpgradeId() const { return upgradeId; }
    int UpgradeWithoutAdPrice() const { return upgradeWithoutAdPrice; }
    int UpgradeWithAdPrice() const { return upgradeWithAdPrice; }
    bool GradientShown() const;

    // ---- authored ----
    Ref<Text> upgradeNameText;
    Ref<Text> upgradeLevelText;
    Ref<Image> personelImage;
    Ref<Image> upgradeIconImage;
    Ref<Button> upgradeWithoutAdButton;
    Ref<Button> upgradeWithAdButton;
    Ref<GameObject> upgradeWithAdCost;
    Ref<GameObject> upgradeWithAdNonCost;
    Ref<Text> upgradeWithoutAdCostText;
    Ref<Text> upgradeWithAdCostText;
    Ref<GameObject> upgradeGradient;  // the shine a bought level lights

private:
    HRUpgradePanel* Panel();
    // Buys one level of upgradeId at price, if it can still be bought; then the panel follows.
    static bool UpgradeWithPrice(Ref<UpgradePersonelTab> row, int upgradeId, int price);
    static void UpgradeAfterAd(Ref<UpgradePersonelTab> row, int upgradeId, int price);

    Ref<HRUpgradePanel> hrUpgradePanel;
    int upgradeId = -1;
    int upgradeWithoutAdPrice = 0;
    int upgradeWithAdPrice = 0;
    std::uint32_t plainClick = 0;
    std::uint32_t adClick = 0;
};

}  // namespace tt
