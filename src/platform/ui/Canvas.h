#pragma once
// The root of an interface: maps canvas units to screen pixels.
//
// Scaling rule: the canvas is laid out for a reference resolution (1080 × 1920, portrait) and
// scaled by s = min(screen width / 1080, screen height / 1920), so the whole reference area
// always fits on the screen. The canvas rectangle itself covers the entire screen (its size is
// the screen size divided by s): elements stretched to the canvas fill the screen, elements
// anchored to an edge stick to that edge, and elements anchored to the centre keep to the centred
// 1080 × 1920 area. On a 540 × 960 window s = 0.5 and the canvas is exactly 1080 × 1920.
//
// A canvas sits on a root object (it places its own Transform at the screen centre and scales
// it by s). Its object gets a RectTransform if it has none. A canvas below another canvas is
// drawn as part of the outer one. Several root canvases are drawn in SortOrder (higher on top;
// equal orders in the order they were enabled), and the pointer goes to the top one first.
//
// The screen size is Engine::Screen(); a non-positive size is logged once and the reference
// size used instead.
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiLookupKinds.h"

namespace platform {

class Engine;
class RectTransform;

class Canvas : public Component {
public:
    Canvas() { AddLookupKind(UiLookupKinds::CANVAS); }

    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;

    Vector2 ReferenceResolution{REFERENCE_WIDTH, REFERENCE_HEIGHT};
    int SortOrder = 0;

    // Canvas units to screen pixels.
    float ScaleFactor() const;
    // The screen in canvas units.
    Vector2 Size() const;
    RectTransform& GetRectTransform() const;
    // Whether this canvas is drawn on its own (not nested in another canvas).
    bool IsRootCanvas() const;

    // Places the canvas on the screen (called by its RectTransform's layout).
    void ApplyScreen() const;
    // Lays out every element below the canvas (once per frame, after the tweens).
    void ApplyLayoutToAll() const;

    // Root canvases of the engine that are enabled and active, in drawing order.
    static std::vector<Canvas*> RootCanvasesInDrawOrder(const Engine& engine);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Vector2 ScreenPixels() const;
    RectTransform* mRect = nullptr;
    mutable bool mLoggedBadScreen = false;
    mutable bool mLoggedNotRoot = false;
};

}  // namespace platform
