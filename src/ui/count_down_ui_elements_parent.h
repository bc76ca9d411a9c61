// CountDownUIElementsParent: the gameplay panel's row of boost countdowns,
// one tile per boosted worker. A worker that already has a tile gets its time
// restarted; a tile that runs out (or every tile, when a level loads) goes
// back to the idle queue. Component on the row; lives with the panel for the
// run; called from any phase on the main thread.
#pragma once
#include <deque>
#include <map>
#include <vector>

#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"
#include "ui/count_down_ui_element_data.h"

namespace tt {

class CountDownUIElement;

class CountDownUIElementsParent : public Component {
public:
    TT_COMPONENT(CountDownUIElementsParent)
    static constexpr const char* countDownUIElementPrefabPath = "UI/CountDownUIElement";

    void Reflect(Reflector& r) override;
    void OnEnable() override;

    // Null when the tile blueprint is missing.
    CountDownUIElement* ShowCountDownUIElement(const CountDownUIElementData& data);
    void HideTab(CountDownUIElement* tile);
    void HideAllTabs();

    const std::vector<Ref<CountDownUIElement>>& ShowingTiles() const { return showingCountdownUIElements; }
    // The tile shown for a character, or null.
    CountDownUIElement* TileOf(const ICharacterController* character) const;

    // Canvas units between the left edges of two neighbouring tiles.
    float Spacing = 195.0f;

private:
    CountDownUIElement* TakeTile();
    // Tiles in use stand side by side from the row's left, in the order they came.
    void LayOut();

    std::deque<Ref<CountDownUIElement>> availableCountdownUIElements;
    std::vector<Ref<CountDownUIElement>> showingCountdownUIElements;
    std::map<const ICharacterController*, Ref<CountDownUIElement>> countDownUIElementsDictionary;
    bool blueprintMissingLogged = false;
};

}  // namespace tt
