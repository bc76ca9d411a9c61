/*
 * Loads shader sources by name on first request and hands out integer ids for property names,
 * keeping both in one table built on first use. Find tries the loaded shaders, then the names that
 * already failed, and reads the resource after that.
 */
#include "engine/shader.h"

#include <memory>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"

namespace tt {

namespace {
struct ShaderTable {
    std::vector<std::unique_ptr<Shader>> shaders;
    std::vector<std::string> missing;  // asked for and unreadable: one error each
    std::vector<std::string> properties;
};

ShaderTable& Table() {
    static ShaderTable table;
    return table;
}
}  // namespace

std::string Shader::FileNameOf(std::string_view name) {
    return "Shaders/" + std::string(name) + ".glsl";
}

const Shader* Shader::Find(std::string_view name) {
    ShaderTable& t = Table();
    for (const auto& s : t.shaders)
        if (s->name() == name) return s.get();
    for (const auto& m : t.missing)
        if (m == name) return nullptr;
    const std::string file = FileNameOf(name);
    std::optional<std::string> text = Resources::LoadText(file);
    if (!text || text->empty()) {
        if (text) Log::Error("{}: the shader file is empty", file);
        // Later lookups of this name answer null from here without touching the file, so a file
        // added afterwards is not noticed.
        t.missing.emplace_back(name);
        return nullptr;
    }
    // Each shader has its own allocation, so pointers handed out earlier stay valid when the
    // vector grows.
    t.shaders.push_back(std::make_unique<Shader>(std::string(name), std::move(*text)));
    return t.shaders.back().get();
}

int Shader::PropertyToID(std::string_view propertyName) {
    auto& names = Table().properties;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == propertyName) return static_cast<int>(i);
    // The id is the index in the list, starting at 0, so entries must not be removed or reordered.
    names.emplace_back(propertyName);
    return static_cast<int>(names.size() - 1);
}

const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    const auto& names = Table().properties;
    if (id < 0 || static_cast<std::size_t>(id) >= names.size()) return none;
    return names[static_cast<std::size_t>(id)];
}

}  // namespace tt
