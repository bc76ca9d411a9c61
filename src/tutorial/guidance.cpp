/*
 * Leads the player after the tutorial with two separate aids: a floor text that introduces a
 * station, and an arrow over a station worth using. Update collects frame time until a decision is
 * due, clears both aids if Quiet() says so, then handles the text and last the arrow. The tutorial
 * uses the same single text and arrow, so introducing and pointed record which station Guidance
 * itself has marked, and it takes down only markers it put up.
 */
#include "tutorial/guidance.h"

#include <limits>

#include "carry/carry_controller.h"
#include "characters/joystick_brain.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/key_value_store.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "expansion/expendable.h"
#include "expansion/interactable_staff_station.h"
#include "interactables/container_interactable.h"
#include "interactables/interaction_manager.h"
#include "interactables/station_panels.h"
#include "tutorial/point_to_object_arrow.h"
#include "tutorial/spawn_text.h"
#include "tutorial/tutorial_manager.h"
#include "ui/panel_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(Guidance)

namespace {
// A price sign on offer and what is left to pay on it; -1 when it is none.
int OfferedPrice(Interactable& station) {
    if (auto* tile = dynamic_cast<Expendable*>(&station)) {
        if (tile->isExpended || tile->unlocksWithAd || !tile->RequirementsMet() || !tile->IsAvailable())
            return -1;
        GameObject* sign = tile->lockedPart.Get();
        // A tile without a locked part counts as showing its sign. A cost of 0 is still an offer
        // to ChooseTarget; only -1 means none.
        return !sign || sign->activeInHierarchy() ? tile->CostAfterLandings() : -1;
    }
    if (auto* desk = dynamic_cast<InteractableStaffStation*>(&station))
        return desk->isInteractable && desk->IsOffering() ? desk->CostAfterLandings() : -1;
    return -1;
}

int ProductOf(const Interactable& station) {
    const InteractionData* data = station.interactionData();
    return data ? data->CollectableObjectId : -1;
}

Vec3 SpotOf(Interactable& station) {
    Transform* t = station.ReferenceTransform();
    return t ? t->Position() : station.transform()->Position();
}
}  // namespace

bool Guidance::Quiet() {
    if (!TutorialManager::IsAvailable()) return true;
    TutorialManager* tutorial = TutorialManager::Instance();
    // Both tests are needed: a chain that is not playing at this instant but whose last step is
    // still open must keep guidance silent.
    if (tutorial->IsTutorialPlaying() || !tutorial->IsTutorialCompleted(TutorialType::DropSourceTutorial))
        return true;
    return StationPanels::Instance()->AnyOpen() ||
           PanelManager::Instance()->IsPanelShowed(PopupType::AwayEarningsPanel, true);
}

bool Guidance::CanRefill(JoystickBrain& player, const ContainerInteractable& shelf) {
    const int item = shelf.FillItemId();
    if (CarryController* carry = player.carryController()) {
        // The scratch list is a member so its memory is reused between decisions; it is emptied
        // first so goods seen for an earlier shelf cannot count.
        carriedScratch.clear();
        carry->GetAllCarriedObjects(PoolType::All, carriedScratch);
        for (const CollectableObject& held : carriedScratch)
            if (held.CollectableObjectId == item) return true;
    }
    for (Interactable* station : InteractionManager::Instance()->GetAllInteractables()) {
        auto* source =
            station && station != &shelf && station->interactableType() == InteractableType::Container
                ? dynamic_cast<ContainerInteractable*>(station)
                : nullptr;
        if (source && source->IsAvailable() && source->CanCharacterInteract(CharacterType::Saler) &&
            ProductOf(*source) == item && !source->IsEmpty())
            return true;
    }
    return false;
}

