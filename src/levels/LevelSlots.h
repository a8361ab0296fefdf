#pragma once
// The level slots and the addresses of their files. Slot k - 1 plays level identifier k; the
// default order lists use identifiers 1 to 12, so the game has twelve slots, each with one file
// "levels/levelNN.json" in the content folder.
#include <cstdio>
#include <string>

struct LevelSlots {
    static constexpr int COUNT = 12;
    static constexpr const char* FOLDER = "levels";

    // "levels/level01.json" for slot 0.
    static std::string Address(int slot) {
        char name[32];
        std::snprintf(name, sizeof name, "level%02d.json", slot + 1);
        return std::string(FOLDER) + "/" + name;
    }
    // "Level1" for slot 0: the slot's object name, written in the load log lines.
    static std::string ObjectName(int slot) { return "Level" + std::to_string(slot + 1); }
};
