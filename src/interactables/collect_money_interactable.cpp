/*
 * Lets the player collect a register's pile from a separate mat by passing the interaction on to
 * the register on the parent object. The mat holds no money itself: it checks the conditions,
 * starts the register's own interaction and then finishes its own loading. Whether a cashier is
 * hired comes from one query shared by all mats.
 */
#include "interactables/collect_money_interactable.h"

#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "interactables/iinteractor.h"
#include "interactables/istock_holder.h"

namespace tt {

TT_REGISTER_COMPONENT(CollectMoneyInteractable)

namespace {
CollectMoneyInteractable::CashierHiredQuery& HiredQuery() {
    // Built on first use, so the query can be installed before any mat exists.
    static CollectMoneyInteractable::CashierHiredQuery query;
    return query;
}
}  // namespace

void CollectMoneyInteractable::SetCashierHiredQuery(CashierHiredQuery query) {
    HiredQuery() = std::move(query);
}

bool CollectMoneyInteractable::IsAnyCashierHired() {
    // No roster to ask means nobody was hired: the mat stays closed.
    CashierHiredQuery& query = HiredQuery();
    return query ? query() : false;
}

void CollectMoneyInteractable::Initialize() {
    FindRegister();
    Interactable::Initialize();
}

void CollectMoneyInteractable::FindRegister() {
    // Keeps a register already found; otherwise the search runs again, so a failed one is retried
    // at the next interaction.
    if (cashRegisterInteractable) return;
    Transform* parent = transform()->parent();
    if (!parent) return;
    std::vector<Interactable*> candidates;
    parent->gameObject()->GetComponents<Interactable>(candidates);
    for (Interactable* candidate : candidates) {
        // Takes the first sibling component that is both a cash register and a stock holder, since
        // LoadInteraction needs both sides of it.
        if (candidate != this && candidate->interactableType() == InteractableType::CashRegister &&
            dynamic_cast<IStockHolder*>(candidate)) {
            cashRegisterInteractable = candidate;
            return;
        }
    }
    Log::Error("CollectMoneyInteractable '{}': no cash register on the parent object", gameObject()->name());
}

IStockHolder* CollectMoneyInteractable::stock() const {
    return dynamic_cast<IStockHolder*>(cashRegisterInteractable.Get());
}

bool CollectMoneyInteractable::LoadInteraction(IInteractor* interactor) {
    FindRegister();
    Interactable* reg = cashRegisterInteractable.Get();
    IStockHolder* pile = stock();
    if (!interactor || !reg || !pile) return false;
    const CharacterType who = interactor->characterType();
    if (!pile->HasGetter(who) || pile->OwnedItemAmount() <= 0 || !IsAnyCashierHired() ||
        who != CharacterType::Saler)
        return false;
    if (reg->LoadInteraction(interactor)) {
        Ref<Interactable> regRef(reg);
        Ref<IInteractor> who2(interactor);
        // The callback holds Refs and tests both, because the register or the player may be
        // destroyed before it runs.
        reg->StartInteraction(interactor, [regRef, who2] {
            if (regRef && who2) regRef->EndInteraction(who2.Get(), true, {});
        });
    }
    // The result is the mat's own, whether or not the register accepted the interaction.
    return FinalLoadInteraction(interactor);
}

}  // namespace tt
