/*
 * Puts the whole interface together in one call: it makes the canvas, has the panel builders hang
 * their panels under its transform, and files each panel in the UIManager. The order of the calls
 * decides which panel lies on top, while the Panels value decides where the manager finds it, so
 * the two can differ.
 */
#include "content/InterfaceBuilder.h"

#include "content/HudBuilder.h"
#include "content/IdlePanelsBuilder.h"
#include "content/MainMenuBuilder.h"
#include "content/ResultPanelBuilder.h"
#include "content/SettingsBuilder.h"
#include "content/SmallPanelsBuilder.h"
#include "content/TutorialBuilder.h"
#include "core/GameManager.h"
#include "input/HudPanel.h"
#include "panels/IdlePanel.h"
#include "panels/LevelFinishedPanel.h"
#include "panels/TipBoxRewardPanel.h"
#include "panels/TutorialPanel.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"
#include "ui/BannerBackgroundPanel.h"
#include "ui/LoadingPanel.h"
#include "ui/MainMenuPanel.h"
#include "ui/MessageBroadcastPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/UIManager.h"

namespace {

// Indexes by the enum's value, not by the order of calls, so a panel can move in the drawing order
// and keep its place. Seating a second panel under the same value replaces the first.
void Seat(UIManager& manager, Panels place, UIPanel& panel) {
    manager.UIPanels[static_cast<std::size_t>(place)] = &panel;
}

}  // namespace

UIManager& InterfaceBuilder::Build(platform::Scene& scene, GameManager& gameManager, GameMechanics mechanic) {
    MainMenuBuilder::RegisterNameField(scene.GetEngine());
    platform::Canvas& canvas = platform::UiBuilder::CreateCanvas(scene, CANVAS);
    platform::Transform& root = canvas.GetTransform();
    platform::Transform& owner = gameManager.GetTransform();
    // The manager's object hangs under the game manager, outside the canvas that holds the panels.
    UIManager& manager = scene.CreateObject(UI_MANAGER, &owner).AddComponent<UIManager>();

    // Built in drawing order: later panels lie above earlier ones.
    Seat(manager, Panels::Loading, SmallPanelsBuilder::BuildLoading(root));
    Seat(manager, Panels::MainMenu, MainMenuBuilder::Build(root, mechanic));
    Seat(manager, Panels::Hud, HudBuilder::Build(root));
    Seat(manager, Panels::Idle, IdlePanelsBuilder::BuildIdle(root));
    Seat(manager, Panels::BannerBG, SmallPanelsBuilder::BuildBanner(root));
    Seat(manager, Panels::Settings, SettingsBuilder::Build(root));
    Seat(manager, Panels::Tutorial, TutorialBuilder::Build(root));
    Seat(manager, Panels::Finish, ResultPanelBuilder::Build(root));
    Seat(manager, Panels::TipBoxReward, IdlePanelsBuilder::BuildTipBoxReward(root));
    Seat(manager, Panels::MessageBroadcast, SmallPanelsBuilder::BuildMessage(root));
    // Linked last, once the panels above are seated.
    gameManager.UIManager = &manager;
    return manager;
}
