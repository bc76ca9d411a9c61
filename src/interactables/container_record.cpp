#include "interactables/container_record.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <iterator>

#include "carry/collectable_object_service.h"
#include "core/interactable_save_service.h"
#include "engine/json.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "interactables/container_interactable.h"
#include "interactables/container_slot.h"
#include "presentation/mat_service.h"

namespace tt {

bool SameKind(const CollectableObject& a, const CollectableObject& b) {
    return a.CollectableObjectId == b.CollectableObjectId &&
           a.ObjectMat.matColorGroup == b.ObjectMat.matColorGroup &&
           a.ObjectMat.matType == b.ObjectMat.matType;
}

namespace {
GMat LookOf(MatColorGroup group, MatType type) {
    GMat look;
    look.matColorGroup = group;
    look.matType = type;
    if (group != MatColorGroup::UNDEFINED)
        if (const GMat* m = MatService::GetMat(group, type)) look = *m;
    return look;
}
}  // namespace

// Written straight into one string (the record is stored on every hand-over,
// so no JSON tree is built for it); the same compact text a JSON dump gives.
std::string ContainerInteractable::GetSerializedData() const {
    std::string out;
    WriteSerializedData(out);
    return out;
}

void WriteContainerRecord(const std::vector<CollectableObject>& items, std::size_t room, bool growsByDoubling,
                          std::string& out, int rest, const CollectableObject& restKind) {
    out.clear();
    const std::size_t need = 2 + std::max(items.size(), room) * 44;
    if (out.capacity() < need) out.reserve(growsByDoubling ? need * 2 : need);
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        const CollectableObject& item = items[i];
        fmt::format_to(std::back_inserter(out), R"({}{{"Id":{},"MatColorGroup":{},"MatType":{}}})",
                       i ? "," : "", item.CollectableObjectId, static_cast<int>(item.ObjectMat.matColorGroup),
                       static_cast<int>(item.ObjectMat.matType));
    }
    if (rest > 0)
        fmt::format_to(std::back_inserter(out), R"({}{{"Id":{},"MatColorGroup":{},"MatType":{},"Count":{}}})",
                       items.empty() ? "" : ",", restKind.CollectableObjectId,
                       static_cast<int>(restKind.ObjectMat.matColorGroup),
                       static_cast<int>(restKind.ObjectMat.matType), rest);
    out += ']';
}

void ContainerInteractable::WriteSerializedData(std::string& out) const {
    // Room for a full container at once, so a pile that grows keeps its
    // buffer: a limitless one that counts its rest lists at most its cap and
    // one count; one that lists everything grows it by doubling, not bale by bale.
    const int cap = RestCap();
    const std::size_t room = isLimitless ? static_cast<std::size_t>(cap >= 0 ? cap + 1 : 0)
                                         : static_cast<std::size_t>(std::max(GetCapacity(), 0));
    WriteContainerRecord(objectDatas, room, isLimitless && cap < 0, out, heldRest, restKind);
}

std::string ContainerInteractable::ClampToValidRange() {
    const int capacity = GetCapacity();
    if (KeepsWholeSavedPile() || ownedItemAmount <= capacity) return {};
    const int held = ownedItemAmount;
    DeleteItem(held - capacity);
    return fmt::format("{} items, room for {}", held, capacity);
}

