/*
 * Merges the settings in a fixed order, file first and command line second, and only then decides
 * from the result whether and where the journal opens.
 */
#include "app/service_boot.h"

#include "app/options.h"
#include "services/analytics_journal.h"
#include "services/service_settings.h"

namespace tt::app {

void StartServices(const std::string& saveDir, const Options& options) {
    if (!saveDir.empty()) ServiceSettings::LoadFile(saveDir + "/" + ServiceSettings::FILE_NAME);
    ServiceSettings& settings = ServiceSettings::Current();
    if (options.noAnalytics) settings.Analytics = false;
    // An outcome that ParseAdScript turns down leaves the value from the file or the default in
    // place.
    if (!options.adOutcome.empty())
        if (std::optional<AdScript> script = ParseAdScript(options.adOutcome))
            settings.HouseAdScript = *script;
    if (!settings.Analytics) return;
    if (saveDir.empty())
        AnalyticsJournal::OpenConsole();
    else
        AnalyticsJournal::OpenFile(saveDir);
}

void CloseServices() {
    AnalyticsJournal::Close();
}

}  // namespace tt::app
