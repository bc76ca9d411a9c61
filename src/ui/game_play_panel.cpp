/*
 * Keeps the gameplay screen wired: Awake indexes the three currency blocks by the currency each
 * one carries, and BlockOf reads that map for the enlarge effects and the coin target. Showing the
 * panel sets the move-to-play hint from the tutorial's state. An unset reference is skipped, so a
 * missing element loses its own feature without stopping the others.
 */
#include "ui/game_play_panel.h"

#include "engine/game_object.h"
#include "tutorial/tutorial_manager.h"
#include "ui/count_down_ui_elements_parent.h"
#include "ui/currency_block.h"
#include "ui/joystick.h"

namespace tt {

TT_REGISTER_COMPONENT(GamePlayPanel)

void GamePlayPanel::Reflect(Reflector& r) {
    BasePanel::Reflect(r);
    r.Field("Joystick", joystick);
    r.Field("MoveToPlay", moveToPlay);
    r.Field("MoneyBlock", moneyBlock);
    r.Field("SupplyBlock", supplyBlock);
    r.Field("CosmeticBlock", cosmeticBlock);
    r.Field("CountDownRow", countDownRow);
}

void GamePlayPanel::Awake() {
    BasePanel::Awake();
    // The key is the type set on the block, not the field it sits in, and an empty reference adds
    // no entry. Should two blocks carry one type, the later in this list wins.
    for (const Ref<CurrencyBlock>& block : {moneyBlock, supplyBlock, cosmeticBlock})
        if (CurrencyBlock* b = block.Get()) currencyBlockDictionary[b->CurrencyType] = b;
}

CurrencyBlock* GamePlayPanel::BlockOf(CurrencyType type) const {
    auto it = currencyBlockDictionary.find(type);
    return it == currencyBlockDictionary.end() ? nullptr : it->second.Get();
}

void GamePlayPanel::OnEnable() {
    // Every accepted press of the stick is the tutorial's move-to-play signal.
    if (tt::Joystick* stick = joystick.Get())
        Listen(stick->OnPressed, [] { TutorialManager::Instance()->CheckTutorialState(); });
}

void GamePlayPanel::ShowPanel(PanelData* data) {
    BasePanel::ShowPanel(data);
    SetMoveToPlayState(!TutorialManager::Instance()->IsTutorialCompleted(TutorialType::MoveToPlayTutorial));
}

CountDownUIElement* GamePlayPanel::ShowCountDownUIElement(const CountDownUIElementData& data) {
    CountDownUIElementsParent* row = countDownRow.Get();
    return row ? row->ShowCountDownUIElement(data) : nullptr;
}

void GamePlayPanel::SetMoveToPlayState(bool active) {
    if (GameObject* hint = moveToPlay.Get()) hint->SetActive(active);
}

void GamePlayPanel::ShowEnlargeEffectByType(CurrencyType type) {
    if (CurrencyBlock* b = BlockOf(type)) b->ShowEnlargeEffect();
}

void GamePlayPanel::HideEnlargeEffectByType(CurrencyType type) {
    if (CurrencyBlock* b = BlockOf(type)) b->HideEnlargeEffect();
}

Vec2 GamePlayPanel::CoinTargetScreenPosition() const {
    CurrencyBlock* coins = BlockOf(CurrencyType::Coin);
    // Covers a call before Awake has filled the map, or a money block set to another type; with no
    // block at all the target is (0, 0).
    if (!coins) coins = moneyBlock.Get();
    return coins ? coins->IconScreenPosition() : Vec2(0, 0);
}

}  // namespace tt
