// HRTab: what the rows of the two HR panels share - the cover that disables a
// row, the price texts ("FREE", "$150", empty for a free ad price), the tint
// of a buy button by the coin balance, the not-enough-money warning, and one
// rewarded-advertisement request at a time whose presses are ignored while
// it is pending. The offer an ad pays for is fixed when the ad is asked for;
// the row's own handler re-checks it on arrival. Component on a pooled row.
#pragma once
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/function.h"

namespace tt {

class Button;
class GameObject;

class HRTab : public Component {
public:
    static std::string PriceText(int price);
    static std::string AdPriceText(int price);
    // Own image in the button's normal colour when the balance covers price, else its disabled colour.
    static void TintByBalance(Button* button, int price);
    static void ShowNotEnoughMoney();

    bool IsAdPending() const { return adPending; }
    // The panel has closed: the row waits for nothing any more (a late answer
    // still acts on the offer it was asked for).
    void ForgetPendingAd() { adPending = false; }

    // ---- authored ----
    Ref<GameObject> raycastBlock;

    void OnDisable() override;

protected:
    // Asks for a rewarded advertisement; onWatched runs once if it is watched
    // to the end, whatever became of the row. False (nothing asked) while
    // another request of this row is pending.
    bool RequestAd(std::string_view placement, Action onWatched);

private:
    bool adPending = false;
    int adRequest = 0;  // tells a late answer from the current request
};

}  // namespace tt