Interactable* Guidance::ChooseTarget(JoystickBrain& player) {
    const int coins = ExchangeService::GetValue(CurrencyType::Coin, 0);
    Interactable* cheapest = nullptr;
    int best = std::numeric_limits<int>::max();
    for (Interactable* station : InteractionManager::Instance()->GetAllInteractables()) {
        if (!station || !station->gameObject()->activeInHierarchy()) continue;
        const int price = OfferedPrice(*station);
        // With 50 coins and signs at 80, 30 and 30, the 80 is out of reach and the first 30 wins,
        // since an equal price does not replace it.
        if (price >= 0 && price <= coins && price < best) best = price, cheapest = station;
    }
    if (cheapest) return cheapest;
    for (Interactable* station : InteractionManager::Instance()->GetAllInteractables()) {
        auto* shelf = station && station->interactableType() == InteractableType::Container &&
                              station->gameObject()->activeInHierarchy()
                          ? dynamic_cast<ContainerInteractable*>(station)
                          : nullptr;
        // A limitless container needs no refill, and a shelf with even one item left is not empty
        // yet, so both are passed over.
        if (!shelf || !shelf->IsAvailable() || shelf->isLimitless || shelf->ownedItemAmount > 0) continue;
        if (!shelf->IsFiller(CharacterType::Saler) || !shelf->CanCharacterInteract(CharacterType::Customer))
            continue;
        // The first shelf that passes wins, in the manager's order; distance to the player plays
        // no part.
        if (CanRefill(player, *shelf)) return shelf;
    }
    return nullptr;
}

void Guidance::StopPointing() {
    // Without a station of our own the arrow may belong to a tutorial step, and stopping it here
    // would hide that step's marker.
    if (!pointed) return;
    pointed.Reset();
    PointToObjectArrow::StopArrowMove();
}

bool Guidance::IntroduceNext() {
    KeyValueStore& store = KeyValueStore::Current();
    for (Interactable* station : InteractionManager::Instance()->GetAllInteractables()) {
        const InteractionData* data = station ? station->interactionData() : nullptr;
        if (!data || data->IntroText.empty() || station->InteractionId.empty()) continue;
        if (!station->gameObject()->activeInHierarchy() || !station->IsAvailable()) continue;
        keyScratch.assign(INTRODUCED_KEY_PREFIX).append(station->InteractionId);
        if (store.HasKey(keyScratch)) continue;
        // For TicketTable1 the key is Guidance.Introduced.TicketTable1. It is written before the
        // text appears, so an introduction that is cut short is not shown again.
        store.SetString(keyScratch, "1");
        introducing = station;
        introSeconds = 0.0f;
        SpawnText::ShowSpawnText(SpotOf(*station), Vec3(0.0f, 0.0f, -1.2f), data->IntroText);
        return true;
    }
    return false;
}

void Guidance::Update() {
    const float dt = Time::UnscaledDeltaTime();
    // The count goes on after the station has disappeared. A value above zero without a station is
    // how the code below recognises a text left on the floor.
    if (introducing || introSeconds > 0.0f) introSeconds += dt;
    sinceDecision += dt;
    if (sinceDecision < DECIDE_EVERY_SECONDS) return;
    // The timers add the time really gathered, not the nominal quarter second: with frames of 0.1
    // s the decision falls on the third frame and step is 0.3.
    const float step = sinceDecision;
    sinceDecision = 0.0f;

    auto* main =
        InteractionManager::IsAvailable() ? InteractionManager::Instance()->GetMainInteractor() : nullptr;
    auto* player = dynamic_cast<JoystickBrain*>(main);
    if (!player || Quiet()) {
        StopPointing();
        // Hidden only when the text is Guidance's own, because a tutorial step may be showing its
        // message through the same SpawnText.
        if (introducing) SpawnText::HideSpawnText(), introducing.Reset();
        idleSeconds = 0.0f;
        calmSeconds = 0.0f;
        return;
    }
    calmSeconds += step;
    // A floor text stays for its time, or until she reaches the station it names.
    if (Interactable* shown = introducing.Get()) {
        if (introSeconds >= INTRO_SECONDS || player->CheckInRange(shown)) {
            SpawnText::HideSpawnText();
            introducing.Reset();
        }
    } else if (!introducing && introSeconds > 0.0f) {
        SpawnText::HideSpawnText();  // its station went away meanwhile
        introSeconds = 0.0f;
    }
    // One introduction at a time: the next station waits until the current text has gone.
    if (!introducing) {
        introSeconds = 0.0f;
        if (calmSeconds >= CALM_BEFORE_INTRO_SECONDS) IntroduceNext();
    }

    idleSeconds = player->IsInteracting() ? 0.0f : idleSeconds + step;
    if (idleSeconds < IDLE_SECONDS) {
        StopPointing();
        return;
    }
    Interactable* target = ChooseTarget(*player);
    // An unchanged target returns early; pointing again at every decision would keep restarting
    // the arrow's bob.
    if (target == pointed.Get()) return;
    StopPointing();
    if (!target) return;
    pointed = target;
    PointToObjectArrow::PointToObject(SpotOf(*target), ARROW_HEIGHT_METERS, 0.0f);
}

}  // namespace tt
