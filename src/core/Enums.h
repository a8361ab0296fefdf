/*
 * Gives the game's closed sets of choices fixed 32-bit values and pairs each with a compile-time
 * table for counting, walking or naming its members. The enumerations are global, and their tables
 * specialise platform::EnumTraits, where Members and Names correspond by position. Adding a member
 * therefore means changing the enumerator, both lists and both array lengths together. A position
 * in Members equals the member's value except in SkinUpdate, BodyPartSize, HairType and ClothType,
 * so code that converts between the two has to search Members instead of casting.
 */
#pragma once
// The game's shared enumerations. Saved records store them as these integer values, so a value
// here may never change. Every declared member counts, MAX/Max included: operations that walk
// the members (Utilities::Next) visit them in declaration order.
//
// Sections: 1. the enumerations; 2. their reflection tables (EnumTraits), generated alongside.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/util/EnumTraits.h"

// The run's control mechanic, GameOptions.GameMechanic; Swipe makes the main menu start on a swipe, all
// others on a tap.
enum class GameMechanics : std::int32_t { Swipe = 0, Tap = 1, TapOnTime = 2, Other = 3 };
// Input guide shown on the HUD.
enum class GuideTypes : std::int32_t { Swipe = 0, Infinity = 1, None = 2 };
// Position of each panel in the panel list of UIManager.
enum class Panels : std::int32_t {
    // As the zero value, Loading is also what a value-initialised Panels holds.
    Loading = 0,
    MainMenu = 1,
    Hud = 2,
    Settings = 3,
    Finish = 4,
    MessageBroadcast = 5,
    Tutorial = 6,
    Idle = 7,
    BannerBG = 8,
    TipBoxReward = 9,
    // Equals the number of panels before it, 0 to 9, so a list with one slot per panel has MAX
    // slots and MAX itself is past its end.
    MAX = 10
};
// Game mode, GameManager.GameType.
enum class GameTypes : std::int32_t { InGame = 0, Idle = 1 };
// Controlled character, GameManager.CharacterType.
enum class CharacterTypes : std::int32_t { Player = 0, Overdog = 1 };
// Overdog state.
enum class OverdogStates : std::int32_t { Idle = 0, Walk = 1 };
// State of a roster entry in the player record.
enum class PlayerStates : std::int32_t { Selected = 0, Open = 1, Purchase = 2, MAX = 3 };
// Customer state.
enum class CustomerStates : std::int32_t { Idle = 0, Walk = 1, InteractionWithUnit = 2 };
// Kind of idle-club area and unit; index into the unit price list; the member name is the preference key of
// that area's saved units; sent as an integer in analytics.
enum class AreaTypes : std::int32_t { Dance = 0, Stage = 1, Bar = 2, HotTub = 3, MAX = 4 };
// Tap-on-time variant.
enum class TapOnTimeTypes : std::int32_t { Type3D = 0, Type2D = 1 };
// Tap-on-time bar alignment.
enum class TapOnTime2DAlignments : std::int32_t { Vertical = 0, Horizontal = 1 };
// Animation of a broadcast message.
enum class MessageAnimation : std::int32_t { Pop = 0, Shrink = 1, MAX = 2 };
// The doll's six body parts.
enum class BodyParts : std::int32_t {
    // Limbs come in left and right pairs with neighbouring values: LeftArm 2 and RightArm 3,
    // LeftLeg 4 and RightLeg 5.
    Head = 0,
    Pelvis = 1,
    LeftArm = 2,
    RightArm = 3,
    LeftLeg = 4,
    RightLeg = 5,
    MAX = 6
};
// Area of a chunk within a body part.
enum class BodyPartArea : std::int32_t {
    // The areas carry no side. Hand is 3 on either arm, so telling left from right also takes the
    // BodyParts value.
    Main = 0,
    Shoulder = 1,
    Forearm = 2,
    Hand = 3,
    UpperLeg = 4,
    Leg = 5,
    Foot = 6,
    Chest = 7,
    Face = 8,
    MAX = 9
};
// Run-controller state of the doll.
enum class PlayerState : std::int32_t { Idle = 0, Run = 1, Success = 2, Fail = 3, Sit = 4, MAX = 5 };
// Paint mode of the doll's body.
enum class PlayerTexture : std::int32_t { Robot = 0, Skin = 1, MAX = 2 };
// Direction of a skin change.
enum class SkinUpdate : std::int32_t { Increase = 1, Decrease = -1 };
// Obstacle kind.
enum class ObstacleType : std::int32_t { Saw = 0, Laser = 1, MAX = 2 };
// Resize step of breasts and hips; the value is the size amount; MAX is 3, below Small.
enum class BodyPartSize : std::int32_t { Small = 15, Medium = 20, Large = 40, MAX = 3 };
// Resizable area.
enum class SizableArea : std::int32_t { Breasts = 0, Hips = 1, MAX = 2 };
// Outfit; index into the outfit textures.
enum class DressType : std::int32_t { Police = 0, Maid = 1, MAX = 2 };
// Hair style; saved in doll records.
enum class HairType : std::int32_t {
    // The identifiers are repeated as text in the table further down, so a rename has to be made
    // in both places.
    bagli_sac = 0,
    kakul_bagli_sac = 1,
    kisa_bagli_sac = 2,
    kisa_dalgali_sac = 3,
    kisa_sac = 4,
    orta_uzun_sac = 5,
    sac = 6,
    topuz_sac = 7,
    // Lies outside the range 0 to MAX - 1, so it must be dealt with before the value is used as an
    // index; converted to an unsigned index, -1 becomes a huge number.
    Default = -1,
    // The explicit value is needed here: left to follow Default = -1, MAX would become 0 and
    // coincide with bagli_sac.
    MAX = 8
};
// Hair colour; index into the hair colour list.
enum class HairColors : std::int32_t {
    Brown = 0,
    Pink = 1,
    Yellow = 2,
    Cyan = 3,
    Orange = 4,
    Black = 5,
    // A colour list needs 6 entries to cover Brown 0 to Black 5.
    MAX = 6
};
// Dirt level of a chunk.
enum class DirtType : std::int32_t { Clean = 0, Level1 = 1, Level2 = 2, Level3 = 3, MAX = 4 };
// Kind of lane piece of a selection pool.
enum class SelectorType : std::int32_t { WaterPool = 0, Road = 1, MAX = 2 };
// Skin tone; index into the skin tone textures and colours.
enum class SkinTone : std::int32_t { Light = 0, Mid = 1, Dark = 2, Default = 3, MAX = 4 };
// Performance skill; index into the skill door textures.
enum class PlayerSkills : std::int32_t {
    // Used directly as a texture index, so reordering the skills would pair them with the wrong
    // door textures.
    BellyDance = 0,
    Twerk = 1,
    Guitar = 2,
    Saxophone = 3,
    Cleaning = 4,
    YogaAir = 5,
    YogaPike = 6,
    MAX = 7
};
// Animation a doll plays when placed in a unit.
enum class DollAnim : std::int32_t {
    // Names shared with PlayerSkills do not share values beyond BellyDance: PlayerSkills::Guitar
    // is 2, which is DancingMoschino here, while Guitar here is 3. Convert by case, not by cast.
    BellyDance = 0,
    HipHopDance = 1,
    DancingMoschino = 2,
    Guitar = 3,
    Saxophone = 4,
    Sing = 5,
    // Counts as an ordinary member below MAX, so a loop or random pick over 0 to MAX - 1 includes
    // it along with the dances and instruments.
    DeactiveMode = 6,
    MAX = 7
};
// Track prop animation choice.
enum class ScientistState : std::int32_t {
    Idle1 = 0,
    Idle2 = 1,
    InspectNotebook = 2,
    WriteNote = 3,
    MAX = 4
};
// Pipe kind.
enum class PipeType : std::int32_t { Mud = 0, Water = 1, MAX = 2 };
// Garment of a chunk; saved in doll records.
enum class ClothType : std::int32_t {
    StrapRed = 0,
    StrapYellow = 1,
    Boots1 = 2,
    Boots2 = 3,
    BunnyBlue = 4,
    BunnyPurple = 5,
    BunnyPink = 6,
    BustierBlack = 7,
    BustierOrange = 8,
    SkirtRed = 9,
    SkirtPink = 10,
    RedDress = 11,
    PinkDress = 12,
    TShirtBlue = 13,
    TShirtGreen = 14,
    Panths = 15,
    ShortsBlue = 16,
    ShortsGreen = 17,
    Heeled = 18,
    // As with HairType, the test 0 <= value < MAX excludes both this and MAX, and keeps the 19
    // garments from 0 to 18.
    Default = -1,
    MAX = 19
};
// Purchase state of an idle-club unit.
enum class IdleUnitUnlockState : std::int32_t {
    // A zero-initialised state reads as PlayToUnlock, not as Locked, so set the state explicitly
    // where Locked is meant.
    PlayToUnlock = 0,
    Locked = 1,
    PartiallyUnlocked = 2,
    Unlocked = 3,
    // Spelled Max, while the other enumerations that have such a member spell it MAX; code and
    // text look-ups must use this exact case.
    Max = 4
};
// Customer look; index into the customer textures.
enum class CustomerType : std::int32_t { Man = 0, Woman = 1, MAX = 2 };
// Index into the click sound clips.
enum class ClickSounds : std::int32_t { Click = 0, Purchase = 1, Upgrade = 2, MAX = 3 };
// Index into the game-state sound clips.
enum class GameStateSounds : std::int32_t {
    // CountdownController requests this for 3, 2 and 1, then ReadyGo for the finish text, so one
    // full countdown plays it three times.
    Countdown = 0,
    ReadyGo = 1,
    LevelSuccess = 2,
    LevelFinish = 3,
    MAX = 4
};
// Index into the interaction sound clips.
enum class PlayerInteractionSounds : std::int32_t { Fail = 0, OnFire = 1, LevelWin = 2, MAX = 3 };
// Confetti effect kind.
enum class ConfettiTypes : std::int32_t { Directional = 0, Explosion = 1, Fountain = 2 };
// Confetti colour set.
enum class ConfettiColors : std::int32_t {
    // There is no MAX in this enumeration; the number of colour sets comes from the table's
    // Members.size(), which is 6.
    Green = 0,
    Halloween = 1,
    Magic = 2,
    Purple = 3,
    Rainbow = 4,
    Romantic = 5
};