std::optional<std::vector<ContainerSaveData>> ParseContainerRecord(const std::string& text,
                                                                   std::string& reason) {
    Json doc;
    reason.clear();
    if (!ParseJson(text, doc, reason) || !doc.is_array()) {
        reason = "is not a JSON array (" +
                 (reason.empty() ? std::string("got ") + JsonKindName(doc) : reason) + ")";
        return std::nullopt;
    }
    std::vector<ContainerSaveData> items;
    items.reserve(doc.size());
    long long total = 0;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const Json& e = doc[i];
        ContainerSaveData d;
        int group = 0, type = 0;
        std::string numberReason;
        const bool counted = e.is_object() && e.contains("Count");
        const bool shaped = e.is_object() && e.size() == (counted ? 4u : 3u) && e.contains("Id") &&
                            e.contains("MatColorGroup") && e.contains("MatType") &&
                            JsonToNumber(e["Id"], d.Id, numberReason) &&
                            JsonToNumber(e["MatColorGroup"], group, numberReason) &&
                            JsonToNumber(e["MatType"], type, numberReason) &&
                            (!counted || JsonToNumber(e["Count"], d.Count, numberReason));
        if (!shaped) {
            reason = fmt::format("item [{}] is not {{Id, MatColorGroup, MatType}} with an optional Count", i);
            return std::nullopt;
        }
        if (counted && i + 1 != doc.size()) {
            reason = fmt::format("item [{}] has a Count but is not the last entry", i);
            return std::nullopt;
        }
        total += d.Count;
        if (d.Count < 1 || total > INT_MAX) {
            reason = fmt::format("item [{}] has a count of {} (at least 1, at most {} items in all)", i,
                                 d.Count, INT_MAX);
            return std::nullopt;
        }
        d.matColorGroup = static_cast<MatColorGroup>(group);
        d.matType = static_cast<MatType>(type);
        if (!*EnumName(d.matColorGroup) || !*EnumName(d.matType)) {
            reason = fmt::format("item [{}] has a look outside the known ones (MatColorGroup {}, MatType {})",
                                 i, group, type);
            return std::nullopt;
        }
        if (!CollectableObjectService::GetCollectableObjectData(d.Id)) {
            reason = fmt::format("item [{}] names unknown item id {}", i, d.Id);
            return std::nullopt;
        }
        items.push_back(d);
    }
    return items;
}
void ContainerInteractable::LoadData() {
    loaded = true;
    std::optional<std::string> saved = InteractableSaveService::Instance()->GetSerializedData(this);
    if (slots.empty()) {
        ownedItemAmount = 0;
        return;
    }
    if (!isLimitless) {
        std::optional<std::vector<ContainerSaveData>> records;
        if (saved) {
            std::string reason;
            records = ParseContainerRecord(*saved, reason);
            if (!records) {
                const std::string aside = InteractableSaveService::Instance()->KeepAside(this);
                Log::Error("Container '{}': saved record {}; kept aside as '{}', the authored stock is used",
                           InteractionId, reason, aside);
            }
        }
        const PoolType storage = StorageType();
        objectDatas.clear();
        // A pile with a capacity takes no more than it holds (the rest is
        // dropped with one line when the record is checked): loading stays
        // linear however long the saved list is.
        const int capacity = GetCapacity();
        heldRest = 0;
        if (records) {
            long long total = 0;
            for (const ContainerSaveData& r : *records) total += r.Count;
            long long budget = total;
            if (!KeepsWholeSavedPile() && capacity >= 0 && total > capacity) {
                Log::Warning(
                    "Station '{}': the saved record was out of range ({} items, room for {}); clamped",
                    InteractionId, total, capacity);
                budget = capacity;
            }
            // Entries up to the cap; what lies past it is counted, not listed,
            // whether the record listed it item by item or as one count.
            const int cap = RestCap();
            for (const ContainerSaveData& r : *records) {
                if (budget <= 0) break;
                const CollectableObject item(r.Id, LookOf(r.matColorGroup, r.matType));
                long long n = std::min<long long>(r.Count, budget);
                budget -= n;
                // (A pile without a cap lists what was listed; a count stays a count.)
                while (n > 0 &&
                       (cap < 0 ? r.Count == 1 : objectDatas.size() < static_cast<std::size_t>(cap))) {
                    objectDatas.push_back(item);
                    --n;
                }
                if (n > 0 && heldRest > 0 && !SameKind(item, restKind)) {
                    if (n == 1) {
                        objectDatas.push_back(item);  // another kind stays an entry of its own
                        n = 0;
                    } else {
                        // The record's last, counted entry is of another kind: the rest
                        // counted so far (listed item by item, so no longer than the
                        // text) becomes entries, and that entry is the counted rest.
                        objectDatas.insert(objectDatas.end(), static_cast<std::size_t>(heldRest), restKind);
                        heldRest = 0;
                    }
                }
                if (n > 0) {
                    if (heldRest == 0) restKind = item;
                    heldRest += static_cast<int>(n);
                }
            }
            ownedItemAmount = static_cast<int>(objectDatas.size()) + heldRest;
            for (CollectableObject& item : objectDatas) {
                ContainerSlot* slot = GetSlotByStateType(SlotState::Empty);
                if (!slot) break;
                slot->FillSlot(item, storage, &StartingMat(), true);
                item = slot->GetSlotContent();
            }
        } else {
            ownedItemAmount = std::min(ownedItemAmount, GetCapacity());
            const int id = objectData ? objectData->Id : 0;
            for (int i = 0; i < ownedItemAmount; ++i) {
                CollectableObject item(id, StartingMat());
                if (ContainerSlot* slot = GetSlotByStateType(SlotState::Empty)) {
                    slot->FillSlot(item, storage, &StartingMat(), true);
                    item = slot->GetSlotContent();
                }
                objectDatas.push_back(item);
            }
        }
    }
    UpdateCapacityText();
}

}  // namespace tt
