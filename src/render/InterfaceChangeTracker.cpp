/*
 * Copies a noted frame's ImGui draw lists and compares them, position by position, with the copy
 * kept from the last noted frame. Two lists of one shape are compared triangle by triangle;
 * otherwise the triangles of both count as changed. Their boxes go into the caller's damage,
 * clipped and turned from y down to y up. The two copies trade places at the end, so this frame is
 * the one to compare with next time.
 */
#include "render/InterfaceChangeTracker.h"

#include <algorithm>
#include <cstring>

#include "render/ScreenDamage.h"

namespace app {

namespace {

bool SameVertex(const ImDrawVert& a, const ImDrawVert& b) {
    return a.pos.x == b.pos.x && a.pos.y == b.pos.y && a.uv.x == b.uv.x && a.uv.y == b.uv.y && a.col == b.col;
}

}  // namespace

// A deep copy, since ImGui reuses its own buffers in the next frame. Filling vectors left from an
// earlier frame reuses their storage.
void InterfaceChangeTracker::Copy(const ImDrawList& from, List& to) {
    to.vertices.assign(from.VtxBuffer.Data, from.VtxBuffer.Data + from.VtxBuffer.Size);
    to.indices.assign(from.IdxBuffer.Data, from.IdxBuffer.Data + from.IdxBuffer.Size);
    to.commands.clear();
    for (const ImDrawCmd& c : from.CmdBuffer) {
        to.commands.push_back({c.ClipRect, c.TextureId, c.ElemCount, c.IdxOffset, c.VtxOffset, c.UserCallback != nullptr});
    }
}

// Vertices are compared by number only; AddTriangles looks at their values. Equal indices and
// commands let it use one list's offsets, clip rectangles and range check for both lists.
bool InterfaceChangeTracker::SameShape(const List& a, const List& b) {
    // A callback's drawing is unknown: its list counts as changed every frame.
    return a.vertices.size() == b.vertices.size() && a.indices == b.indices && a.commands == b.commands &&
           std::none_of(a.commands.begin(), a.commands.end(), [](const Command& c) { return c.callback; });
}

namespace {

// The box of triangle `t` of command `c`, cut to the command's clip rectangle, into `damage`.
void AddTriangle(const std::vector<ImDrawVert>& vertices, const std::vector<ImDrawIdx>& indices,
                 const ImVec4& clip, unsigned vertexOffset, unsigned first, float height, ScreenDamage& damage) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (unsigned k = 0; k < 3; ++k) {
        const ImVec2& p = vertices[vertexOffset + indices[first + k]].pos;
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    x0 = std::max(x0, clip.x);
    y0 = std::max(y0, clip.y);
    x1 = std::min(x1, clip.z);
    y1 = std::min(y1, clip.w);
    // Nothing of the triangle shows: with x from 120 to 150 and a clip ending at 100, x0 stays 120
    // and x1 becomes 100.
    if (x1 <= x0 || y1 <= y0) return;
    // Turning y over swaps the edges: in a height of 800, y 10 to 30 becomes 770 to 790.
    damage.Add(x0, height - y1, x1, height - y0);
}

bool IndicesInRange(const std::vector<ImDrawVert>& vertices, const std::vector<ImDrawIdx>& indices,
                    unsigned vertexOffset, unsigned first) {
    if (first + 3 > indices.size()) return false;
    for (unsigned k = 0; k < 3; ++k)
        if (vertexOffset + indices[first + k] >= vertices.size()) return false;
    return true;
}

}  // namespace

// With `other` (a list of the same shape, last frame's), only the triangles whose corners differ
// are added, where they are in both lists.
void InterfaceChangeTracker::AddTriangles(const List& list, const List* other, float height, ScreenDamage& damage) {
    for (const Command& c : list.commands) {
        // Written as t + 2 so that a count below 2 does not wrap round; with 7 indices, t is 0 and
        // 3 and the odd one is left out.
        for (unsigned t = 0; t + 2 < c.count; t += 3) {
            const unsigned first = c.indexOffset + t;
            if (!IndicesInRange(list.vertices, list.indices, c.vertexOffset, first)) {
                damage.AddAll();  // a malformed list: nothing sensible to compare
                return;
            }
            if (other) {
                bool changed = false;
                for (unsigned k = 0; k < 3 && !changed; ++k) {
                    const std::size_t v = c.vertexOffset + list.indices[first + k];
                    changed = !SameVertex(list.vertices[v], other->vertices[v]);
                }
                if (!changed) continue;
                // The old place is damaged too, or a triangle that moved would leave its former
                // picture behind.
                AddTriangle(other->vertices, other->indices, c.clip, c.vertexOffset, first, height, damage);
            }
            AddTriangle(list.vertices, list.indices, c.clip, c.vertexOffset, first, height, damage);
        }
    }
}

void InterfaceChangeTracker::Note(const ImDrawData& data, ScreenDamage& damage) {
    mNow.resize(static_cast<std::size_t>(std::max(data.CmdListsCount, 0)));
    for (int n = 0; n < data.CmdListsCount; ++n) Copy(*data.CmdLists[n], mNow[static_cast<std::size_t>(n)]);
    const float height = static_cast<float>(damage.Height());
    // The display's origin moves every list: all of it is new.
    const bool comparable = mValid && mLast.size() == mNow.size() && data.DisplayPos.x == 0 && data.DisplayPos.y == 0;
    // The loop below stops on All(), which also keeps mLast[n] from being read when the two frames
    // have different numbers of lists.
    if (!comparable) damage.AddAll();
    for (std::size_t n = 0; n < mNow.size() && !damage.All(); ++n) {
        if (SameShape(mNow[n], mLast[n])) {
            AddTriangles(mNow[n], &mLast[n], height, damage);
        } else {
            AddTriangles(mLast[n], nullptr, height, damage);
            AddTriangles(mNow[n], nullptr, height, damage);
        }
    }
    // Done for a wholly damaged frame as well, so that the next one has something to compare with.
    std::swap(mLast, mNow);
    mValid = true;
}

}  // namespace app
