// ui_atlas_bake FONT_DIR OUT_FILE: bakes the UI atlas (sprites and both font
// weights) the way the game does at start and writes it to OUT_FILE, for a
// bundle that should read it instead of rasterising on the player's device
// (the web build runs this under node while it builds the data file).
#include <cstdio>
#include <string>
#include <vector>

#include "render/ui_atlas.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ui_atlas_bake FONT_DIR OUT_FILE\n");
        return 2;
    }
    tt::render::UiAtlas atlas;
    if (!atlas.Bake(argv[1]) || !atlas.fontsLoaded()) {
        std::fprintf(stderr, "ui_atlas_bake: cannot bake the atlas from the fonts in %s\n", argv[1]);
        return 1;
    }
    const std::vector<std::uint8_t> bytes = atlas.Write();
    const std::string out = argv[2];
    const std::string part = out + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    const bool written = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool closed = f && std::fclose(f) == 0;
    if (!written || !closed || std::rename(part.c_str(), out.c_str()) != 0) {
        std::fprintf(stderr, "ui_atlas_bake: cannot write %s\n", out.c_str());
        std::remove(part.c_str());
        return 1;
    }
    std::printf("ui_atlas_bake: %s, %zu bytes\n", out.c_str(), bytes.size());
    return 0;
}
