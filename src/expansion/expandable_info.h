// ExpandableInfo: the authored parts of a tile's information sign (its
// background, requirement, price and id texts, and the tile it describes),
// for tools and panels that lay one out. No behaviour of its own. Lives on a
// sign object of the level.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"

namespace tt {

class Expendable;
class Image;
class Text;

class ExpandableInfo : public Component {
public:
    TT_COMPONENT(ExpandableInfo)
    void Reflect(Reflector& r) override;

    Ref<Image> bg;
    Ref<Text> tileRequirementText;
    Ref<Text> costText;
    Ref<Text> idText;
    Ref<Expendable> expendable;
};

}  // namespace tt
