#pragma once
// Tells the player on screen when progress cannot be saved ("Progress cannot be saved: the disk is
// full"), for as long as that lasts: it looks at GameServices::SaveProblemToShow every frame and
// shows or hides its panel when the answer changes (a disk that fills up mid-run, then has room again).
//
// Scene references: Panel (the backing image, whose object is shown or hidden) and Label (its text,
// inside the panel). Either left unset is skipped. Sits on an object that stays active (the canvas). Main
// thread; the services are the engine's.
#include <optional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/ComponentLink.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class SaveProblemNotice : public platform::Component {
public:
    static constexpr const char* PREFIX = "Progress cannot be saved: ";

    platform::ComponentLink<platform::Image> Panel;
    platform::ComponentLink<platform::Text> Label;

    void Start() override;
    void Update() override;

private:
    void Show(const std::optional<std::string>& problem);

    std::optional<std::string> mShown;
};
