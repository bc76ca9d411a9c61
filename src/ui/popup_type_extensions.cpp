/*
 * Turns a panel type into its blueprint name with a switch over string literals, so the returned
 * view stays valid for the whole run.
 */
#include "ui/popup_type_extensions.h"

namespace tt {

std::string_view PopupTypeExtantions::GetPopupPrefabName(PopupType type) {
    switch (type) {
        case PopupType::GamePlayPanel:
            return "GamePlayPanel";
        // This name and the next differ from their enumerators, so names cannot be derived from
        // the type.
        case PopupType::HRBuyStaffPanel:
            return "HRStaffPanel";
        case PopupType::HRUpgradeStaffPanel:
            return "HRUpgradePanel";
        case PopupType::ATMPanel:
            return "ATMPanel";
        case PopupType::VendingPanel:
            return "VendingPanel";
        case PopupType::SupplyPanel:
            return "SupplyPanel";
        case PopupType::SwitchScenePanel:
            return "SwitchScenePanel";
        case PopupType::OffScreenIndicatorPanel:
            return "OffScreenIndicatorPanel";
        case PopupType::TipBoxPanel:
            return "TipBoxPanel";
        case PopupType::AwayEarningsPanel:
            return "AwayEarningsPanel";
    }
    return "";
}

}  // namespace tt
