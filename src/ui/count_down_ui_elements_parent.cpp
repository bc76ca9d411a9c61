/*
 * Keeps the row of boost tiles, moving each between a list of shown tiles and a queue of idle
 * ones. Showing a boost first looks for the character's running tile, then takes an idle one, and
 * builds from the blueprint only when the queue has none. A map from character address to tile
 * serves that lookup. Tiles come back through HideTab, one at a time, or HideAllTabs, when a level
 * has loaded.
 */
#include "ui/count_down_ui_elements_parent.h"

#include "core/level_manager.h"
#include "engine/blueprint.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "ui/count_down_ui_element.h"

namespace tt {

TT_REGISTER_COMPONENT(CountDownUIElementsParent)

void CountDownUIElementsParent::Reflect(Reflector& r) {
    r.Field("Spacing", Spacing);
}

void CountDownUIElementsParent::LayOut() {
    float x = 0.0f;
    for (const Ref<CountDownUIElement>& r : showingCountdownUIElements) {
        CountDownUIElement* tile = r.Get();
        // A destroyed tile takes no slot: with a spacing of 195 the living ones stand at 0, 195,
        // 390.
        if (!tile) continue;
        if (auto* rect = tile->GetComponent<RectTransform>()) rect->SetAnchoredPosition({x, 0.0f});
        x += Spacing;
    }
}

void CountDownUIElementsParent::OnEnable() {
    Listen(LevelManager::Instance()->LevelLoaded, [this] { HideAllTabs(); });
}

CountDownUIElement* CountDownUIElementsParent::TileOf(const ICharacterController* character) const {
    auto it = countDownUIElementsDictionary.find(character);
    if (it == countDownUIElementsDictionary.end()) return nullptr;
    // The address alone proves nothing, so the tile's own Ref must still give the same character.
    // A boost without a character is filed under null and matches a null lookup.
    CountDownUIElement* tile = it->second.Get();
    // A character destroyed since has no tile, even if a new one took its address.
    if (!tile || (tile->HasCharacter() && tile->CharacterController() != character)) return nullptr;
    return tile;
}

CountDownUIElement* CountDownUIElementsParent::TakeTile() {
    while (!availableCountdownUIElements.empty()) {
        CountDownUIElement* idle = availableCountdownUIElements.front().Get();
        availableCountdownUIElements.pop_front();
        // Tiles destroyed while idle are dropped from the queue on the way to a living one.
        if (!idle) continue;
        idle->gameObject()->SetActive(true);
        return idle;
    }
    const Blueprint* blueprint = Resources::Load<Blueprint>(countDownUIElementPrefabPath);
    GameObject* go = blueprint ? Instantiate(*blueprint, transform()) : nullptr;
    CountDownUIElement* tile = go ? go->GetComponent<CountDownUIElement>() : nullptr;
    if (!tile) {
        // The error is logged once, yet the load is tried again on each call.
        if (!blueprintMissingLogged)
            Log::Error("CountDownUIElementsParent: \"{}\" gives no CountDownUIElement; no countdown shown",
                       countDownUIElementPrefabPath);
        blueprintMissingLogged = true;
        // An instance without the tile component would otherwise stay in the row as a stray child.
        if (go) Object::Destroy(go);
        return nullptr;
    }
    go->SetActive(true);
    return tile;
}

CountDownUIElement* CountDownUIElementsParent::ShowCountDownUIElement(const CountDownUIElementData& data) {
    const ICharacterController* character = data.CharacterController();
    if (CountDownUIElement* running = TileOf(character)) {
        // The time is replaced, not added: 12 s left and a new 30 s boost gives 30 s, and the
        // icons stay as they were.
        running->SetTimer(data.Duration());
        return running;
    }
    CountDownUIElement* tile = TakeTile();
    if (!tile) return nullptr;
    showingCountdownUIElements.emplace_back(tile);
    tile->transform()->SetAsLastSibling();
    tile->Load(data);
    // Overwrites an entry left by a destroyed character at the same address; that older tile stays
    // in the shown list until its own time runs out.
    countDownUIElementsDictionary[character] = tile;
    LayOut();
    return tile;
}

void CountDownUIElementsParent::HideTab(CountDownUIElement* tile) {
    if (!tile) return;
    tile->StopShowing();
    tile->gameObject()->SetActive(false);
    // Dead references are swept out in the same pass.
    std::erase_if(showingCountdownUIElements,
                  [tile](const Ref<CountDownUIElement>& r) { return !r || r.Get() == tile; });
    availableCountdownUIElements.emplace_back(tile);
    // Searched by tile, not by character: the character may be gone, and its address may by now
    // lead to another tile, whose entry must stay.
    std::erase_if(countDownUIElementsDictionary,
                  [tile](const auto& entry) { return entry.second.Get() == tile; });
    // Closes the gap: when the first of three tiles leaves, the others move from 195 and 390 to 0
    // and 195.
    LayOut();
}

void CountDownUIElementsParent::HideAllTabs() {
    for (const Ref<CountDownUIElement>& r : showingCountdownUIElements) {
        CountDownUIElement* tile = r.Get();
        if (!tile) continue;
        tile->StopShowing();
        tile->gameObject()->SetActive(false);
        availableCountdownUIElements.push_back(r);
    }
    // Cleared after the loop, which is still walking this list; no layout is needed for an empty
    // row.
    showingCountdownUIElements.clear();
    // Workers are pooled: one seen on this floor may come back on the next and needs a fresh tile.
    countDownUIElementsDictionary.clear();
}

}  // namespace tt
