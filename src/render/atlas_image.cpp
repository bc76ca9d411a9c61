/*
 * Fills the atlas shelf by shelf from the bottom up; Reset must set a size before Pack can place a
 * cell.
 */
#include "render/atlas_image.h"

namespace tt::render {

void AtlasPacker::Reset(int width, int height, int padding) {
    atlasWidth = width;
    atlasHeight = height;
    pad = padding;
    shelfX = pad;
    shelfY = pad;
    shelfHeight = 0;
    cells.clear();
}

bool AtlasPacker::Pack(int w, int h, int& x, int& y) {
    if (w <= 0 || h <= 0 || w + 2 * pad > atlasWidth) return false;
    if (shelfX + w + pad > atlasWidth) {
        // With padding 2, a shelf at y 2 holding cells up to 10 high puts the next at 14.
        shelfY += shelfHeight + pad;
        shelfX = pad;
        shelfHeight = 0;
    }
    if (shelfY + h + pad > atlasHeight) return false;
    x = shelfX;
    y = shelfY;
    shelfX += w + pad;
    if (h > shelfHeight) shelfHeight = h;
    cells.push_back({x, y, w, h});
    return true;
}

}  // namespace tt::render
