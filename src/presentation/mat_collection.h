// MatCollection: every authored product look, loaded from
// "Configurations/MatCollection" (JSON key "Mats"). Read once by MatService
// on first use and kept for the run; a plain configuration asset.
#pragma once
#include <vector>

#include "presentation/g_mat.h"

namespace tt {

struct MatCollection {
    static constexpr const char* PATH = "Configurations/MatCollection";
    std::vector<GMat> mats;
    void Reflect(Reflector& r) { r.Field("Mats", mats); }
};

}  // namespace tt
