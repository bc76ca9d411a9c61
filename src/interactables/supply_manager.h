// SupplyManager: the stock of fabric rolls per colour that the supply panel
// shows and fills for coins. SupplyCollection ("Configurations/
// SupplyCollection") configures one SupplyItem per colour; the live stock
// and the free fills left are saved in the game data's Supplies map as
// {"stock","freefills"} per colour and written after every change. Static;
// set up on first use in each run (a new World is a new run). Main thread.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/currency_types.h"
#include "engine/event.h"
#include "engine/function.h"
#include "engine/reflector.h"

namespace tt {

struct SupplyItem {
    tt::SupplyType supplyType = tt::SupplyType::RedRoll;
    int capacity = 0;
    int initialFreeFills = 0;
    int initialStock = 0;
    int costPerStock = 0;
    int fillAmount = 0;
    std::string icon;
    std::string supplyName;

    tt::SupplyType SupplyType() const { return supplyType; }
    int Capacity() const { return capacity; }
    int InitialFreeFills() const { return initialFreeFills; }
    int InitialStock() const { return initialStock; }
    int CostPerStock() const { return costPerStock; }
    int FillAmount() const { return fillAmount; }
    const std::string& Icon() const { return icon; }
    const std::string& SupplyName() const { return supplyName; }

    void Reflect(Reflector& r) {
        r.Field("SupplyType", supplyType);
        r.Field("Capacity", capacity);
        r.Field("InitialFreeFills", initialFreeFills);
        r.Field("InitialStock", initialStock);
        r.Field("CostPerStock", costPerStock);
        r.Field("FillAmount", fillAmount);
        r.Field("Icon", icon);
        r.Field("SupplyName", supplyName);
    }
};

struct SupplyCollection {
    static constexpr const char* PATH = "Configurations/SupplyCollection";
    std::vector<SupplyItem> supplyItems;
    void Reflect(Reflector& r) { r.Field("SupplyItems", supplyItems); }
};

// Saved state of one colour.
struct Supply {
    int stock = 0;
    int freefills = 0;
};

class SupplyManager {
public:
    static constexpr int TYPE_COUNT = 4;
    using StockAction = Func<void(int)>;

    static bool RequestSupply(SupplyType type, int amount);
    // False, with nothing changed and no free fill used, when the colour is
    // already at capacity or not configured: a paid fill there would buy nothing.
    static bool FillSupplyStock(SupplyType type, int amount);
    static bool FillSupplyStock(SupplyType type);
    // Whether FillSupplyStock(type) would fill: configured and below capacity.
    // Ask before taking a price, so a refused fill never costs anything.
    static bool CanFill(SupplyType type);
    static void FillAllSupplyStock(int amount);
    static void FillAllSupplyStock();

    static int GetStock(SupplyType type);
    static int GetCapacity(SupplyType type);
    static const std::string& GetIcon(SupplyType type);
    static const std::string& GetName(SupplyType type);
    static int GetFillCost(SupplyType type);
    static int GetFreeFills(SupplyType type);
    static bool HasSupply(SupplyType type, int amount);
    static bool IsFull(SupplyType type);
    static bool IsAllFull();
    static bool IsEmpty(SupplyType type);
    static bool IsAllEmpty();

    // The per-colour actions are replaced as a whole (combine before setting).
    static void SetOnSupplyChanged(SupplyType type, StockAction action);
    static void SetOnSupplyZeroed(SupplyType type, Action action);
    static Event<>& OnAnySupplyChanged();
    // Raised with the new stock after every change of that colour; any number
    // of listeners (the panel rows subscribe here, not through the action).
    static Event<int>& OnSupplyChanged(SupplyType type);

    // Tests: forget everything; the next call sets up afresh.
    static void ResetForTests();
    static void UseCollectionForTests(const SupplyCollection& collection);
};

}  // namespace tt
