/*
 * Decides whose turn it is to pay at one register. A turn needs a listed cashier, enough time
 * since the last departure, and the first place among customers still alive. The caller passes in
 * the time, and only a successful dequeue restarts the pace. Entries of destroyed characters stay
 * in both lists until Prune removes them.
 */
#include "interactables/cashier_queue.h"

#include <algorithm>

#include "engine/log.h"
#include "interactables/iinteractor.h"

namespace tt {

CashierQueue::CashierQueue() {
    cashiers.reserve(RESERVED);
    customers.reserve(RESERVED);
}

bool CashierQueue::AddCashier(IInteractor* cashier, float transportTimeSeconds, std::string_view name) {
    if (!cashier) return false;
    if (IsCashier(cashier)) {
        Log::Error("{} cashier already added", name);
        return false;
    }
    cashiers.push_back({Ref<IInteractor>(cashier), transportTimeSeconds});
    RefreshTransportTime();
    return true;
}

bool CashierQueue::RemoveCashier(IInteractor* cashier, std::string_view name) {
    const auto it = std::find_if(cashiers.begin(), cashiers.end(),
                                 [cashier](const Cashier& c) { return cashier && c.who.Get() == cashier; });
    if (it == cashiers.end()) {
        Log::Error("{} couldn't removed", name);
        return false;
    }
    cashiers.erase(it);
    RefreshTransportTime();
    return true;
}

bool CashierQueue::IsCashier(IInteractor* cashier) const {
    return cashier && std::any_of(cashiers.begin(), cashiers.end(),
                                  [cashier](const Cashier& c) { return c.who.Get() == cashier; });
}

void CashierQueue::RefreshTransportTime() {
    // Starting from infinity leaves an empty list at NO_CASHIER_TIME. The minimum is cached, so
    // every change to the cashier list must be followed by this call.
    cashierTransportTime = NO_CASHIER_TIME;
    for (const Cashier& c : cashiers)
        cashierTransportTime = std::min(cashierTransportTime, c.transportTimeSeconds);
}

bool CashierQueue::IsCashierAvailable(float nowSeconds) const {
    // With hand-overs of 2.0 and 0.5 seconds and a departure at 10.0, the next turn opens just
    // after 10.5. The initial minus infinity lets the first customer pay without a wait.
    return !cashiers.empty() && nowSeconds > lastCustomerInteractTime + cashierTransportTime;
}

bool CashierQueue::Enqueue(IInteractor* customer) {
    if (!customer || PlaceOf(customer) > 0) return false;
    customers.emplace_back(customer);
    return true;
}

bool CashierQueue::Dequeue(IInteractor* customer, float nowSeconds) {
    const auto it = std::find_if(customers.begin(), customers.end(), [customer](const Ref<IInteractor>& c) {
        // The null test keeps a null argument from matching an entry whose character is gone.
        return customer && c.Get() == customer;
    });
    if (it == customers.end()) return false;
    customers.erase(it);
    lastCustomerInteractTime = nowSeconds;
    return true;
}

int CashierQueue::PlaceOf(IInteractor* customer) const {
    if (!customer) return 0;
    // Destroyed customers still count here: with a dead entry in front, the second customer is
    // already Head but has place 2 until Prune.
    for (std::size_t i = 0; i < customers.size(); ++i)
        if (customers[i].Get() == customer) return static_cast<int>(i) + 1;
    return 0;
}

bool CashierQueue::CheckCustomerTurn(IInteractor* customer, float nowSeconds) const {
    return customer && IsCashierAvailable(nowSeconds) && Head() == customer;
}

IInteractor* CashierQueue::Head() const {
    for (const Ref<IInteractor>& c : customers)
        if (c) return c.Get();
    return nullptr;
}

void CashierQueue::Prune() {
    std::erase_if(customers, [](const Ref<IInteractor>& c) { return !c; });
    const std::size_t before = cashiers.size();
    std::erase_if(cashiers, [](const Cashier& c) { return !c.who; });
    // A destroyed cashier may have been the fastest, so the cached time is rebuilt once one is
    // dropped.
    if (cashiers.size() != before) RefreshTransportTime();
}

}  // namespace tt
