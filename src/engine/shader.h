// Shader: a named GPU program as content ("Paint/SpherePaint" is the file
// Shaders/Paint/SpherePaint.glsl below Resources/, one file holding both
// stages) and the process-wide table of shader property ids, so game code
// resolves "_Radius" to a number once and sets properties by number after.
// Found shaders live for the process. Main thread; any phase (Find belongs in
// Awake/Start, it reads the file the first time).
#pragma once
#include <string>
#include <string_view>

namespace tt {

class Shader {
public:
    // The shader of that name, loaded once; null (one error naming the file and the reason) when unreadable.
    static const Shader* Find(std::string_view name);
    // Stable for the process; the same name always answers the same id.
    static int PropertyToID(std::string_view propertyName);
    // "" for an id nobody made.
    static const std::string& PropertyName(int id);
    // Resource file a shader name reads, e.g. "Shaders/Paint/SpherePaint.glsl".
    static std::string FileNameOf(std::string_view name);

    const std::string& name() const { return shaderName; }
    // GLSL ES 3.00 bodies; the renderer prefixes the version and VERTEX or FRAGMENT.
    const std::string& source() const { return text; }

    Shader(std::string name, std::string source) : shaderName(std::move(name)), text(std::move(source)) {}

private:
    std::string shaderName;
    std::string text;
};

}  // namespace tt
