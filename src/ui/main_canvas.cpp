#include "ui/main_canvas.h"

#include "engine/game_object.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(MainCanvas)
TT_REGISTER_COMPONENT(CanvasFinder)

void MainCanvas::Start() {
    // Only a root object can be moved to the persistent scene.
    if (!transform()->parent()) GameObject::DontDestroyOnLoad(gameObject());
}

}  // namespace tt
