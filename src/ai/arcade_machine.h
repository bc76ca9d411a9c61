// ArcadeMachine: a reading table with a screen that plays while someone sits
// at it and shows its game-over picture otherwise. Lives on a level object.
// BookShelf marks the shelf objects of a reading corner; it has no behaviour.
#pragma once
#include "ai/reading_table.h"

namespace tt {

class ArcadeMachine : public ReadingTable {
public:
    TT_COMPONENT(ArcadeMachine)
    void Reflect(Reflector& r) override;
    // Its pile's takings count as arcade income.
    void Awake() override;
    // active: the playing screen shows and the game-over picture hides; the reverse otherwise.
    void ArcadeAnimation(bool active);

    Ref<GameObject> arcadeAnimator;
    Ref<GameObject> gameOverScene;
};

class BookShelf : public Component {
public:
    TT_COMPONENT(BookShelf)
};

}  // namespace tt
