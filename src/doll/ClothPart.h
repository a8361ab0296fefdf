#pragma once
// One garment over a chunk. Its object carries the garment's skinned mesh, whose blend shape 0 follows
// the size of the chunk it sits on (the chunk tweens both together). Activate shows the garment,
// Deactivate hides it.
#include "core/Enums.h"
#include "platform/scene/Component.h"

class ClothPart : public platform::Component {
public:
    ::ClothType ClothType = ::ClothType::Default;

    void Activate();
    void Deactivate();
};
