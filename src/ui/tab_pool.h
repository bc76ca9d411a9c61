// TabPool<T>: the reusable rows of an HR panel. Getting a row takes the next
// unused one of every row ever made (activating it) or builds one more from
// the row blueprint under the rows parent; hiding deactivates the rows in use.
// Rows are never destroyed. Rows are stacked top-down in the order they were
// taken and the parent is sized to hold them, so its scroll view scrolls them.
// Owned by its panel; main thread.
#pragma once
#include <string>
#include <vector>

#include "engine/blueprint.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"

namespace tt {

template <class T>
class TabPool {
public:
    explicit TabPool(const char* blueprintPath) : path(blueprintPath) {}

    // Null (and one log line) when the blueprint is missing or holds no T.
    T* Get(Transform* parent) {
        T* row = nullptr;
        if (showing.size() < all.size()) {
            row = all[showing.size()].Get();
        } else {
            if (!parent) return nullptr;
            if (!blueprint && !loadFailed) {
                blueprint = Resources::Load<Blueprint>(path);
                loadFailed = blueprint == nullptr;
                if (loadFailed) Log::Error("{}: no row blueprint; the list stays empty", path);
            }
            if (!blueprint) return nullptr;
            GameObject* go = Instantiate(blueprint, parent);
            row = go ? go->GetComponent<T>() : nullptr;
            if (!row) {
                Log::Error("{}: the row blueprint has no row component", path);
                if (go) Object::Destroy(go);
                loadFailed = true;
                blueprint = nullptr;
                return nullptr;
            }
            all.emplace_back(row);
        }
        if (!row) return nullptr;
        row->gameObject()->SetActive(true);
        Place(row, static_cast<int>(showing.size()));
        showing.emplace_back(row);
        Fit(parent);
        return row;
    }

    void HideAll() {
        for (Ref<T>& r : showing)
            if (T* row = r.Get()) row->gameObject()->SetActive(false);
        showing.clear();
    }

    const std::vector<Ref<T>>& Showing() const { return showing; }
    const std::vector<Ref<T>>& All() const { return all; }

    // Spacing between row tops, canvas units.
    float rowSpacing = 190.0f;

private:
    void Place(T* row, int index) const {
        auto* rt = row->template GetComponent<RectTransform>();
        if (!rt) return;
        rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rt->SetPivot({0.5f, 1.0f});
        rt->SetAnchoredPosition({0.0f, -rowSpacing * static_cast<float>(index)});
    }
    void Fit(Transform* parent) const {
        auto* rt = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
        if (!rt) return;
        Vec2 size = rt->sizeDelta();
        size.y = rowSpacing * static_cast<float>(showing.size());
        rt->SetSizeDelta(size);
    }

    const char* path;
    const Blueprint* blueprint = nullptr;
    bool loadFailed = false;
    std::vector<Ref<T>> all;
    std::vector<Ref<T>> showing;
};

}  // namespace tt
