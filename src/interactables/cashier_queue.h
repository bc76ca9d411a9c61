// CashierQueue: who is serving at a cash register and who waits to pay. The
// cashiers (each with the seconds one hand-over takes) set the pace: one
// customer per fastest hand-over, counted from the last departure, and none
// while nobody serves. Customers wait first in first out. A plain member of
// the register; no allocation after construction below RESERVED entries.
// Main thread, game-logic phases.
#pragma once
#include <limits>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace tt {

class IInteractor;

class CashierQueue {
public:
    static constexpr std::size_t RESERVED = 64;
    static constexpr float NO_CASHIER_TIME = std::numeric_limits<float>::infinity();

    CashierQueue();

    // ---- cashiers ----
    // False (and a log line naming who) when already listed / not listed.
    bool AddCashier(IInteractor* cashier, float transportTimeSeconds, std::string_view name);
    bool RemoveCashier(IInteractor* cashier, std::string_view name);
    bool IsCashier(IInteractor* cashier) const;
    int CashierCount() const { return static_cast<int>(cashiers.size()); }
    // The fastest listed cashier's hand-over time; infinite with none.
    float CashierTransportTime() const { return cashierTransportTime; }
    // Someone serves and the pace since the last departure has passed.
    bool IsCashierAvailable(float nowSeconds) const;

    // ---- customers ----
    // False when already queued.
    bool Enqueue(IInteractor* customer);
    // Removes it wherever it stands (the others keep their order) and starts
    // the pace from nowSeconds; false when it was not queued.
    bool Dequeue(IInteractor* customer, float nowSeconds);
    // 1-based place, 0 when not queued.
    int PlaceOf(IInteractor* customer) const;
    bool CheckCustomerTurn(IInteractor* customer, float nowSeconds) const;
    int Count() const { return static_cast<int>(customers.size()); }
    bool IsEmpty() const { return customers.empty(); }
    IInteractor* Head() const;
    float LastCustomerInteractTime() const { return lastCustomerInteractTime; }

    // Forgets characters that were destroyed meanwhile.
    void Prune();

private:
    struct Cashier {
        Ref<IInteractor> who;
        float transportTimeSeconds = 0.0f;
    };
    void RefreshTransportTime();

    std::vector<Cashier> cashiers;
    std::vector<Ref<IInteractor>> customers;
    float lastCustomerInteractTime = -std::numeric_limits<float>::infinity();
    float cashierTransportTime = NO_CASHIER_TIME;
};

}  // namespace tt
