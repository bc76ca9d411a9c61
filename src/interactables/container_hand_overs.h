// HandOverFlights: the flight counters of one container station - a counter
// per running hand-over, each counting that hand-over's items still in the
// air, so its routine can wait until every one has landed before it ends.
// The hand-over routines themselves (filling, giving, the endless source's
// give, the flights into slots and the shared finish step) are members of
// ContainerInteractable, defined in container_hand_overs.cpp. Plain data;
// game logic, timed-routine phase.
#pragma once
#include <array>

namespace tt {

class HandOverFlights {
public:
    // Hand-overs running at once on one station.
    static constexpr int MAX = 8;

    // A free counter, set to zero; -1 when every one is in use (that
    // hand-over then does not wait for its landings).
    int Acquire();
    void Release(int index);
    void Launch(int index) {
        if (index >= 0) ++inAir[index];
    }
    void Land(int index) {
        if (index >= 0 && inAir[index] > 0) --inAir[index];
    }
    int InAir(int index) const { return index >= 0 ? inAir[index] : 0; }
    // Counters in use: the hand-overs still running.
    int Running() const;

private:
    std::array<int, MAX> inAir{};
    std::array<bool, MAX> used{};
};

}  // namespace tt
