// AnalyticsConsts: the event and parameter names the analytics handlers share.
// The services receive these texts as they stand.
#pragma once

namespace tt::AnalyticsConsts {

inline constexpr const char* LEVEL_STARTED = "level_started";
inline constexpr const char* LEVEL_FAILED = "level_failed";
inline constexpr const char* LEVEL_COMPLETED = "level_completed";
inline constexpr const char* REWARDED_AD = "rewarded_ad";
inline constexpr const char* LEVEL_PARAMETER = "level";
inline constexpr const char* LEVEL_DURATION_PARAMETER = "level_duration";
inline constexpr const char* AD_NAME = "ad_name";
inline constexpr const char* AD_STATUS = "ad_status";

// The "ad_status" of each rewarded moment: requested, watched, closed early, failed.
inline constexpr const char* STATUS_CLICKED = "Clicked";
inline constexpr const char* STATUS_SUCCESS = "Success";
inline constexpr const char* STATUS_CANCEL = "Cancel";
inline constexpr const char* STATUS_ERROR = "Error";

}  // namespace tt::AnalyticsConsts
