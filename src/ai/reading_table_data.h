// ReadingTableData: the tuning shared by one kind of reading table (a makeup
// desk, an arcade machine): how long a visitor sits per visit. A
// configuration asset named by the table's ReadingTableData field; loaded
// once per run, read from any phase.
#pragma once
#include "engine/reflector.h"

namespace tt {

struct ReadingTableData {
    static constexpr float DEFAULT_READING_SECONDS = 2.0f;
    float readingTime = DEFAULT_READING_SECONDS;

    void Reflect(Reflector& r) { r.Field("readingTime", readingTime); }
};

}  // namespace tt
