// Fixture for the AI tests: the real content copied to a temporary folder,
// with two test pools added (a customer and a shopping staff member, both
// built on the real character data), a helper to build a character around a
// test brain, and reading tables built from code.
#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../characters/character_fixture.h"
#include "ai/reading_table.h"
#include "characters/character_data.h"
#include "core/pooling_system.h"
#include "engine/resources.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/unlimited_slot_container_interactable.h"
#include "temp_dir.h"

namespace tt::test {

class AiTest : public CharacterTest {
protected:
    AiTest() {
        std::filesystem::copy(std::string(TT_ASSET_DIR) + "/Resources", root / "Resources",
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(root / "Resources/Pool/TestCharacters");
        for (const char* name : {"TestCustomer", "TestShoppingStaff"})
            std::filesystem::copy_file(
                std::string(TT_TEST_FIXTURES) + "/ai/" + name + ".json",
                root / ("Resources/Pool/TestCharacters/" + std::string(name) + ".json"));
        AddTestPools();
        Resources::SetAssetRoot(root.Str());
        Resources::ClearCache();
        bookData.Capacity = 20;
    }
    ~AiTest() override {
        Resources::SetAssetRoot(TT_ASSET_DIR);
        Resources::ClearCache();
    }

    // The real character data of a kind ("CustomerNormalData", "SalesWomanData", ...).
    static const CharacterData& RealData(const std::string& name) {
        const CharacterData* data = Resources::Load<CharacterData>("Characters/" + name);
        EXPECT_NE(data, nullptr) << name;
        static const CharacterData none;
        return data ? *data : none;
    }

    // A table whose book container holds books (0: none); free, active, not yet registered.
    ReadingTable* MakeTable(const std::string& id, int books, Vec3 at = Vec3(0.0f)) {
        GameObject* go = GameObject::Create(id);
        go->SetActive(false);
        go->transform()->SetPosition(at);
        GameObject* booksGo = GameObject::Create("Books", go->transform());
        auto* bookContainer = booksGo->AddComponent<UnlimitedSlotContainerInteractable>();
        bookContainer->InteractionId = id + "/Books";
        bookContainer->SetInteractionData(&bookData);
        bookContainer->ownedItemAmount = books;
        bookContainer->initialSlotCount = 4;
        GameObject* cashGo = GameObject::Create("Cash", go->transform());
        auto* cash = cashGo->AddComponent<CashRegisterInteractable>();
        cash->InteractionId = id + "/Cash";
        cash->SetInteractionData(&bookData);
        cash->initialSlotCount = 4;
        GameObject* chair = GameObject::Create("Chair", go->transform());
        auto* table = go->AddComponent<ReadingTable>();
        table->interactableID = id;
        table->bookContainer = bookContainer;
        table->cashContainer = cash;
        table->chairTransform = chair->transform();
        go->SetActive(true);
        return table;
    }

    InteractionData bookData;
    TempDir root;

private:
    void AddTestPools() {
        const std::string path = root / "Resources/Configurations/PoolCollection.json";
        nlohmann::json pools;
        std::ifstream(path) >> pools;
        // The test characters stand in for the real customers and staff of those pool types.
        for (auto& group : pools["List"]) {
            nlohmann::json kept = nlohmann::json::array();
            for (const auto& e : group["PoolElements"])
                if (e["Type"] != "CustomerNormal" && e["Type"] != "ShoppingStaff") kept.push_back(e);
            group["PoolElements"] = kept;
        }
        pools["List"].push_back(
            {{"groupName", "Test characters"},
             {"groupPath", "Pool/TestCharacters"},
             {"PoolElements",
              {{{"Type", "CustomerNormal"}, {"Path", "TestCustomer"}, {"Count", 2}},
               {{"Type", "ShoppingStaff"}, {"Path", "TestShoppingStaff"}, {"Count", 3}}}}});
        std::ofstream(path) << pools.dump(2);
        const std::string config = root / "Resources/Configurations/GameConfigurations.json";
        nlohmann::json tuning;
        std::ifstream(config) >> tuning;
        tuning["CustomerPoolTypes"] = {"CustomerNormal"};
        std::ofstream(config) << tuning.dump(2);
    }
};

}  // namespace tt::test
