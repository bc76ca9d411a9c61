// GamePlayPanel: the screen that stays up for the whole game - the joystick,
// the coin, supply and cosmetic balances, the move-to-play hint and the sound
// toggle. Shown once at start through PanelManager and never hidden; lives
// under the persistent main canvas. Called from any phase on the main thread.
#pragma once
#include <map>

#include "core/currency_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "ui/base_panel.h"

namespace tt {

class CountDownUIElement;
class CountDownUIElementData;
class CountDownUIElementsParent;
class CurrencyBlock;
class GameObject;
class Joystick;

class GamePlayPanel : public BasePanel {
public:
    TT_COMPONENT(GamePlayPanel)
    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void ShowPanel(PanelData* data) override;

    tt::Joystick* Joystick() const { return joystick.Get(); }
    GameObject* MoveToPlay() const { return moveToPlay.Get(); }
    CurrencyBlock* MoneyBlock() const { return moneyBlock.Get(); }
    CurrencyBlock* SupplyBlock() const { return supplyBlock.Get(); }
    CurrencyBlock* CosmeticBlock() const { return cosmeticBlock.Get(); }
    CurrencyBlock* BlockOf(CurrencyType type) const;

    void SetMoveToPlayState(bool active);
    void ShowEnlargeEffectByType(CurrencyType type);
    void HideEnlargeEffectByType(CurrencyType type);
    // A countdown tile for a boosted worker (restarted when it has one); null without a row.
    CountDownUIElement* ShowCountDownUIElement(const CountDownUIElementData& data);
    CountDownUIElementsParent* CountDownRow() const { return countDownRow.Get(); }
    // Window pixels (bottom-left origin) of the coin icon, where flying money lands.
    Vec2 CoinTargetScreenPosition() const;

private:
    Ref<tt::Joystick> joystick;
    Ref<GameObject> moveToPlay;
    Ref<CurrencyBlock> moneyBlock;
    Ref<CurrencyBlock> supplyBlock;
    Ref<CurrencyBlock> cosmeticBlock;
    Ref<CountDownUIElementsParent> countDownRow;
    std::map<CurrencyType, Ref<CurrencyBlock>> currencyBlockDictionary;
};

}  // namespace tt
