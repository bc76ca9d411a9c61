// Resources: loads content by resource path. Load<T>("Configurations/X")
// reads <asset root>/Resources/Configurations/X.json once and keeps one
// instance per type and path for the run, shared by every caller; a missing
// or broken file logs one line (file, JSON path, reason), answers null and is
// not retried. T is a Reflect() struct (configuration assets) or has a static
// FromJson(path, doc, error) (Blueprint). Static service; main thread; any
// phase, though loading belongs in Awake/Start.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/json.h"
#include "engine/json_reader.h"

namespace tt {

class Resources {
public:
    // The folder that holds Resources/ (the app sets it from --assets). Default:
    // the build's assets folder; on the web the bundle is mounted at /assets.
    static void SetAssetRoot(std::string dir);
    static const std::string& AssetRoot();
    static std::string ResourcesDir();
    // Resource path -> "<path>.json", the name error lines use for the file.
    static std::string FileNameOf(std::string_view path) { return std::string(path) + ".json"; }

    // The cached instance, or null (one error line on the first failure).
    template <class T>
    static T* Load(std::string_view path) {
        return static_cast<T*>(LoadCached(path, typeid(T), &ReadAsset<T>));
    }
    // Whether "<path>.json" is a file below Resources/ (nothing is read or logged).
    static bool Exists(std::string_view path);
    // Raw file below Resources/ ("Text/Credits.txt"), not cached; nullopt and one error when unreadable.
    static std::optional<std::string> LoadText(std::string_view pathWithExtension);
    // Parses a file below Resources/ without caching: the content checker's way in.
    static bool ReadJsonFile(std::string_view path, Json& out, JsonParseError& error);
    static bool ReadJsonFile(std::string_view path, Json& out, std::string& error);
    // Forgets every loaded asset (tests). Pointers handed out before are dangling afterwards.
    static void ClearCache();
    // Grows with every ClearCache: whoever keeps pointers into loaded assets
    // compares it to know they are gone.
    static int CacheGeneration();

    // Asset record types are registered so the content checker reads each file
    // with the record it belongs to: a folder ("Interactions/", by
    // TT_REGISTER_ASSET_FOLDER) types every file directly in it, an exact path
    // (TT_REGISTER_ASSET) one file and wins over its folder's type.
    // A check reads the file afresh (no cache) and on failure sets error to "<JSON path>: <reason>".
    using AssetCheck = bool (*)(std::string_view path, std::string& error);
    static bool RegisterAsset(const char* path, AssetCheck check);
    // folder ends in '/'; false (nothing registered) otherwise or when already taken.
    static bool RegisterAssetFolder(const char* folder, AssetCheck check);
    // The exact path's type, else its folder's; null when neither is registered.
    static AssetCheck FindAssetCheck(std::string_view path);
    // Assets the game cannot start without (TT_REQUIRE_ASSET); the content
    // checker reports each one missing from the game's content.
    // Files as named below Resources, with their extension.
    static bool RequireAsset(std::string file);
    static std::vector<std::string> RequiredAssetFiles();
    template <class T>
    static bool CheckAsset(std::string_view path, std::string& error) {
        Json doc;
        JsonParseError parseError;
        if (!ReadJsonFile(path, doc, parseError)) {
            error = parseError.WithPath();
            return false;
        }
        return ReadAsset<T>(path, doc, error) != nullptr;
    }

private:
    using Reader = std::shared_ptr<void> (*)(std::string_view path, Json& doc, std::string& error);
    static void* LoadCached(std::string_view path, std::type_index type, Reader reader);

    template <class T>
    static std::shared_ptr<void> ReadAsset(std::string_view path, Json& doc, std::string& error) {
        if constexpr (requires { T::FromJson(path, doc, error); }) {
            return T::FromJson(path, doc, error);
        } else {
            static_assert(Reflectable<T>, "Resources::Load<T> needs T::Reflect or T::FromJson");
            auto value = std::make_shared<T>();
            JsonReader r(doc);
            if (!r.Read(*value)) {
                error = r.Summary();
                return nullptr;
            }
            for (const JsonRefRequest& ref : r.RefRequests())
                if (!ref.target.empty()) {
                    error = ref.jsonPath + ": object paths are only meaningful in blueprints and scenes";
                    return nullptr;
                }
            // Records with rules beyond their field types ("$.path: reason" when broken).
            if constexpr (requires(const T& t, std::string& e) { t.CheckContent(e); })
                if (!value->CheckContent(error)) return nullptr;
            return value;
        }
    }
};

}  // namespace tt

// In a .cpp: TT_REQUIRE_ASSET("Configurations/StaffCollection.json")
#define TT_REQUIRE_ASSET(path)                                                                   \
    namespace {                                                                                  \
    [[maybe_unused]] const bool TT_ASSET_CONCAT(tt_asset_required_,                              \
                                                __LINE__) = ::tt::Resources::RequireAsset(path); \
    }

#define TT_ASSET_CONCAT2(a, b) a##b
#define TT_ASSET_CONCAT(a, b) TT_ASSET_CONCAT2(a, b)
// In a .cpp: TT_REGISTER_ASSET(GameConfigurations, "Configurations/GameConfigurations")
#define TT_REGISTER_ASSET(Type, path)                                             \
    namespace {                                                                   \
    [[maybe_unused]] const bool TT_ASSET_CONCAT(tt_asset_registered_, __LINE__) = \
        ::tt::Resources::RegisterAsset(path, &::tt::Resources::CheckAsset<Type>); \
    }
// In a .cpp: TT_REGISTER_ASSET_FOLDER(InteractionData, "Interactions/")
#define TT_REGISTER_ASSET_FOLDER(Type, folder)                                            \
    namespace {                                                                           \
    [[maybe_unused]] const bool TT_ASSET_CONCAT(tt_asset_folder_registered_, __LINE__) =  \
        ::tt::Resources::RegisterAssetFolder(folder, &::tt::Resources::CheckAsset<Type>); \
    }
