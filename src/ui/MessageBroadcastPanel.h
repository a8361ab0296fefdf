#pragma once
// Flashes a short message ("Ads not ready..."): Pop grows the label from nothing to full size over
// 1 s, Shrink shrinks it from full size to nothing over 1 s; the panel hides when the animation ends.
// A second message stops the first one's animation (without hiding) and plays from its own start.
// Main loop only.
#include <string>

#include "core/Enums.h"
#include "platform/tween/SequenceHandle.h"
#include "ui/UIPanel.h"

namespace platform {
class Text;
}

class MessageBroadcastPanel : public UIPanel {
public:
    static constexpr float ANIMATION_SECONDS = 1.0f;

    platform::Text* TextMessage = nullptr;

    void Initialize(::UIManager& uiManager) override;
    void OutputMessage(const std::string& message, MessageAnimation animation);

private:
    void Play(const std::string& message, float fromScale, float toScale);

    platform::SequenceHandle mSequence;
};
