#pragma once
// Tells which parts of the interface's picture changed since the last frame (ScreenDamage), from
// ImGui's draw lists: a triangle whose corners (place, texture place, colour) differ damages where
// it was and where it is now. Lists whose shape changed (a triangle more or less, another texture
// or clip rectangle in a command) damage everything they covered then and cover now, as text that
// changed its length does. A texture's pixels that changed are not in the lists: the caller says
// so (TexturesChanged) and the frame is All.
//
// Coordinates: ImGui's pixels, y down from the top of the game area; the damage's y goes up.
#include <imgui.h>

#include <vector>

namespace app {

class ScreenDamage;

class InterfaceChangeTracker {
public:
    void Note(const ImDrawData& data, ScreenDamage& damage);
    void Forget() { mValid = false; }

private:
    struct Command {
        ImVec4 clip;
        ImTextureID texture;
        unsigned count, indexOffset, vertexOffset;
        bool callback;
        bool operator==(const Command& o) const {
            return clip.x == o.clip.x && clip.y == o.clip.y && clip.z == o.clip.z && clip.w == o.clip.w &&
                   texture == o.texture && count == o.count && indexOffset == o.indexOffset &&
                   vertexOffset == o.vertexOffset && callback == o.callback;
        }
    };
    struct List {
        std::vector<ImDrawVert> vertices;
        std::vector<ImDrawIdx> indices;
        std::vector<Command> commands;
    };
    static void Copy(const ImDrawList& from, List& to);
    static bool SameShape(const List& a, const List& b);
    // Adds the box of every triangle of `list` (all of them, or those whose corners differ in `other`).
    static void AddTriangles(const List& list, const List* other, float height, ScreenDamage& damage);

    std::vector<List> mLast;
    std::vector<List> mNow;
    bool mValid = false;
};

}  // namespace app
