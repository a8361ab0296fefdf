/*
 * Stores callbacks by id and runs them against a button function lent for the length of one Run.
 * While passes execute, mButton points at that function and Button forwards to it; otherwise it is
 * null and Button answers false. DrawWithImGui is a Run whose function opens a bare window around
 * each button.
 */
#include "platform/ui/ImmediateButtons.h"

#include <imgui.h>

#include <vector>

#include "platform/engine/Engine.h"

namespace platform {
namespace {

constexpr float LABEL_SCALE = 2.0f;

}  // namespace

ImmediateButtons& ImmediateButtons::Of(Engine& engine) {
    return engine.GetOrAddService<ImmediateButtons>();
}

int ImmediateButtons::AddPass(Pass pass) {
    // Ids only grow, so the map's key order is the order of adding.
    const int id = mNextId++;
    mPasses.emplace(id, std::move(pass));
    return id;
}

void ImmediateButtons::RemovePass(int id) {
    mPasses.erase(id);
}

void ImmediateButtons::Run(const ButtonFunction& button) {
    // Ids first: a pass may add or remove passes while it runs.
    std::vector<int> ids;
    ids.reserve(mPasses.size());
    for (const auto& entry : mPasses) ids.push_back(entry.first);
    // Put back at the end, so a pass may itself call Run and then go on with its own button
    // function.
    const ButtonFunction* outer = mButton;
    mButton = &button;
    for (int id : ids) {
        const auto found = mPasses.find(id);
        // Removed by an earlier pass in this round. Passes added during the round wait for the
        // next one.
        if (found == mPasses.end()) continue;
        const Pass pass = found->second;  // a copy: the pass may remove itself
        pass(*this);
    }
    mButton = outer;
}

bool ImmediateButtons::Button(const std::string& label, const Rect& pixels) {
    return mButton && (*mButton)(label, pixels);
}

void ImmediateButtons::DrawWithImGui() {
    if (mPasses.empty()) return;
    const ButtonFunction imgui = [](const std::string& label, const Rect& pixels) {
        constexpr ImGuiWindowFlags FLAGS = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                           ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                           ImGuiWindowFlags_NoFocusOnAppearing;
        ImGui::SetNextWindowPos({pixels.x, pixels.y});
        ImGui::SetNextWindowSize({pixels.width, pixels.height});
        // Without padding and border the button fills its window exactly.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
        // Opaque, so the label reads over the game.
        ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(40, 60, 140, 255));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, IM_COL32(60, 90, 190, 255));
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, IM_COL32(90, 130, 230, 255));
        bool pressed = false;
        if (ImGui::Begin(("##button " + label).c_str(), nullptr, FLAGS)) {
            ImGui::SetWindowFontScale(LABEL_SCALE);
            pressed = ImGui::Button(label.c_str(), {pixels.width, pixels.height});
        }
        // ImGui wants End even when Begin returned false, and the pop counts must match the three
        // colours and two style variables pushed.
        ImGui::End();
        ImGui::PopStyleColor(3);
        ImGui::PopStyleVar(2);
        return pressed;
    };
    Run(imgui);
}

}  // namespace platform
