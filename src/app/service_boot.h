// Service start-up shared by every front end: reads the service settings
// beside the save (settings.json), lets the command line override them
// (--no-analytics, --ad-outcome) and opens the analytics journal - a file
// in the save folder on the desktop, the console on the web - unless
// analytics are off. Call once, before BootGame; CloseServices at the end.
#pragma once
#include <string>

namespace tt::app {

struct Options;

// saveDir empty: no settings file, and the journal goes to the console.
void StartServices(const std::string& saveDir, const Options& options);
void CloseServices();

}  // namespace tt::app
