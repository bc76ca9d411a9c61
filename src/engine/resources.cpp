/*
 * Turns a resource path into a file below the asset root, parses it and keeps the result in one
 * process-wide state object. Loading checks the cache first, and on a miss validates the path,
 * reads the file, parses the JSON and hands it to a type-specific reader. Changing the root
 * empties the cache, which also raises the generation that pointer holders compare. Separate
 * tables, filled by registration calls, tell which check belongs to a path.
 */
#include "engine/resources.h"

#include <filesystem>
#include <utility>

#include "engine/file_read.h"
#include "engine/log.h"

#ifndef TT_ASSET_DIR
#define TT_ASSET_DIR "assets"
#endif

namespace tt {

namespace {

struct CacheKey {
    std::type_index type;
    std::string path;
    // Type is compared first and path only breaks ties, so one path loaded as two types gets two
    // entries.
    bool operator<(const CacheKey& o) const { return type != o.type ? type < o.type : path < o.path; }
};

struct State {
#ifdef __EMSCRIPTEN__
    std::string root = "/assets";
#else
    std::string root = TT_ASSET_DIR;
#endif
    std::map<CacheKey, std::shared_ptr<void>> cache;  // a null entry: failed once, not retried
    int cacheGeneration = 0;
    // Looked up through this kept key: a cached asset asked for by a long path costs no new string.
    CacheKey probe{typeid(void), {}};
    std::map<std::string, Resources::AssetCheck, std::less<>> assets;
    std::map<std::string, Resources::AssetCheck, std::less<>> assetFolders;  // keys end in '/'
};

// Built on first call, because the registration macros run during static initialization of other
// .cpp files, possibly before this one's globals exist.
State& S() {
    static State s;
    return s;
}

bool ReadWholeFile(const std::string& file, std::string& out) {
    return ReadFile(file, out);
}

// Refuses two adjacent dots anywhere, so "Text/a..b" fails as well as "../x".
bool ValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    // ".." would let content read outside the asset folder.
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        if (path[i] == '.' && path[i + 1] == '.') return false;
    return true;
}

}  // namespace

// Trailing slashes go because callers append "/Resources"; "/data//" becomes "/data", while a lone
// "/" stays. Clearing the cache leaves earlier asset pointers dangling and lets failed paths be
// tried again.
void Resources::SetAssetRoot(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    S().root = std::move(dir);
    ClearCache();
}

const std::string& Resources::AssetRoot() {
    return S().root;
}

std::string Resources::ResourcesDir() {
    return S().root + "/Resources";
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::string text;
    if (!ValidPath(path) || !ReadWholeFile(ResourcesDir() + "/" + std::string(path), text)) {
        Log::Error("Resources: no file '{}' (looked in {})", path, ResourcesDir());
        return std::nullopt;
    }
    return text;
}

bool Resources::Exists(std::string_view path) {
    std::error_code ec;
    // With the error code overload, a filesystem error reads as false instead of throwing.
    return ValidPath(path) && std::filesystem::is_regular_file(ResourcesDir() + "/" + FileNameOf(path), ec);
}

bool Resources::ReadJsonFile(std::string_view path, Json& out, JsonParseError& error) {
    std::string text;
    if (!ValidPath(path) || !ReadWholeFile(ResourcesDir() + "/" + FileNameOf(path), text)) {
        error = JsonParseError{"$", "no such file"};
        return false;
    }
    return ParseJson(text, out, error);
}

bool Resources::ReadJsonFile(std::string_view path, Json& out, std::string& error) {
    JsonParseError e;
    bool ok = ReadJsonFile(path, out, e);
    error = ok ? std::string() : e.Text();
    return ok;
}

void Resources::ClearCache() {
    S().cache.clear();
    ++S().cacheGeneration;
}

int Resources::CacheGeneration() {
    return S().cacheGeneration;
}

void* Resources::LoadCached(std::string_view path, std::type_index type, Reader reader) {
    auto& cache = S().cache;
    CacheKey& probe = S().probe;
    probe.type = type;
    probe.path.assign(path);
    if (auto it = cache.find(probe); it != cache.end()) return it->second.get();
    // Copied before the reader runs: a reader that loads another asset would overwrite the shared
    // probe.
    CacheKey key = probe;

    std::shared_ptr<void> value;
    std::string text;
    const std::string file = FileNameOf(path);
    if (!ValidPath(path) || !ReadWholeFile(ResourcesDir() + "/" + file, text)) {
        Log::Error("Resources: no asset at '{}' (looked for {}/{})", path, ResourcesDir(), file);
    } else {
        Json doc;
        JsonParseError parseError;
        std::string error;
        if (!ParseJson(text, doc, parseError)) {
            Log::Error("{}: {}", file, parseError.WithPath());
        } else if (value = reader(path, doc, error); !value) {
            Log::Error("{}: {}", file, error);
        }
    }
    void* raw = value.get();
    // Stored even when null, which is what stops a failed path from being read and logged again.
    cache.emplace(std::move(key), std::move(value));
    return raw;
}

bool Resources::RegisterAsset(const char* path, AssetCheck check) {
    // The first registration of a path wins; a duplicate changes nothing and returns false.
    return S().assets.emplace(path, check).second;
}

bool Resources::RegisterAssetFolder(const char* folder, AssetCheck check) {
    std::string_view name(folder);
    // FindAssetCheck keeps the slash in its lookup key, so a folder without one could never match.
    if (name.empty() || name.back() != '/') return false;
    return S().assetFolders.emplace(name, check).second;
}

namespace {
std::vector<std::string>& Required() {
    static std::vector<std::string> paths;
    return paths;
}
}  // namespace

bool Resources::RequireAsset(std::string file) {
    Required().push_back(std::move(file));
    return true;
}

std::vector<std::string> Resources::RequiredAssetFiles() {
    return Required();
}

Resources::AssetCheck Resources::FindAssetCheck(std::string_view path) {
    if (auto it = S().assets.find(path); it != S().assets.end()) return it->second;
    std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return nullptr;
    // Only the immediate folder is tried: "Interactions/Door" looks up "Interactions/", but
    // "Interactions/Old/Door" looks up "Interactions/Old/" and does not fall back to the parent.
    auto it = S().assetFolders.find(path.substr(0, slash + 1));
    return it == S().assetFolders.end() ? nullptr : it->second;
}

}  // namespace tt
