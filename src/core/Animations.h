/*
 * Gives code one shared spelling for each animation name, grouped by the character or prop that
 * uses it. The constants are looked up by their text, so renaming a constant affects only C++
 * code, while changing its text must go together with the controller that defines the name. Since
 * they are inline static strings, every source file that includes the header uses the same objects
 * and no instance of the struct is needed. They are built during static initialisation, so the
 * initialiser of a global in another source file should not count on them being ready.
 */
#pragma once
// Animation state and trigger names of the characters' and props' animation controllers.
// Some names ("Idle", "Walk") recur in several groups: they address different controllers.
#include <string>

struct Animations {
    // doll
    static inline const std::string PLAYER_IDLE = "PlayerIdle";
    static inline const std::string PLAYER_SIT = "Sit";
    static inline const std::string PLAYER_DROP = "Drop";
    static inline const std::string PLAYER_DEACTIVE_MODE = "DeactiveMode";
    // The text is plain "Idle" with no number, and differs from the "PlayerIdle" of PLAYER_IDLE,
    // so the two constants cannot be swapped.
    static inline const std::string PLAYER_IDLE2 = "Idle";
    static inline const std::string LEVEL_END_POSE = "LevelEndPose";
    // Equal in text to CUSTOMER_WALK, but not to CATWALK or CLIENT_WALK, whose texts are longer.
    static inline const std::string WALK = "Walk";
    static inline const std::string CATWALK = "CatWalk";
    static inline const std::string FLY = "Fly";
    // doll skills
    static inline const std::string BELLY_DANCE = "BellyDance";
    static inline const std::string TWERK = "Twerk";
    static inline const std::string GUITAR = "Guitar";
    static inline const std::string SAXOPHONE = "Saxophone";
    static inline const std::string CLEANING = "Cleaning";
    static inline const std::string YOGA_AIR = "YogaAir";
    static inline const std::string YOGA_PIKE = "YogaPike";
    static inline const std::string YOGA_PISTOL = "YogaPistol";
    // dolls in units
    static inline const std::string HIPHOP_DANCE = "HipHopDance";
    static inline const std::string SING = "Sing";
    static inline const std::string DANCING_MARASCHINO = "DancingMaraschino";
    // track props
    static inline const std::string STAMP_PRESS = "Press";
    static inline const std::string STAMP_ARM_OPEN = "Open";
    // Has the same text as PLAYER_IDLE2 and CUSTOMER_IDLE. Comparing strings cannot tell these
    // three apart; only the controller they are sent to does.
    static inline const std::string SYRINGE_IDLE = "Idle";
    static inline const std::string SYRINGE_INJECTION = "Injection";
    // Ends with the text of SYRINGE_INJECTION, so a search for part of a name would match both;
    // compare whole names.
    static inline const std::string SYRINGE_LIQUID_INJECTION = "LiquidInjection";
    static inline const std::string CHAIR_PERMA_OPEN = "PermaOpen";
    static inline const std::string CHAIR_PERMA_TURN = "PermaTurn";
    static inline const std::string HAIR_BRUSH_PAINT = "Paint";
    // box
    static inline const std::string BOX_OPENING = "BoxOpening";
    static inline const std::string BOX_IDLE = "BoxIdle";
    static inline const std::string BOX_DROP = "BoxDrop";
    static inline const std::string BOX_ROTATE = "BoxRotate";
    static inline const std::string BOX_UNPACKING = "BoxUnpacking";
    static inline const std::string BOX_CLOSING = "BoxClosing";
    // house owner
    static inline const std::string HOUSE_OWNER_IDLE = "HouseOwnerIdle";
    static inline const std::string HOUSE_OWNER_HUG = "HouseOwnerHug";
    static inline const std::string HOUSE_OWNER_CHEER = "HouseOwnerCheer";
    static inline const std::string HOUSE_OWNER_SAD = "HouseOwnerSad";
    static inline const std::string HOUSE_OWNER_CRY = "HouseOwnerCry";
    // level-end client
    static inline const std::string CLIENT_IDLE = "ClientIdle";
    static inline const std::string CLIENT_WIN = "ClientWin";
    static inline const std::string CLIENT_SAD = "ClientSad";
    static inline const std::string CLIENT_WALK = "ClientWalk";
    // scientist
    static inline const std::string SCIENTIST_IDLE_1 = "Idle1";
    // Here the number is part of the text, unlike in PLAYER_IDLE2.
    static inline const std::string SCIENTIST_IDLE_2 = "Idle2";
    static inline const std::string SCIENTIST_INSPECT = "InspectNotebook";
    static inline const std::string SCIENTIST_WRITE = "WriteNote";
    // customers
    static inline const std::string CUSTOMER_IDLE = "Idle";
    static inline const std::string CUSTOMER_WALK = "Walk";
    static inline const std::string CUSTOMER_BAR_STOOL_DRINK = "BarStoolDrink";
    static inline const std::string CUSTOMER_COACH_SIT = "CoachSit";
    static inline const std::string CUSTOMER_HOT_TUB_SIT = "HotTubSit";
    static inline const std::string CUSTOMER_DANCE_CHEER = "DanceCheer";
    // tip box
    static inline const std::string TIPBOX_EMPTY = "Empty";
    // Carries no prefix in its text, like the empty state before it, so it has meaning only for
    // the tip box's controller.
    static inline const std::string TIPBOX_FULL = "Full";
};
