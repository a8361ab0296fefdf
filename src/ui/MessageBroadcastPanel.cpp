/*
 * Turns a message and an animation kind into a scale tween of the label, run in a sequence whose
 * completion hides the panel.
 */
#include "ui/MessageBroadcastPanel.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"

void MessageBroadcastPanel::Initialize(::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    mSequence = GetEngine().Tweens().Sequence();
}

void MessageBroadcastPanel::OutputMessage(const std::string& message, MessageAnimation animation) {
    switch (animation) {
        case MessageAnimation::Pop:
            Play(message, 0.0f, 1.0f);
            break;
        case MessageAnimation::Shrink:
            Play(message, 1.0f, 0.0f);
            break;
        // Any other value shows nothing and leaves a running message alone.
        default:
            break;
    }
}

void MessageBroadcastPanel::Play(const std::string& message, float fromScale, float toScale) {
    // With messages at 0 s and 0.6 s, the first sequence would otherwise hide the panel at 1 s,
    // only 0.4 s into the second message.
    mSequence.Kill();
    mSequence = GetEngine().Tweens().Sequence();
    ShowPanel();
    if (!TextMessage) return;
    platform::Transform& label = TextMessage->GetTransform();
    label.SetLocalScale({fromScale, fromScale, fromScale});
    TextMessage->SetText(message);
    mSequence.Append(platform::TransformTween::Scale(label, toScale, ANIMATION_SECONDS)).OnComplete([this] {
        HidePanel();
    });
}
