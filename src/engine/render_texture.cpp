/*
 * Hands out numbered slots to textures and checks refs against them; no GPU work happens here.
 * Create takes a released slot or appends one, and Release returns it for reuse. Find accepts a
 * ref only while its slot is live and the generation matches.
 */
#include "engine/render_texture.h"

#include <vector>

#include "engine/graphics.h"
#include "engine/log.h"

namespace tt {

namespace {
struct SlotEntry {
    RenderTexture::Info info;
    std::uint32_t generation = 0;
    bool live = false;
};

// Process-wide like the renderer registries; slot 0 stays empty so a zero ref means none.
struct SlotTable {
    std::vector<SlotEntry> slots = std::vector<SlotEntry>(1);
    std::vector<std::uint32_t> free;
    int live = 0;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}
}  // namespace

RenderTexture::RenderTexture(int widthPx, int heightPx, FilterMode filter) {
    info.width = widthPx;
    info.height = heightPx;
    info.filter = filter;
}

bool RenderTexture::Create() {
    if (IsCreated()) return true;
    if (info.width <= 0 || info.height <= 0) {
        Log::Error("RenderTexture: cannot create a texture of {} x {}", info.width, info.height);
        return false;
    }
    SlotTable& t = Table();
    std::uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    // Taken only after emplace_back, which may move the entries and leave an earlier reference
    // dangling.
    SlotEntry& e = t.slots[slot];
    e.info = info;
    e.live = true;
    // Slot 1 is first used as generation 1 and reused as generation 2, so an old ref {1, 1} no
    // longer matches in Find.
    ++e.generation;
    ++t.live;
    handle = TextureRef{slot, e.generation};
    return true;
}

void RenderTexture::Release() {
    if (!IsCreated()) return;
    SlotTable& t = Table();
    t.slots[handle.Slot].live = false;
    t.free.push_back(handle.Slot);
    --t.live;
    // The handle is cleared before the notification, so during that call IsCreated is already
    // false and Find gives null; the copy still names the released texture.
    const TextureRef gone = handle;
    handle = TextureRef{};
    Graphics::NotifyTextureReleased(gone);
}

const RenderTexture::Info* RenderTexture::Find(TextureRef ref) {
    const SlotTable& t = Table();
    if (ref.IsNone() || ref.Slot >= t.slots.size()) return nullptr;
    const SlotEntry& e = t.slots[ref.Slot];
    return e.live && e.generation == ref.Generation ? &e.info : nullptr;
}

int RenderTexture::LiveCount() {
    return Table().live;
}

}  // namespace tt
