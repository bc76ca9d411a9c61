/*
 * Gives a reading table a two-picture screen and books its pile's takings as arcade income, with
 * each override running the base table's step first.
 */
#include "ai/arcade_machine.h"

#include "engine/game_object.h"
#include "engine/reflector.h"
#include "interactables/cash_register_interactable.h"

namespace tt {

TT_REGISTER_COMPONENT(ArcadeMachine)
TT_REGISTER_COMPONENT(BookShelf)

void ArcadeMachine::Reflect(Reflector& r) {
    ReadingTable::Reflect(r);
    r.Field("ArcadeAnimator", arcadeAnimator);
    r.Field("GameOverScene", gameOverScene);
}

void ArcadeMachine::Awake() {
    ReadingTable::Awake();
    if (CashRegisterInteractable* cash = CashContainer()) cash->LedgerSource = EarnSource::Arcade;
}

void ArcadeMachine::ArcadeAnimation(bool active) {
    // Either reference may be empty; the other object is still switched.
    if (GameObject* screen = arcadeAnimator.Get()) screen->SetActive(active);
    if (GameObject* over = gameOverScene.Get()) over->SetActive(!active);
}

}  // namespace tt
