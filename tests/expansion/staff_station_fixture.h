// Fixture for the floor staff stations on the real first floor: the real
// player with her money pouch (ExpansionTest) and a hire or upgrade station
// built in code on an empty stretch of floor - its offer (sign with picture,
// name, price and fill bar) under one visual area - so the real brain loads
// it as she stands at the sign.
#pragma once
#include <string>

#include "engine/transform.h"
#include "expansion/interactable_staff_station.h"
#include "expansion_fixture.h"

namespace tt::test {

class StaffStationTest : public ExpansionTest {
protected:
    // Boots the floor with the tutorial done, these workers already hired and this many coins.
    GameObject* BootWithStaff(int coins, const std::string& hiredIds, const std::string& extraSaveKeys = "") {
        StoreSave(
            fmt::format(
                R"({{"Currency":{{"Coin":{}}},"Unlock":{{"TutorialStep":[0,1,2,3,4],"Staff":[{}]}}{}}})",
                coins, hiredIds, extraSaveKeys)
                .c_str());
        ConfigurationService::Mutable().MoneyPerOneBale = 10;
        player = Boot();
        return player;
    }

    // Built inactive, so every authored field is in place when it initialises.
    template <class T>
    T* MakeStation(const std::string& id, Vec3 at = {SPOT_X, 0.0f, SPOT_Z}) {
        GameObject* go = GameObject::Create(id);
        go->SetActive(false);
        go->transform()->SetPosition(at);
        GameObject* visual = GameObject::Create("Visual", go->transform());
        GameObject* sign = GameObject::Create("Sign", visual->transform());
        GameObject* fill = GameObject::Create("Fill", sign->transform());
        GameObject* picture = GameObject::Create("Picture", sign->transform());
        GameObject* name = GameObject::Create("Name", sign->transform());
        auto* station = go->AddComponent<T>();
        station->InteractionId = id;
        station->visualArea = visual;
        station->CostUI = sign;
        station->costText = sign->AddComponent<Text>();
        station->payFillBar = fill->AddComponent<Image>();
        station->expendImage = picture->AddComponent<Image>();
        station->staffText = name->AddComponent<Text>();
        station->interactionArea = sign->transform();
        data.isUseBeacon = true;
        data.InteractionRange = 1.0f;
        station->SetInteractionData(&data);
        go->SetActive(true);
        return station;
    }

    void StandAt(InteractableStaffStation* station) {
        player->transform()->SetPosition(station->CostUI->transform()->Position());
    }
    using ExpansionTest::StandAt;

    // Runs frame by frame until done() holds or the seconds are up; whether it held.
    template <class F>
    bool RunUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
};

}  // namespace tt::test
