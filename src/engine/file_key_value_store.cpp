/*
 * Keeps string values in memory and saves them as one JSON file. The constructor creates and locks
 * the folder, clears old temporary files and loads the save; setters then change only the map and
 * mark it dirty, and Flush does the writing. Flush goes through a synced temporary file and a
 * rename, so the old save stays in place until the new one is complete. Two flags stop writing:
 * lockedByAnother when the folder is held elsewhere, and blocked also when an existing save could
 * be neither read nor moved aside.
 */
#include "engine/file_key_value_store.h"

#include <fcntl.h>
#include <unistd.h>
#if !defined(__EMSCRIPTEN__)
#include <sys/file.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/file_read.h"
#include "engine/json.h"
#include "engine/log.h"

namespace tt {

namespace fs = std::filesystem;

// The order matters: the lock comes before the clean-up and the load, since without it the
// temporary files could belong to another copy's running write. Trailing slashes are dropped, but
// a lone "/" stays.
FileKeyValueStore::FileKeyValueStore(std::string dir) : directory(std::move(dir)) {
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) Log::Error("save: cannot create the save folder {}: {}", directory, ec.message());
    LockDirectory();
    if (lockedByAnother) {
        Log::Error("save: the save folder {} is in use by another running copy of the game", directory);
        return;
    }
    RemoveLeftoverTemporaryFiles();
    LoadFromDisk();
}

FileKeyValueStore::~FileKeyValueStore() {
    if (lockFd >= 0) ::close(lockFd);  // closing releases the lock
}

void FileKeyValueStore::LockDirectory() {
#if !defined(__EMSCRIPTEN__)
    // Two copies on one folder would each write their own state over the
    // other's. The lock is advisory: it keeps our own copies apart.
    lockFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd < 0) return;  // no folder: the error was logged above and every write will fail
    // On success the descriptor stays open, because the lock lasts only as long as it does;
    // LOCK_NB makes a held lock fail at once instead of waiting.
    if (::flock(lockFd, LOCK_EX | LOCK_NB) == 0) return;
    if (errno == EWOULDBLOCK) {
        lockedByAnother = true;
        blocked = true;
    } else {
        Log::Warning(
            "save: cannot lock the save folder {}: {}; two copies of the game could overwrite each other",
            directory, std::strerror(errno));
    }
    ::close(lockFd);
    // Marks that no lock is held, so the destructor does not close this descriptor number a second
    // time.
    lockFd = -1;
#endif
}

// Process 4242 gets prefs.json.tmp-4242-0 for its first write and prefs.json.tmp-4242-1 for the
// next. The name changes only when Flush raises writeCount.
std::string FileKeyValueStore::TempPath() const {
    return FilePath() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(writeCount);
}

void FileKeyValueStore::RemoveLeftoverTemporaryFiles() {
    // A temporary file left by a crash mid-write is an unfinished copy; with the
    // folder locked, none belongs to a write in progress. Links are removed as
    // links, never followed.
    const std::string prefix = std::string(FILE_NAME) + ".tmp";
    std::error_code ec;
    for (auto it = fs::directory_iterator(directory, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::error_code typeEc;
        auto type = it->symlink_status(typeEc).type();
        // symlink_status looks at the link itself, so a link is removed and its target left alone;
        // a folder with such a name stays.
        if (type == fs::file_type::regular || type == fs::file_type::symlink) fs::remove(it->path(), typeEc);
    }
}

// A variable that is set but empty counts as unset. With neither variable usable the result is a
// folder relative to the working directory.
std::string FileKeyValueStore::ResolveSaveDir(std::string_view overrideDir) {
    if (!overrideDir.empty()) return std::string(overrideDir);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/threadtill";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/threadtill";
    return "threadtill-save";
}

// Either takes in the whole file or none of it. Each failed check leaves a reason, and a non-empty
// reason sends the file to MoveAside; a missing file is simply an empty store.
void FileKeyValueStore::LoadFromDisk() {
    std::error_code ec;
    const auto type = fs::symlink_status(FilePath(), ec).type();
    if (type == fs::file_type::not_found || type == fs::file_type::none) return;
    if (type == fs::file_type::directory) {
        // Not a save at all: someone's folder. Neither moved nor written over.
        blocked = true;
        Log::Error("save: {} is a folder, not a save file; nothing will be saved until it is moved away",
                   FilePath());
        return;
    }
    std::string text;
    std::string reason;
    const FileReadResult read = ReadRegularFile(FilePath(), text, reason);
    if (read == FileReadResult::Missing) return;
    Json doc;
    if (read == FileReadResult::Refused) {
        // reason says what is there: a link, a FIFO, a device, a huge file.
    } else if (std::string error; !ParseJson(text, doc, error)) {
        reason = "is not valid JSON (" + error + ")";
    } else if (!doc.is_object()) {
        reason = std::string("holds ") + JsonKindName(doc) + " instead of an object";
    } else {
        // Checks every value before any is stored, so {"a": "1", "b": 2} is rejected as a whole
        // and "a" is not loaded either.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (!it->is_string()) {
                reason = "the value of '" + it.key() + "' is " + JsonKindName(*it) + ", not a string";
                break;
            }
    }
    if (reason.empty()) {
        for (auto it = doc.begin(); it != doc.end(); ++it) values.emplace(it.key(), it->get<std::string>());
        return;
    }
    std::string aside;
    if (MoveAside(aside)) {
        Log::Error("save: {} {}; kept it as {} and started empty", FilePath(), reason, aside);
    } else {
        // From here Flush refuses to write, since its rename would replace the file that could not
        // be kept.
        blocked = true;
        Log::Error("save: {} {} and could not be moved aside; nothing will be saved over it", FilePath(),
                   reason);
    }
}

