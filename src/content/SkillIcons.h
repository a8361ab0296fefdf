#pragma once
// The pictures on the skill doors, drawn by code: each skill's colour with its pictogram in white
// (a belly dancer with a coin belt, a twerk, a guitar, a saxophone, a broom with bubbles, two yoga
// poses), so the choice reads before the doll reaches the row. Sized for the door's picture pane.
#include <memory>

#include "core/Enums.h"

namespace platform {
class Texture;
}

class SkillIcons {
public:
    static constexpr int WIDTH = 128;
    static constexpr int HEIGHT = 160;  // the pane is 1.2 m wide and 1.5 m high

    static std::shared_ptr<platform::Texture> Draw(PlayerSkills skill);
};
