#pragma once
// Builds the idle club from its layout (content/club.json through ClubLayoutReader):
//   "IdleClub"             the one root of the club (the level finish platform will parent it)
//     "Floor"              the walkable floor (a solid box whose top is the club's y = 0) and low walls
//     "<Area>Area"         one per area: its own floor colour (dance floor, stage boards, bar tiles,
//                          hot-tub tiles) and its units (ClubUnitBuilder)
//     "Overdog"            the overdog (ClubOverdogBuilder)
//     "ClubExit"           the arch over the entrance and, under it, "ExitVolume": the next-level
//                          trigger that only the overdog fires, the one way out to the next run
//     "TipBox"             the tip box (ClubTipBoxBuilder); customers come in at "CustomerSpawnPos"
//   "AreaManager", "OverdogManager", "PoolManager"   the club's managers, under the game manager
//   "ClubOverlay"          a canvas with the units' price tags and the overdog's joystick
//   "ClubActivation"       shows the club and its overlay only while the idle club is played
// and registers the flying-money template (FLYING_MONEY). It sets the game manager's AreaManager,
// OverdogManager and the club-money source; call it while building the game scene, before the
// scene wakes up. The DollBridge given (or a stand-in one) serves both managers.
#include <memory>

#include "content/ClubLayout.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {
class Canvas;
class GameObject;
class Scene;
}  // namespace platform

class AreaManager;
class ClubActivation;
class DollBridge;
class GameManager;
class NextLevelTrigger;
class OverdogManager;
class PoolManager;
class TipBox;

class ClubBuilder {
public:
    static constexpr const char* ROOT = "IdleClub";
    static constexpr const char* FLOOR = "Floor";
    static constexpr const char* EXIT = "ClubExit";
    static constexpr const char* EXIT_VOLUME = "ExitVolume";
    static constexpr platform::Vector3 EXIT_VOLUME_SIZE{3, 2, 1};
    static constexpr const char* OVERLAY = "ClubOverlay";
    static constexpr const char* JOYSTICK = "ClubJoystick";
    static constexpr const char* FLYING_MONEY = "ClubFlyingMoney";
    // Where the club stands until the level finish platform carries it: beyond the run's stage.
    static constexpr platform::Vector3 PLACE{0, 0, 100};
    // The tip box, in the club's local space.
    static constexpr platform::Vector3 TIP_BOX_PLACE{-7.6f, 0, -0.1f};
    static constexpr float WALL_HEIGHT = 0.8f;
    static constexpr float PRICE_FONT_SIZE = 54.0f;
    // The units' price tags, in canvas units: a tag beside a neighbour's life gauge stands clear of it.
    static constexpr platform::Vector2 PRICE_TAG_SIZE{200, 88};
    // The overlay (price tags, joystick) is drawn under the interface canvas (order 0), so a panel
    // opened in the club covers it.
    static constexpr int OVERLAY_ORDER = -1;

    static constexpr platform::Color FLOOR_COLOR{0.30f, 0.16f, 0.40f, 1};
    static constexpr platform::Color WALL_COLOR{0.95f, 0.40f, 0.70f, 1};
    static constexpr platform::Color DANCE_COLOR{0.98f, 0.55f, 0.85f, 1};
    static constexpr platform::Color STAGE_COLOR{0.80f, 0.55f, 0.30f, 1};
    static constexpr platform::Color BAR_COLOR{0.15f, 0.55f, 0.55f, 1};
    static constexpr platform::Color HOT_TUB_COLOR{0.60f, 0.88f, 1.0f, 1};

    struct Result {
        platform::GameObject* Root = nullptr;
        ::AreaManager* AreaManager = nullptr;
        ::OverdogManager* OverdogManager = nullptr;
        ::PoolManager* PoolManager = nullptr;
        ::TipBox* TipBox = nullptr;
        platform::Canvas* Overlay = nullptr;
        ::ClubActivation* Activation = nullptr;
        // The way out to the next run, in the exit arch.
        ::NextLevelTrigger* Exit = nullptr;
    };

    // The club of the game's layout file (club.json in the engine's content root).
    static Result Build(platform::Scene& scene, GameManager& gameManager,
                        std::shared_ptr<DollBridge> dolls = nullptr);
    static Result Build(platform::Scene& scene, GameManager& gameManager, const ClubLayout& layout,
                        std::shared_ptr<DollBridge> dolls = nullptr);
    static platform::Color AreaColor(AreaTypes type);
    // Puts the level finish platform's next-level trigger into the club's exit arch in place of the
    // club's own, so the game has one way out of the club, initialised by the platform. Call it
    // while building, before the scene wakes up.
    static void UseNextLevelTrigger(Result& club, NextLevelTrigger& trigger);
};