namespace platform {

// A specialisation must be declared in a namespace enclosing the primary template and before the
// first use that would instantiate it. Keeping the tables in the same header as the enumerations
// means code that includes the enumerators has the tables too.
template <>
struct EnumTraits<::GameMechanics> {
    // The plain name, without the leading scope operator. Static constexpr members are implicitly
    // inline, so including this header in many source files causes no duplicate definitions.
    static constexpr std::string_view FullName = "GameMechanics";
    // The length is written by hand in the type. Too many entries fail to compile, but too few
    // compile and leave the rest value-initialised: an extra Swipe here, and an empty text in
    // Names.
    static constexpr std::array<::GameMechanics, 4> Members{
        ::GameMechanics::Swipe, ::GameMechanics::Tap, ::GameMechanics::TapOnTime, ::GameMechanics::Other};
    // Index 2 must be TapOnTime in both lists; swapping entries in only one of them compiles and
    // gives members the wrong name.
    static constexpr std::array<std::string_view, 4> Names{"Swipe", "Tap", "TapOnTime", "Other"};
};
template <>
struct EnumTraits<::GuideTypes> {
    static constexpr std::string_view FullName = "GuideTypes";
    // None is a regular member at index 2, so a walk visits it like the two visible guides.
    static constexpr std::array<::GuideTypes, 3> Members{::GuideTypes::Swipe, ::GuideTypes::Infinity,
                                                         ::GuideTypes::None};
    static constexpr std::array<std::string_view, 3> Names{"Swipe", "Infinity", "None"};
};
template <>
struct EnumTraits<::Panels> {
    static constexpr std::string_view FullName = "Panels";
    // Eleven entries: ten panels plus MAX at index 10. Code that wants real panels only has to
    // stop before the last entry.
    static constexpr std::array<::Panels, 11> Members{
        ::Panels::Loading,  ::Panels::MainMenu,         ::Panels::Hud,      ::Panels::Settings,
        ::Panels::Finish,   ::Panels::MessageBroadcast, ::Panels::Tutorial, ::Panels::Idle,
        ::Panels::BannerBG, ::Panels::TipBoxReward,     ::Panels::MAX};
    // The rows break differently from those of Members, so match entries by counting:
    // MessageBroadcast is index 5 in both.
    static constexpr std::array<std::string_view, 11> Names{
        "Loading",  "MainMenu", "Hud",      "Settings",     "Finish", "MessageBroadcast",
        "Tutorial", "Idle",     "BannerBG", "TipBoxReward", "MAX"};
};
template <>
struct EnumTraits<::GameTypes> {
    static constexpr std::string_view FullName = "GameTypes";
    static constexpr std::array<::GameTypes, 2> Members{::GameTypes::InGame, ::GameTypes::Idle};
    // The text Idle also appears in the tables of Panels, OverdogStates, CustomerStates and
    // PlayerState, so a name identifies a member only together with its type.
    static constexpr std::array<std::string_view, 2> Names{"InGame", "Idle"};
};
template <>
struct EnumTraits<::CharacterTypes> {
    static constexpr std::string_view FullName = "CharacterTypes";
    // Both entries are real characters, so the list length of 2 is also the number of characters.
    static constexpr std::array<::CharacterTypes, 2> Members{::CharacterTypes::Player,
                                                             ::CharacterTypes::Overdog};
    static constexpr std::array<std::string_view, 2> Names{"Player", "Overdog"};
};
template <>
struct EnumTraits<::OverdogStates> {
    static constexpr std::string_view FullName = "OverdogStates";
    // Idle and Walk have the same values as in CustomerStates, but these are separate scoped
    // types, so the compiler rejects mixing them without a cast.
    static constexpr std::array<::OverdogStates, 2> Members{::OverdogStates::Idle, ::OverdogStates::Walk};
    static constexpr std::array<std::string_view, 2> Names{"Idle", "Walk"};
};
template <>
struct EnumTraits<::PlayerStates> {
    // Differs by one letter from the name of PlayerState, the doll's run state; the two have
    // unrelated members, so take care which table is used.
    static constexpr std::string_view FullName = "PlayerStates";
    // MAX at index 3 is no roster state, so a walk used to choose a state for an entry has to skip
    // it.
    static constexpr std::array<::PlayerStates, 4> Members{::PlayerStates::Selected, ::PlayerStates::Open,
                                                           ::PlayerStates::Purchase, ::PlayerStates::MAX};
    static constexpr std::array<std::string_view, 4> Names{"Selected", "Open", "Purchase", "MAX"};
};
template <>
struct EnumTraits<::CustomerStates> {
    static constexpr std::string_view FullName = "CustomerStates";
    // Without an end marker, the last index, 2, is a real state.
    static constexpr std::array<::CustomerStates, 3> Members{::CustomerStates::Idle, ::CustomerStates::Walk,
                                                             ::CustomerStates::InteractionWithUnit};
    static constexpr std::array<std::string_view, 3> Names{"Idle", "Walk", "InteractionWithUnit"};
};
template <>
struct EnumTraits<::AreaTypes> {
    static constexpr std::string_view FullName = "AreaTypes";
    // Four areas plus MAX. The price list is indexed by area, so MAX (4) must not be used to look
    // up a price.
    static constexpr std::array<::AreaTypes, 5> Members{
        ::AreaTypes::Dance, ::AreaTypes::Stage, ::AreaTypes::Bar, ::AreaTypes::HotTub, ::AreaTypes::MAX};
    // These texts spell the member names that serve as preference keys, so changing one would
    // separate an area from the units saved under its old key.
    static constexpr std::array<std::string_view, 5> Names{"Dance", "Stage", "Bar", "HotTub", "MAX"};
};
template <>
struct EnumTraits<::TapOnTimeTypes> {
    static constexpr std::string_view FullName = "TapOnTimeTypes";
    static constexpr std::array<::TapOnTimeTypes, 2> Members{::TapOnTimeTypes::Type3D,
                                                             ::TapOnTimeTypes::Type2D};
    // The Type prefix is part of the text; a look-up for 3D alone matches neither entry.
    static constexpr std::array<std::string_view, 2> Names{"Type3D", "Type2D"};
};
template <>
struct EnumTraits<::TapOnTime2DAlignments> {
    static constexpr std::string_view FullName = "TapOnTime2DAlignments";
    // Vertical comes first and has value 0, which makes it the alignment of a value-initialised
    // variable.
    static constexpr std::array<::TapOnTime2DAlignments, 2> Members{::TapOnTime2DAlignments::Vertical,
                                                                    ::TapOnTime2DAlignments::Horizontal};
    static constexpr std::array<std::string_view, 2> Names{"Vertical", "Horizontal"};
};
template <>
struct EnumTraits<::MessageAnimation> {
    static constexpr std::string_view FullName = "MessageAnimation";
    // The list is one longer than the number of animations: Pop at 0, Shrink at 1, then MAX at 2.
    static constexpr std::array<::MessageAnimation, 3> Members{
        ::MessageAnimation::Pop, ::MessageAnimation::Shrink, ::MessageAnimation::MAX};
    static constexpr std::array<std::string_view, 3> Names{"Pop", "Shrink", "MAX"};
};
template <>
struct EnumTraits<::BodyParts> {
    static constexpr std::string_view FullName = "BodyParts";
    // The second row starts with LeftLeg at index 4, which is also its value, so here a position
    // can be cast to the member.
    static constexpr std::array<::BodyParts, 7> Members{
        ::BodyParts::Head,    ::BodyParts::Pelvis,   ::BodyParts::LeftArm, ::BodyParts::RightArm,
        ::BodyParts::LeftLeg, ::BodyParts::RightLeg, ::BodyParts::MAX};
    static constexpr std::array<std::string_view, 7> Names{"Head",    "Pelvis",   "LeftArm", "RightArm",
                                                           "LeftLeg", "RightLeg", "MAX"};
};
template <>
struct EnumTraits<::BodyPartArea> {
    static constexpr std::string_view FullName = "BodyPartArea";
    // Nine areas and MAX; Face at index 8 is the last one a chunk can belong to.
    static constexpr std::array<::BodyPartArea, 10> Members{
        ::BodyPartArea::Main,     ::BodyPartArea::Shoulder, ::BodyPartArea::Forearm, ::BodyPartArea::Hand,
        ::BodyPartArea::UpperLeg, ::BodyPartArea::Leg,      ::BodyPartArea::Foot,    ::BodyPartArea::Chest,
        ::BodyPartArea::Face,     ::BodyPartArea::MAX};
    static constexpr std::array<std::string_view, 10> Names{"Main", "Shoulder", "Forearm", "Hand", "UpperLeg",
                                                            "Leg",  "Foot",     "Chest",   "Face", "MAX"};
};
template <>
struct EnumTraits<::PlayerState> {
    static constexpr std::string_view FullName = "PlayerState";
    // Positions 0 to 5 equal the values, with Sit at 4 as the last state the doll can be in.
    static constexpr std::array<::PlayerState, 6> Members{::PlayerState::Idle,    ::PlayerState::Run,
                                                          ::PlayerState::Success, ::PlayerState::Fail,
                                                          ::PlayerState::Sit,     ::PlayerState::MAX};
    static constexpr std::array<std::string_view, 6> Names{"Idle", "Run", "Success", "Fail", "Sit", "MAX"};
};
template <>
struct EnumTraits<::PlayerTexture> {
    static constexpr std::string_view FullName = "PlayerTexture";
    // Robot is at 0 and Skin at 1, so the two modes come before MAX.
    static constexpr std::array<::PlayerTexture, 3> Members{::PlayerTexture::Robot, ::PlayerTexture::Skin,
                                                            ::PlayerTexture::MAX};
    static constexpr std::array<std::string_view, 3> Names{"Robot", "Skin", "MAX"};
};
template <>
struct EnumTraits<::SkinUpdate> {
    static constexpr std::string_view FullName = "SkinUpdate";
    // Positions and values differ: index 1 is Decrease, whose value is -1, while the value 1
    // belongs to Increase at index 0.
    static constexpr std::array<::SkinUpdate, 2> Members{::SkinUpdate::Increase, ::SkinUpdate::Decrease};
    // There is no entry for the value 0, so a zero-initialised SkinUpdate has no name in this
    // table.
    static constexpr std::array<std::string_view, 2> Names{"Increase", "Decrease"};
};
template <>
struct EnumTraits<::ObstacleType> {
    static constexpr std::string_view FullName = "ObstacleType";
    // Laser at index 1 is the last real obstacle; picking from the whole list could also yield
    // MAX.
    static constexpr std::array<::ObstacleType, 3> Members{::ObstacleType::Saw, ::ObstacleType::Laser,
                                                           ::ObstacleType::MAX};
    static constexpr std::array<std::string_view, 3> Names{"Saw", "Laser", "MAX"};
};
template <>
struct EnumTraits<::BodyPartSize> {
    static constexpr std::string_view FullName = "BodyPartSize";
    // The positions 0, 1, 2 and 3 hold the values 15, 20, 40 and 3. Using a size as a subscript
    // would run far past the end, as with Members[15], so search for it instead. Ordering by value
    // would also move MAX to the front.
    static constexpr std::array<::BodyPartSize, 4> Members{::BodyPartSize::Small, ::BodyPartSize::Medium,
                                                           ::BodyPartSize::Large, ::BodyPartSize::MAX};
    static constexpr std::array<std::string_view, 4> Names{"Small", "Medium", "Large", "MAX"};
};
template <>
struct EnumTraits<::SizableArea> {
    static constexpr std::string_view FullName = "SizableArea";
    // Breasts at 0 and Hips at 1 are the resizable areas; the third entry is only the end marker.
    static constexpr std::array<::SizableArea, 3> Members{::SizableArea::Breasts, ::SizableArea::Hips,
                                                          ::SizableArea::MAX};
    static constexpr std::array<std::string_view, 3> Names{"Breasts", "Hips", "MAX"};
};
template <>
struct EnumTraits<::DressType> {
    static constexpr std::string_view FullName = "DressType";
    // An outfit texture list has two slots, for positions 0 and 1, although this list has three
    // entries.
    static constexpr std::array<::DressType, 3> Members{::DressType::Police, ::DressType::Maid,
                                                        ::DressType::MAX};
    static constexpr std::array<std::string_view, 3> Names{"Police", "Maid", "MAX"};
};
template <>
struct EnumTraits<::HairType> {
    static constexpr std::string_view FullName = "HairType";
    // Default follows the eight styles at index 8, not at its value of -1, and pushes MAX to index
    // 9. Casting 8 therefore gives MAX, while Members[8] is Default.
    static constexpr std::array<::HairType, 10> Members{::HairType::bagli_sac,
                                                        ::HairType::kakul_bagli_sac,
                                                        ::HairType::kisa_bagli_sac,
                                                        ::HairType::kisa_dalgali_sac,
                                                        ::HairType::kisa_sac,
                                                        ::HairType::orta_uzun_sac,
                                                        ::HairType::sac,
                                                        ::HairType::topuz_sac,
                                                        ::HairType::Default,
                                                        ::HairType::MAX};
    // To name a saved style, find its position in Members first: a stored -1 is found at index 8
    // and gives Default.
    static constexpr std::array<std::string_view, 10> Names{"bagli_sac",
                                                            "kakul_bagli_sac",
                                                            "kisa_bagli_sac",
                                                            "kisa_dalgali_sac",
                                                            "kisa_sac",
                                                            "orta_uzun_sac",
                                                            "sac",
                                                            "topuz_sac",
                                                            "Default",
                                                            "MAX"};
};
template <>
struct EnumTraits<::HairColors> {
    static constexpr std::string_view FullName = "HairColors";
    // Black at index 5 is the last colour; index 6 holds MAX, which has no entry in a six-colour
    // list.
    static constexpr std::array<::HairColors, 7> Members{
        ::HairColors::Brown,  ::HairColors::Pink,  ::HairColors::Yellow, ::HairColors::Cyan,
        ::HairColors::Orange, ::HairColors::Black, ::HairColors::MAX};
    static constexpr std::array<std::string_view, 7> Names{"Brown",  "Pink",  "Yellow", "Cyan",
                                                           "Orange", "Black", "MAX"};
};
template <>
struct EnumTraits<::DirtType> {
    static constexpr std::string_view FullName = "DirtType";
    // The order runs from Clean through Level1 to Level3, so moving on from Level3 leads to MAX
    // rather than back to Clean.
    static constexpr std::array<::DirtType, 5> Members{
        ::DirtType::Clean, ::DirtType::Level1, ::DirtType::Level2, ::DirtType::Level3, ::DirtType::MAX};
    static constexpr std::array<std::string_view, 5> Names{"Clean", "Level1", "Level2", "Level3", "MAX"};
};
template <>
struct EnumTraits<::SelectorType> {
    static constexpr std::string_view FullName = "SelectorType";
    // WaterPool at 0 and Road at 1 are the two lane pieces, so a choice between them must exclude
    // index 2.
    static constexpr std::array<::SelectorType, 3> Members{::SelectorType::WaterPool, ::SelectorType::Road,
                                                           ::SelectorType::MAX};
    static constexpr std::array<std::string_view, 3> Names{"WaterPool", "Road", "MAX"};
};
template <>
struct EnumTraits<::SkinTone> {
    static constexpr std::string_view FullName = "SkinTone";
    // Here Default is 3, inside the index range, unlike the -1 of HairType and ClothType. Tone
    // textures and colours therefore need four entries, the last one for Default.
    static constexpr std::array<::SkinTone, 5> Members{::SkinTone::Light, ::SkinTone::Mid, ::SkinTone::Dark,
                                                       ::SkinTone::Default, ::SkinTone::MAX};
    static constexpr std::array<std::string_view, 5> Names{"Light", "Mid", "Dark", "Default", "MAX"};
};
template <>
struct EnumTraits<::PlayerSkills> {
    static constexpr std::string_view FullName = "PlayerSkills";
    // Seven skills and MAX; YogaPike at index 6 is the last one with a door texture.
    static constexpr std::array<::PlayerSkills, 8> Members{
        ::PlayerSkills::BellyDance, ::PlayerSkills::Twerk,    ::PlayerSkills::Guitar,
        ::PlayerSkills::Saxophone,  ::PlayerSkills::Cleaning, ::PlayerSkills::YogaAir,
        ::PlayerSkills::YogaPike,   ::PlayerSkills::MAX};
    // Four texts per row against three members per row above: Cleaning opens the second row here
    // but is index 4 in both lists.
    static constexpr std::array<std::string_view, 8> Names{"BellyDance", "Twerk",   "Guitar",   "Saxophone",
                                                           "Cleaning",   "YogaAir", "YogaPike", "MAX"};
};
template <>
struct EnumTraits<::DollAnim> {
    static constexpr std::string_view FullName = "DollAnim";
    // Seven animation choices, DeactiveMode included, come before MAX at index 7.
    static constexpr std::array<::DollAnim, 8> Members{
        ::DollAnim::BellyDance, ::DollAnim::HipHopDance, ::DollAnim::DancingMoschino, ::DollAnim::Guitar,
        ::DollAnim::Saxophone,  ::DollAnim::Sing,        ::DollAnim::DeactiveMode,    ::DollAnim::MAX};
    static constexpr std::array<std::string_view, 8> Names{
        "BellyDance", "HipHopDance", "DancingMoschino", "Guitar", "Saxophone", "Sing", "DeactiveMode", "MAX"};
};
template <>
struct EnumTraits<::ScientistState> {
    static constexpr std::string_view FullName = "ScientistState";
    // Both idle variants are separate entries, so a walk passes Idle1 and Idle2 before
    // InspectNotebook at index 2.
    static constexpr std::array<::ScientistState, 5> Members{
        ::ScientistState::Idle1, ::ScientistState::Idle2, ::ScientistState::InspectNotebook,
        ::ScientistState::WriteNote, ::ScientistState::MAX};
    static constexpr std::array<std::string_view, 5> Names{"Idle1", "Idle2", "InspectNotebook", "WriteNote",
                                                           "MAX"};
};
template <>
struct EnumTraits<::PipeType> {
    static constexpr std::string_view FullName = "PipeType";
    // Mud at 0 and Water at 1, with values equal to their positions.
    static constexpr std::array<::PipeType, 3> Members{::PipeType::Mud, ::PipeType::Water, ::PipeType::MAX};
    static constexpr std::array<std::string_view, 3> Names{"Mud", "Water", "MAX"};
};
template <>
struct EnumTraits<::ClothType> {
    static constexpr std::string_view FullName = "ClothType";
    // Twenty-one entries: 19 garments at 0 to 18, Default at 19 and MAX at 20. The value 19 is
    // MAX, so a cast from position 19 would give MAX in place of Default.
    static constexpr std::array<::ClothType, 21> Members{
        ::ClothType::StrapRed,  ::ClothType::StrapYellow,  ::ClothType::Boots1,
        ::ClothType::Boots2,    ::ClothType::BunnyBlue,    ::ClothType::BunnyPurple,
        ::ClothType::BunnyPink, ::ClothType::BustierBlack, ::ClothType::BustierOrange,
        ::ClothType::SkirtRed,  ::ClothType::SkirtPink,    ::ClothType::RedDress,
        ::ClothType::PinkDress, ::ClothType::TShirtBlue,   ::ClothType::TShirtGreen,
        ::ClothType::Panths,    ::ClothType::ShortsBlue,   ::ClothType::ShortsGreen,
        ::ClothType::Heeled,    ::ClothType::Default,      ::ClothType::MAX};
    // Five texts per row against three members above, so count across the rows: TShirtBlue is
    // index 13 in both lists.
    static constexpr std::array<std::string_view, 21> Names{
        "StrapRed",    "StrapYellow", "Boots1",       "Boots2",        "BunnyBlue",
        "BunnyPurple", "BunnyPink",   "BustierBlack", "BustierOrange", "SkirtRed",
        "SkirtPink",   "RedDress",    "PinkDress",    "TShirtBlue",    "TShirtGreen",
        "Panths",      "ShortsBlue",  "ShortsGreen",  "Heeled",        "Default",
        "MAX"};
};
template <>
struct EnumTraits<::IdleUnitUnlockState> {
    static constexpr std::string_view FullName = "IdleUnitUnlockState";
    // Unlocked at index 3 is the final purchase state; advancing a unit past it by position would
    // give Max.
    static constexpr std::array<::IdleUnitUnlockState, 5> Members{
        ::IdleUnitUnlockState::PlayToUnlock, ::IdleUnitUnlockState::Locked,
        ::IdleUnitUnlockState::PartiallyUnlocked, ::IdleUnitUnlockState::Unlocked,
        ::IdleUnitUnlockState::Max};
    static constexpr std::array<std::string_view, 5> Names{"PlayToUnlock", "Locked", "PartiallyUnlocked",
                                                           "Unlocked", "Max"};
};
template <>
struct EnumTraits<::CustomerType> {
    static constexpr std::string_view FullName = "CustomerType";
    // The customer textures need only the first two positions, Man and Woman.
    static constexpr std::array<::CustomerType, 3> Members{::CustomerType::Man, ::CustomerType::Woman,
                                                           ::CustomerType::MAX};
    static constexpr std::array<std::string_view, 3> Names{"Man", "Woman", "MAX"};
};
template <>
struct EnumTraits<::ClickSounds> {
    static constexpr std::string_view FullName = "ClickSounds";
    // Click, Purchase and Upgrade match clip positions 0 to 2; MAX has no clip.
    static constexpr std::array<::ClickSounds, 4> Members{::ClickSounds::Click, ::ClickSounds::Purchase,
                                                          ::ClickSounds::Upgrade, ::ClickSounds::MAX};
    static constexpr std::array<std::string_view, 4> Names{"Click", "Purchase", "Upgrade", "MAX"};
};
template <>
struct EnumTraits<::GameStateSounds> {
    static constexpr std::string_view FullName = "GameStateSounds";
    // The first two entries are the ones CountdownController plays, and LevelFinish at index 3 is
    // the last with a clip.
    static constexpr std::array<::GameStateSounds, 5> Members{
        ::GameStateSounds::Countdown, ::GameStateSounds::ReadyGo, ::GameStateSounds::LevelSuccess,
        ::GameStateSounds::LevelFinish, ::GameStateSounds::MAX};
    static constexpr std::array<std::string_view, 5> Names{"Countdown", "ReadyGo", "LevelSuccess",
                                                           "LevelFinish", "MAX"};
};
template <>
struct EnumTraits<::PlayerInteractionSounds> {
    static constexpr std::string_view FullName = "PlayerInteractionSounds";
    // LevelWin shares the value 2 with GameStateSounds::LevelSuccess, but each indexes its own
    // clip list, so the numbers are not interchangeable.
    static constexpr std::array<::PlayerInteractionSounds, 4> Members{
        ::PlayerInteractionSounds::Fail, ::PlayerInteractionSounds::OnFire,
        ::PlayerInteractionSounds::LevelWin, ::PlayerInteractionSounds::MAX};
    static constexpr std::array<std::string_view, 4> Names{"Fail", "OnFire", "LevelWin", "MAX"};
};
template <>
struct EnumTraits<::ConfettiTypes> {
    static constexpr std::string_view FullName = "ConfettiTypes";
    // Each of the three entries is a usable effect, so a pick over the full list needs no
    // exclusion.
    static constexpr std::array<::ConfettiTypes, 3> Members{
        ::ConfettiTypes::Directional, ::ConfettiTypes::Explosion, ::ConfettiTypes::Fountain};
    static constexpr std::array<std::string_view, 3> Names{"Directional", "Explosion", "Fountain"};
};
template <>
struct EnumTraits<::ConfettiColors> {
    static constexpr std::string_view FullName = "ConfettiColors";
    // All six entries are colour sets, with Romantic at index 5 closing the list.
    static constexpr std::array<::ConfettiColors, 6> Members{
        ::ConfettiColors::Green,  ::ConfettiColors::Halloween, ::ConfettiColors::Magic,
        ::ConfettiColors::Purple, ::ConfettiColors::Rainbow,   ::ConfettiColors::Romantic};
    static constexpr std::array<std::string_view, 6> Names{"Green",  "Halloween", "Magic",
                                                           "Purple", "Rainbow",   "Romantic"};
};

}  // namespace platform
