// Test doubles for the station protocol: a tiny concrete station that records
// what it is asked, a container-like station with stock, and an interactor
// that plays the player's (or an agent's) side of the protocol with an
// optional fill bar.
#pragma once
#include <string>
#include <vector>

#include "core/configuration_service.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "interactables/fill_bar_controller.h"
#include "interactables/interactable.h"
#include "interactables/interaction_manager.h"
#include "interactables/istock_holder.h"

namespace tt::test {

// Each protocol override writes its note first and then passes the call to Interactable. That
// order matters: whatever the base class triggers, such as the interactor's own end, lands in the
// journal after the station's entry.
class TestStation : public Interactable {
public:
    InteractableType kind = InteractableType::SupplyStation;
    bool fillBar = true;
    bool loadAccepts = true;
    // Not owned, and may be null, in which case nothing is recorded. Several stations and
    // interactors may share one journal to show their common order.
    std::vector<std::string>* journal = nullptr;
    int hideCapacityCalls = 0;

    InteractableType interactableType() const override { return kind; }
    bool showFillBar() const override { return fillBar; }
    void HideCapacity() override { ++hideCapacityCalls; }
    bool LoadInteraction(IInteractor* interactor) override {
        Note("load");
        // Comes after the note and before the base call, so a refusal is recorded but leaves no
        // loaded entry.
        if (!loadAccepts) return false;
        return Interactable::LoadInteraction(interactor);
    }
    void StartInteraction(IInteractor* interactor, Action callback) override {
        Note("start");
        Interactable::StartInteraction(interactor, std::move(callback));
    }
    void EndInteraction(IInteractor* interactor, bool isCompleted, InteractionEndCheck check) override {
        Note(isCompleted ? "end:done" : "end:cancelled");
        Interactable::EndInteraction(interactor, isCompleted, std::move(check));
    }

private:
    void Note(const char* what) {
        // Gives entries such as "load Desk". The id is read at the time of the call, so it must be
        // set before the first one.
        if (journal) journal->push_back(std::string(what) + " " + InteractionId);
    }
};

// Adds stock to the recording station. Tests set the amounts directly; nothing here changes them
// when an interaction runs.
class TestContainer : public TestStation, public IStockHolder {
public:
    TestContainer() { kind = InteractableType::Container; }
    std::vector<CharacterType> getters{CharacterType::Customer};
    int owned = 0;
    int capacity = 4;
    bool HasGetter(CharacterType type) const override {
        // An empty list of getters turns everyone away.
        for (CharacterType g : getters)
            if (g == type) return true;
        return false;
    }
    int OwnedItemAmount() const override { return owned; }
    // With the default capacity of 4, owned 3 is not full, while 4 or more is. A capacity of 0 is
    // full from the start.
    bool IsFull() override { return owned >= capacity; }
};

// Plays the brain's side: load, fill bar (when it has one), start, and the completion action.
class FakeInteractor : public Component, public IInteractor {
public:
    CharacterType type = CharacterType::Saler;
    float transportTimeSeconds = 0.5f;
    std::vector<std::string>* journal = nullptr;
    // Stations in the order they ended. The pointers are not owned and may outlive their station,
    // so after a destruction use only the count.
    std::vector<Interactable*> ended;

    // There are no carry or character controllers behind this double, so code that asks for either
    // gets null.
    CarryController* carryController() override { return nullptr; }
    CharacterType characterType() const override { return type; }
    ICharacterController* characterController() override { return nullptr; }

    void Interact(Interactable* station) override {
        // A refused load ends here: no bar is shown and no start is queued.
        if (!station->LoadInteraction(this)) return;
        Load(station, transportTimeSeconds, station->GetIcon());
    }
    void Load(Interactable* station, float seconds, std::string_view icon) override {
        Ref<Interactable> target(station);
        Ref<FakeInteractor> self(this);
        // May run only when the bar is full, by which time either side may be destroyed. The Refs
        // let it notice that and do nothing, where raw pointers would dangle.
        Action start = [target, self] {
            if (!target || !self) return;
            Ref<Interactable> t = target;
            Ref<FakeInteractor> s = self;
            // The station decides when to call this, so it holds Refs of its own and checks them
            // again before ending the interaction as completed.
            target->StartInteraction(self.Get(), [t, s] {
                if (t && s) t->EndInteraction(s.Get(), true, {});
            });
        };
        FillBarController* bar = GetComponent<FillBarController>();
        // Needs both a bar on this object and a station that wants one; otherwise the start runs
        // before Load returns. The station goes along as the key by which Hide later finds the
        // right fill.
        if (bar && station->showFillBar())
            bar->Show(seconds, icon, station, std::move(start));
        else
            start();
    }
    void EndInteraction(Interactable* station) override {
        if (journal) journal->push_back("interactor-end " + station->InteractionId);
        ended.push_back(station);
        // Names the station, so ending one interaction does not cancel a fill already shown for
        // another.
        if (FillBarController* bar = GetComponent<FillBarController>()) bar->Hide(station);
    }
    bool CheckInRange(Interactable* station) override {
        return InteractionManager::CheckInRange(transform(), station, true);
    }
    // Walking away: what the player brain does for a station it leaves.
    void Leave(Interactable* station) {
        // Hides first so the queued start cannot fire for an interaction that is over. The
        // station's end then calls back into EndInteraction above, where the second Hide finds
        // nothing left to cancel.
        if (FillBarController* bar = GetComponent<FillBarController>()) bar->Hide(station);
        station->EndInteraction(this, false, {});
    }
};

// A station built inactive so its fields are set before it initialises.
template <class T = TestStation>
T* MakeStation(const std::string& id, const InteractionData* data, Vec3 position = Vec3(0.0f),
               std::vector<std::string>* journal = nullptr) {
    GameObject* go = GameObject::Create(id);
    // T must have TestStation's journal member. Everything up to the last SetActive happens while
    // the object is inactive, so any new field that initialisation reads belongs in between.
    go->SetActive(false);
    go->transform()->SetPosition(position);
    T* station = go->AddComponent<T>();
    station->InteractionId = id;
    station->SetInteractionData(data);
    station->journal = journal;
    go->SetActive(true);
    return station;
}

inline FakeInteractor* MakeInteractor(const char* name, CharacterType type, bool withFillBar,
                                      Vec3 position = Vec3(0.0f)) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    FakeInteractor* interactor = go->AddComponent<FakeInteractor>();
    // Set before the bar is added, so the interactor and its type are in place when the controller
    // is created.
    interactor->type = type;
    if (withFillBar) go->AddComponent<FillBarController>();
    return interactor;
}

}  // namespace tt::test

namespace tt::test {

// A beacon station whose interaction area stands at areaPosition (world).
inline TestStation* MakeBeaconStation(const std::string& id, const InteractionData* data, Vec3 position,
                                      Vec3 areaPosition) {
    GameObject* go = GameObject::Create(id);
    go->SetActive(false);
    go->transform()->SetPosition(position);
    GameObject* area = GameObject::Create("Area", go->transform());
    // Placed in world space after parenting, so the area ends up at areaPosition wherever the
    // station stands.
    area->transform()->SetPosition(areaPosition);
    auto* station = go->AddComponent<TestStation>();
    station->InteractionId = id;
    station->SetInteractionData(data);
    // Has to be known before activation, because the beacon icon is put under this transform.
    station->interactionArea = area->transform();
    go->SetActive(true);
    return station;
}

}  // namespace tt::test
