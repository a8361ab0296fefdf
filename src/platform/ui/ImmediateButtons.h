#pragma once
// On-screen immediate-mode buttons for debug tools: a tool adds a pass, and every interface pass
// of the front end runs all passes; inside one, Button(label, rect) draws a button and answers
// whether it was pressed in this pass. Rectangles are in screen pixels from the top-left corner
// (x, y, width, height), as debug tools place them.
//
// An engine service (ImmediateButtons::Of(engine)). The program's front end runs the passes with
// Dear ImGui (DrawWithImGui, inside its ImGui frame, each button a small window of its own so the
// rest of the screen still reaches the game); tests run them with a button function of their own
// (Run). Passes are removed by the id AddPass gave. Main loop only; a pass may add or remove passes.
#include <functional>
#include <map>
#include <string>

#include "platform/ui/Rect.h"

namespace platform {

class Engine;

class ImmediateButtons {
public:
    using Pass = std::function<void(ImmediateButtons&)>;
    // Draws a button and answers whether it was pressed now.
    using ButtonFunction = std::function<bool(const std::string& label, const Rect& pixels)>;

    static ImmediateButtons& Of(Engine& engine);

    int AddPass(Pass pass);
    void RemovePass(int id);
    bool HasPasses() const { return !mPasses.empty(); }

    // Runs every pass in the order added, answering Button through `button`.
    void Run(const ButtonFunction& button);
    // Runs every pass with Dear ImGui buttons (call inside an ImGui frame).
    void DrawWithImGui();

    // For passes: a button at `pixels`; true when pressed in this pass.
    bool Button(const std::string& label, const Rect& pixels);

private:
    std::map<int, Pass> mPasses;
    int mNextId = 1;
    const ButtonFunction* mButton = nullptr;
};

}  // namespace platform
