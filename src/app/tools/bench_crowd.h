// Bench crowd: fills the first floor with wandering shoppers for the
// benchmarks (--crowd N, in the window and headless), so update and render
// figures include posed, path-following characters. The front end calls
// Update once per frame after the game's frame; it spawns the crowd the first frame the
// shop floor is the active scene, then does nothing. Main thread.
#pragma once

namespace tt::app {

class BenchCrowd {
public:
    static constexpr const char* FLOOR_SCENE = "ShopFloor";
    static constexpr const char* BLUEPRINT = "Bench/Wanderer";
    explicit BenchCrowd(int count) : wanted(count) {}
    void Update();
    int spawned() const { return count; }

private:
    int wanted = 0;
    int count = 0;
    bool done = false;
};

}  // namespace tt::app
