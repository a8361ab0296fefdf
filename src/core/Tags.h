#pragma once
// Tags given to scene objects; trigger volumes compare the other object's tag with these.
#include <string>

struct TAGS {
    static inline const std::string PLAYER = "Player";      // the running doll
    static inline const std::string BODYPART = "BodyPart";  // the doll's body parts
    static inline const std::string OVERDOG = "Overdog";    // the idle-club character
    static inline const std::string GROUND = "Ground";      // track ground pieces; the last sets the level length
    static inline const std::string UNIT = "Unit";          // idle-club units
    static inline const std::string TIPBOX = "TipBox";      // the tip box
};
