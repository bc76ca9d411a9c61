// EventService: the game-wide events that no single manager owns. A
// persistent manager reached through Singleton<EventService>; its events
// outlive every level object. Components therefore subscribe with
// Component::Listen(EventService::Instance()->OnMoneyUpdate, ...), which ends
// the subscription when the component is disabled or destroyed; code without
// a component passes an owner to Event::Subscribe or unsubscribes itself.
// Raise and listen from any frame phase (main thread).
#pragma once
#include <cstdint>

#include "core/character_types.h"
#include "core/progress_types.h"
#include "core/singleton.h"
#include "engine/event.h"

namespace tt {

class EventService : public Singleton<EventService> {
public:
    TT_SINGLETON(EventService)

    // true when a customer was spawned, false when one was removed.
    Event<bool> OnCustomerCountChanged;
    Event<> OnMoneyUpdate;
    // Coins the player is about to collect (owned bales x MoneyPerOneBale).
    Event<std::int32_t> TotalEarnMoney;
    // A customer paid and is on the way out, with the number of items she
    // paid for; raised by the customer's brain.
    Event<std::int32_t> OnCustomerServed;
    // A customer stepped into the store (raised once she exists).
    Event<> OnCustomerSpawned;
    // An arcade reader paid for one book into her machine's pile (coins:
    // the bales x MoneyPerOneBale), and one left after reading at least one book.
    Event<std::int32_t> OnArcadeBookPaid;
    Event<> OnReaderServed;
    // A personal timed upgrade of this kind of character expired.
    Event<CharacterType> OnDeletedStaffBuff;
    Event<bool> OnATMAdReward;
    Event<FrenzyType> OnFrenzyApplied;
};

}  // namespace tt
