#pragma once
// Turns its object about the world's up axis on the game clock (the demo scene's shapes).
#include "platform/scene/Component.h"

namespace app {

class DemoSpinner : public platform::Component {
public:
    float DegreesPerSecond = 30.0f;
    void Update() override;
};

}  // namespace app
