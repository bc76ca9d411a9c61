// VendingUpgradeRule: the content checker's rule that every vending machine
// offers both of its upgrades - a capacity item and a fee item in its
// InteractionData, each with at least one price - so its panel never shows
// an upgrade that cannot be bought. Registered with the ContentChecker at
// start-up; runs only there, never during play.
#pragma once
#include <span>
#include <string>

#include "engine/content_checker.h"

namespace tt {

class VendingInteractable;

class VendingUpgradeRule {
public:
    // The scene rule: every machine of the built floor, locked ones included.
    static void CheckScene(const std::string& file, const World& world, ContentReport& report);
    static void Check(const std::string& file, std::span<VendingInteractable* const> machines,
                      ContentReport& report);
};

}  // namespace tt
