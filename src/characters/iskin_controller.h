// ISkinController: picks which of a character's model objects (skins) is
// shown. The character controller calls SetSkin when it is enabled and when
// the look must change, then reads ActiveSkin for the model transform.
#pragma once

namespace tt {

class GameObject;
class ICharacterController;

class ISkinController {
public:
    virtual ~ISkinController() = default;
    // Null when no skin is shown.
    virtual GameObject* ActiveSkin() = 0;
    virtual void SetSkin(ICharacterController* characterController) = 0;
};

}  // namespace tt
