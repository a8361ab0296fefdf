#pragma once
// What stands around the club's floor, so that the idle camera shows a club wherever the overdog
// walks: a tiled terrace under and around it, a red carpet with rope barriers out of the entrance,
// lamp posts and potted palms on the terrace, and strings of coloured bulbs along the walls' tops.
// Decoration only: nothing here has a collider or takes part in the game.
struct ClubLayout;

namespace platform {
class Transform;
}

class ClubSurroundingsBuilder {
public:
    static constexpr const char* ROOT = "Surroundings";
    // How far the terrace reaches beyond the club's floor on each side (metres).
    static constexpr float TERRACE_MARGIN = 10.0f;

    static void Build(platform::Transform& clubRoot, const ClubLayout& layout);
};
