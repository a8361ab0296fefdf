#pragma once
// The doll as the state dump shows it: one ordered JSON object with the members
//   position [x, y, z] of the doll's root, hp, parts (the parts on the doll, in part order),
//   hair and hairColor (names; hair "Default" when none is worn), skinTone (the tone of the first
//   shown chunk), dirt (each part's highest dirt level, by part name), sizes ({breasts, hips}: the
//   size weights last given), knownSkills (names, in the order learned), run (waiting, running,
//   finished or failed) and pelvis ([x, y, z] of the pelvis: the root runs straight along the track,
//   steering moves the pelvis sideways, so this is where the doll is seen).
#include <nlohmann/json.hpp>

class Player;

class DollDump {
public:
    static nlohmann::ordered_json Describe(const Player& player);
};
