// ReadFile: a whole file into memory through C stdio. The readers of assets,
// saves, remote configuration and fonts share it, so nothing in the game
// needs iostreams: the web bundle then carries no stream or locale code.
// ReadRegularFile is the guarded form for files a player's folder holds.
// Free functions, any thread; used at load time.
#pragma once
#include <cstdint>
#include <string>

namespace tt {

// The file's bytes, or false (out emptied) when it cannot be opened or read.
bool ReadFile(const std::string& path, std::string& out);

enum class FileReadResult { Read, Missing, Refused };

// Files at a name anyone may have put something at (the save, the remote
// configuration): never through a link, never blocking on a FIFO or device,
// only a regular file of at most maxBytes. Refused says why in reason.
constexpr std::int64_t MAX_USER_FILE_BYTES = std::int64_t{64} << 20;
FileReadResult ReadRegularFile(const std::string& path, std::string& out, std::string& reason,
                               std::int64_t maxBytes = MAX_USER_FILE_BYTES);

}  // namespace tt
