// TimeDisplayUtility: duration texts for count-downs and reward buttons.
#pragma once
#include <string>

namespace tt {

class TimeDisplayUtility {
public:
    // "mm:ss", whole hours dropped (3700 s -> "01:40").
    static std::string GetClockTimeTextJustMinutes(double seconds);
    // "hh:mm:ss".
    static std::string GetClockTimeText(double seconds);
    // hours * 60 + minutes of the duration.
    static int GetMinute(double seconds);
    // "2h", "5min" or "30sec" for a number of minutes.
    static std::string GetTotalTimeText(double minutes);
};

}  // namespace tt
