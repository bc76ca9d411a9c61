// StateMachine<TState>: states with entry, per-frame and exit handlers,
// changed by state value. The reading agents build one each when they are
// created and tick it from their fixed step; handlers may change the state,
// which runs the old state's exit and the new one's entry at once.
#pragma once
#include <array>
#include <cstddef>

#include "engine/function.h"

namespace tt {

template <class TState, std::size_t COUNT>
class StateMachine {
public:
    using Handler = Func<void()>;

    void Configure(TState state, Handler enter, Handler update, Handler exit = {}) {
        States& s = states[Index(state)];
        s.enter = std::move(enter);
        s.update = std::move(update);
        s.exit = std::move(exit);
    }
    // The old state's exit, then the new one's entry (also when it is the same state).
    void ChangeState(TState state) {
        if (started && states[Index(current)].exit) states[Index(current)].exit();
        current = state;
        started = true;
        if (states[Index(current)].enter) states[Index(current)].enter();
    }
    void Tick() {
        if (started && states[Index(current)].update) states[Index(current)].update();
    }
    TState State() const { return current; }

private:
    struct States {
        Handler enter, update, exit;
    };
    static std::size_t Index(TState s) { return static_cast<std::size_t>(s) % COUNT; }

    std::array<States, COUNT> states{};
    TState current{};
    bool started = false;
};

}  // namespace tt
