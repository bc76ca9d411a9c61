// AudioClipRegistry: the nominal length of every clip by name, so headless
// runs know how long a sound "plays" without decoding anything. The audio
// back end registers the real lengths of the clips it synthesises; a clip it
// never registered lasts defaultLengthSeconds(). Owned by Audio (static
// service); main thread only.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tt {

class AudioClipRegistry {
public:
    static constexpr float DEFAULT_LENGTH_SECONDS = 1.0f;

    void Register(std::string_view clip, float lengthSeconds);
    bool Has(std::string_view clip) const { return lengths.find(clip) != lengths.end(); }
    float LengthSeconds(std::string_view clip) const;
    float defaultLengthSeconds() const { return defaultLength; }
    void SetDefaultLengthSeconds(float s) { defaultLength = s; }
    void Clear() { lengths.clear(); }

private:
    std::map<std::string, float, std::less<>> lengths;
    float defaultLength = DEFAULT_LENGTH_SECONDS;
};

}  // namespace tt
