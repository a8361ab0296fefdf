#pragma once
// A small decoration under a rig (a ball joint cap, a bundle of cut wires); its rig switches which
// one shows (see BodyRig). Activate shows its own object, Deactivate hides it.
#include "platform/scene/Component.h"

class Cable : public platform::Component {
public:
    void Activate();
    void Deactivate();
};
