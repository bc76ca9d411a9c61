// Fixture for end-to-end tests on the real first floor: boots the start-up
// scene as the game does and finds the player and the stations by id.
#pragma once
#include "core/core_fixture.h"
#include "interactables/container_interactable.h"
#include "interactables/interaction_manager.h"
#include "support/store_boot.h"

namespace tt::test {

class FloorTest : public CoreTest {
protected:
    // The player once the floor has loaded and spawned her; null if it did not.
    GameObject* Boot() { return BootStore(world); }
    template <class T = ContainerInteractable>
    T* Station(const char* id) {
        return dynamic_cast<T*>(InteractionManager::Instance()->GetInteractableById(id));
    }
};

}  // namespace tt::test
