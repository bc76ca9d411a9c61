// TileBlock: a tile's income label - a text and an image whose transform is
// where flying income icons aim (IncomeImageTr). It only idles two seconds
// after its first frame. Lives on a level object.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace tt {

class Image;
class Text;
class Transform;

class TileBlock : public Component {
public:
    TT_COMPONENT(TileBlock)
    static constexpr float IDLE_SECONDS = 2.0f;

    void Reflect(Reflector& r) override;
    void Start() override;
    Transform* IncomeImageTr() const;

    Ref<Text> tileText;
    Ref<Image> tileImage;

private:
    static Routine Idle();
};

}  // namespace tt
