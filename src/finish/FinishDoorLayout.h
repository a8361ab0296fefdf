#pragma once
// Where the finish platform's end-of-level skill doors stand: the platform holds up to MOST_DOORS
// doors in its double frame, spread evenly about the walkway's middle. Two doors (or one) stand
// wide apart with wide trigger volumes, so a pair is easy to hit; three stand as close as the track's
// rows of three (each door's frame beside the next) with narrower volumes. Read by the platform's
// builder, the platform itself and the level checker, so the three agree.
#include <cstddef>

class FinishDoorLayout {
public:
    static constexpr std::size_t MOST_DOORS = 3;
    static constexpr float PAIR_SPACING = 1.8f;   // metres between door centres, two doors
    static constexpr float THREE_SPACING = 1.4f;  // three doors: the track's rows of three
    static constexpr float NARROW_DOOR_WIDTH = 1.0f;
    static constexpr float WIDE_DOOR_WIDTH = 1.6f;  // fewer than three doors
    // The double frame's width between its posts: room for three doors' frames (1.4 m each).
    static constexpr float FRAME_WIDTH = 4.6f;

    // How many doors the platform builds for a level listing `skills` skills.
    static constexpr std::size_t Doors(std::size_t skills) { return skills < MOST_DOORS ? skills : MOST_DOORS; }
    // The sideways place of door `index` of `doors`, from the walkway's middle.
    static constexpr float X(std::size_t index, std::size_t doors) {
        const float spacing = doors < 3 ? PAIR_SPACING : THREE_SPACING;
        return (static_cast<float>(index) - static_cast<float>(doors - 1) / 2.0f) * spacing;
    }
    static constexpr float TriggerWidth(std::size_t doors) {
        return doors < 3 ? WIDE_DOOR_WIDTH : NARROW_DOOR_WIDTH;
    }
};
