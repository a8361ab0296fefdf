#pragma once
// Development aid: the B key pauses and resumes the whole game (global time scale 0 / 1). Writes "hey"
// to the log when it pauses. A plain scene component (no game manager needed).
#include "platform/scene/Component.h"

class TimeManager : public platform::Component {
public:
    static constexpr const char* PAUSE_LOG_LINE = "hey";

    // Whether this component has paused the game.
    bool flag = false;

    void Update() override;
};
