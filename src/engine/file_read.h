// ReadFile: a whole file into memory through C stdio. The readers of assets,
// saves, remote configuration and fonts share it, so nothing in the game
// needs iostreams: the web bundle then carries no stream or locale code.
// Free function, any thread; used at load time.
#pragma once
#include <string>

namespace tt {

// The file's bytes, or false (out emptied) when it cannot be opened or read.
bool ReadFile(const std::string& path, std::string& out);

}  // namespace tt
