// The content checker's vending rule: a machine must offer both its
// upgrades with at least one price each, except the automatic machine's fee,
// which nobody pays and so must not be sold; the real floors keep it.
#include "interactables/vending_upgrade_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "engine/game_object.h"
#include "interactables/vending_auto_interactable.h"
#include "interactables/vending_interactable.h"

namespace tt::test {
namespace {

// Each table test builds one bare machine per row, gives it the row's upgrade items, runs the rule
// on it and compares the reported lines with the expected ones. The last test runs the whole
// content check over the game's resource folder instead and looks only at the lines about vending
// machines.
class VendingUpgradeRuleTest : public CoreTest {};

TEST_F(VendingUpgradeRuleTest, BothUpgradesNeedAPrice) {
    // An upgrade is known by its place in the list, 0 for capacity and 1 for fee, not by its name:
    // the "both priced" row uses this "Capacity" item twice and expects no problem.
    const InteractionUpgradeItem priced{"Capacity", 1.5f, 2.0f, {100}};
    const InteractionUpgradeItem unpriced{"Fee", 1.0f, 1.0f, {}};
    struct Case {
        const char* name;
        std::vector<InteractionUpgradeItem> items;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"both priced", {priced, priced}, {}},
        {"fee without prices",
         {priced, unpriced},
         {"Scenes/Test.json: $: vending machine m1 (Interactions/Test): upgrade 1 (fee) has no price"}},
        {"only one item",
         {priced},
         {"Scenes/Test.json: $: vending machine m1 (Interactions/Test): upgrade 1 (fee) is missing from "
          "UpgradeItems"}},
        {"none",
         {},
         {"Scenes/Test.json: $: vending machine m1 (Interactions/Test): upgrade 0 (capacity) is missing from "
          "UpgradeItems",
          "Scenes/Test.json: $: vending machine m1 (Interactions/Test): upgrade 1 (fee) is missing from "
          "UpgradeItems"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("m1");
        go->SetActive(false);
        auto* machine = go->AddComponent<VendingInteractable>();
        machine->InteractionId = "m1";
        machine->InteractionDataPath = "Interactions/Test";
        // Handed over by address below, so it is declared in the loop body, where it outlives the
        // check, the Destroy and the frame that follows.
        InteractionData data;
        data.UpgradeItems = c.items;
        machine->SetInteractionData(&data);
        ContentReport report;
        VendingInteractable* machines[] = {machine};
        VendingUpgradeRule::Check("Scenes/Test.json", machines, report);
        std::vector<std::string> lines;
        for (const ContentProblem& p : report.problems) lines.push_back(p.Line());
        // The whole lists are compared, so an extra line, a lost one or a changed order fails the
        // row; with no items at all, capacity must be reported before fee.
        EXPECT_EQ(lines, c.problems);
        GameObject::Destroy(go);
        // Runs a frame after the Destroy, before the next row creates another object named m1.
        Frames(1);
    }
}

TEST_F(VendingUpgradeRuleTest, AnAutomaticMachinesFeeIsNotForSale) {
    const InteractionUpgradeItem priced{"Capacity", 1.5f, 2.0f, {100}};
    const InteractionUpgradeItem unpriced{"Fee", 1.0f, 1.0f, {}};
    struct Case {
        const char* name;
        std::vector<InteractionUpgradeItem> items;
        std::vector<std::string> problems;
    };
    // The fee turns round here: without prices it passes, with prices it is reported. Capacity
    // keeps the ordinary rule and wording, so the row with both unpriced expects one line, not
    // two.
    const Case cases[] = {
        {"fee without prices", {priced, unpriced}, {}},
        {"fee priced",
         {priced, priced},
         {"Scenes/Test.json: $: automatic vending machine a1 (Interactions/Test): upgrade 1 (fee) has "
          "prices, but "
          "no customer pays it a fee; leave its Prices empty"}},
        {"capacity without prices",
         {unpriced, unpriced},
         {"Scenes/Test.json: $: vending machine a1 (Interactions/Test): upgrade 0 (capacity) has no price"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("a1");
        go->SetActive(false);
        auto* machine = go->AddComponent<VendingAutoInteractable>();
        machine->InteractionId = "a1";
        machine->InteractionDataPath = "Interactions/Test";
        InteractionData data;
        data.UpgradeItems = c.items;
        machine->SetInteractionData(&data);
        ContentReport report;
        // The array holds base class pointers, so the rule has to tell an automatic machine by the
        // object itself; the call passes nothing else that marks it as one.
        VendingInteractable* machines[] = {machine};
        VendingUpgradeRule::Check("Scenes/Test.json", machines, report);
        std::vector<std::string> lines;
        for (const ContentProblem& p : report.problems) lines.push_back(p.Line());
        EXPECT_EQ(lines, c.problems);
        GameObject::Destroy(go);
        Frames(1);
    }
}

TEST_F(VendingUpgradeRuleTest, TheRealFloorsKeepTheRule) {
    ContentReport report = ContentChecker::CheckAll(std::string(TT_ASSET_DIR) + "/Resources");
    // Problems of other kinds do not fail this test. The text searched for occurs in both
    // wordings, "vending machine m1" and "automatic vending machine a1", so rewording the rule's
    // messages means changing it here too.
    for (const ContentProblem& p : report.problems)
        EXPECT_EQ(p.Line().find("vending machine"), std::string::npos) << p.Line();
}

}  // namespace
}  // namespace tt::test
