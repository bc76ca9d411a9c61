#include "tutorial/spawn_text.h"

#include "engine/blueprint.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/text.h"

namespace tt {

TT_REGISTER_COMPONENT(SpawnText)

Ref<SpawnText> SpawnText::activeSpawnText;
Ref<Text> SpawnText::messageText;

SpawnText* SpawnText::Ensure() {
    if (SpawnText* text = activeSpawnText.Get()) return text;
    const Blueprint* blueprint = Resources::Load<Blueprint>(TEXT_PATH);
    GameObject* go = blueprint ? Instantiate(*blueprint) : nullptr;
    if (!go) return nullptr;
    SpawnText* text = go->GetComponent<SpawnText>();
    if (!text) text = go->AddComponent<SpawnText>();
    activeSpawnText = text;
    messageText = go->GetComponentInChildren<Text>(true);
    return text;
}

void SpawnText::ShowSpawnText(const Vec3& objectPos, const Vec3& offset, std::string_view message) {
    SpawnText* text = Ensure();
    if (!text) return;
    GameObject* go = text->gameObject();
    go->transform()->SetPosition(Vec3(objectPos.x + offset.x, FLOOR_HEIGHT_METERS, objectPos.z + offset.z));
    if (Text* label = messageText.Get()) label->SetText(message);
    go->SetActive(true);
}

void SpawnText::HideSpawnText() {
    if (SpawnText* text = activeSpawnText.Get()) text->gameObject()->SetActive(false);
}

}  // namespace tt
