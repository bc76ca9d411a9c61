// Test harness: a fresh World per test, muted log lines (still kept for
// assertions), a fixed random seed, the default haptics sink, an empty in-memory key-value store as the
// current store, and helpers to step frames.
#pragma once
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/haptics.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace tt::test {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        Log::SetMuted(true);
        Log::Clear();
        Random::Seed(1);
        KeyValueStore::SetCurrent(&prefs);
        Haptics::ResetSink();
    }
    ~EngineTest() override {
        KeyValueStore::SetCurrent(nullptr);
        Log::SetMuted(false);
    }

    void Frames(int n, float dt = 1.0f / 60.0f) { Loop::RunFrames(world, n, dt); }
    void Seconds(float s, float dt = 1.0f / 60.0f) { Loop::RunSeconds(world, s, dt); }

    MemoryKeyValueStore prefs;
    World world;
};

}  // namespace tt::test
