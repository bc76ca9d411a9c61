#include "services/service_settings.h"

#include "engine/file_read.h"
#include "engine/json_text.h"

namespace tt {

ServiceSettings& ServiceSettings::Current() {
    static ServiceSettings settings;
    return settings;
}

void ServiceSettings::LoadFile(const std::string& path) {
    Reset();
    std::string text;
    if (!ReadFile(path, text)) return;
    // On a broken file the reader logs the file and the reason (never a value) and keeps the defaults.
    FromJsonText(text, Current(), path);
}

}  // namespace tt
