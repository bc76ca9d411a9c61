// BeaconMarker: the ring a beacon station shows flat on the floor of its
// interaction area (3DUI/BeaconIcon): the station's icon inside a ring that
// fills, like the bar over her head, while the saleswoman's fill bar runs
// for this station. Built by the station with its icon; lives and dies
// with the station. Reads the fill in LateUpdate, after the bar moved.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"
#include "engine/reflector.h"

namespace tt {

class FillBarController;
class Image;
class Interactable;

class BeaconMarker : public Component {
public:
    TT_COMPONENT(BeaconMarker)
    void Reflect(Reflector& r) override {
        r.Field("Fill", fill);
        r.Field("Icon", icon);
    }
    void Start() override;
    void LateUpdate() override;
    Image* FillImage() const { return fill.Get(); }
    Image* IconImage() const { return icon.Get(); }

private:
    FillBarController* PlayerBar();

    Ref<Image> fill;
    Ref<Image> icon;
    Ref<Interactable> station;
    Ref<FillBarController> playerBar;
};

}  // namespace tt
