#pragma once
// The JSON picture of a running game that --dump and the script's "dump" print.
//
// Members, in this order (the host adds its own after them):
//   "frame"      frames run so far
//   "time"       game time in seconds (scaled; stops while paused)
//   "realTime"   clock time in seconds
//   "timeScale"
//   "host"       which content runs ("demo", or the game's)
//   "screen"     {"width", "height"} in pixels
//   "scenes"     [{"name", "objects"}] in load order
//   "ui"         {"canvases": names of the drawn canvases, in drawing order,
//                 "labels": texts of the labels the player can see (visible, not faded out),
//                           in drawing order}
// Printed as one line; a run with the same seed and script prints the same bytes.
#include <nlohmann/json.hpp>

namespace platform {
class Engine;
}

namespace app {

class GameHost;

class StateDump {
public:
    static nlohmann::ordered_json Build(platform::Engine& engine, GameHost& host);
};

}  // namespace app