// Takes the first free number from 1 to 999, so earlier set-aside files are kept. False means the
// rename failed or no number was free; asidePath is then only the last name tried.
bool FileKeyValueStore::MoveAside(std::string& asidePath) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        asidePath = FilePath() + ".corrupt-" + std::to_string(n);
        if (fs::exists(asidePath, ec)) continue;
        fs::rename(FilePath(), asidePath, ec);
        return !ec;
    }
    return false;
}

std::string FileKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values.find(key);
    return it == values.end() ? std::string(defaultValue) : it->second;
}

void FileKeyValueStore::SetString(std::string_view key, std::string_view value) {
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::string(value));
    } else if (it->second != value) {
        it->second = value;
    } else {
        // Setting the value already held leaves dirty alone, which spares the next Flush a write.
        return;
    }
    dirty = true;
}

void FileKeyValueStore::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    dirty = true;
}

bool FileKeyValueStore::WriteAndSync(const std::string& path, std::string_view bytes, std::string& error) {
    // Exclusive and never through a link: whatever already sits at the name
    // (a planted link, another write's file) makes this write fail instead.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        // write may take fewer bytes than asked: if it takes 60 of 100, p moves on 60 and the loop
        // writes the remaining 40.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The bytes must be on disk before Flush renames the file; otherwise a crash could leave the
    // final name on incomplete contents.
    if (::fsync(fd) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    // close can report a late write error, so the file counts as written only after it succeeds.
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

// On each failure path dirty keeps its value, so pending changes are tried again at the next call.
bool FileKeyValueStore::Flush() {
    if (lockedByAnother) {
        Log::Error("save: not writing {}: another running copy of the game holds the save folder",
                   FilePath());
        return false;
    }
    if (blocked) {
        Log::Error("save: not writing {}: what is there could not be read or moved aside", FilePath());
        return false;
    }
    std::error_code ec;
    // A clean store still writes when no file exists, so a first Flush with no values creates a
    // file holding an empty object.
    if (!dirty && fs::exists(FilePath(), ec)) return true;
    Json doc = Json::object();
    for (auto& [k, v] : values) doc[k] = v;
    std::string bytes = doc.dump(2) + "\n";

    std::string error;
    const std::string tmp = TempPath();
    // Raised before the attempt, so a failed write uses up its name too and the next exclusive
    // create does not meet a leftover of this one.
    ++writeCount;
    if (!tempWriter(tmp, bytes, error)) {
        if (fs::symlink_status(tmp, ec).type() == fs::file_type::regular) fs::remove(tmp, ec);
        Log::Error("save: could not write {}: {}; the previous save is untouched", tmp, error);
        return false;
    }
    // Both names are in the same folder, so rename swaps the file in one step: a reader finds the
    // old save or the new one.
    if (std::rename(tmp.c_str(), FilePath().c_str()) != 0) {
        error = std::strerror(errno);
        fs::remove(tmp, ec);
        Log::Error("save: could not replace {}: {}; the previous save is untouched", FilePath(), error);
        return false;
    }
    // The rename itself must reach the disk too.
    int dirFd = ::open(directory.c_str(), O_RDONLY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    dirty = false;
    return true;
}

}  // namespace tt
