/*
 * Puts the game into the engine and reports its state in two forms. Start sets up content loading,
 * the services, the doll's template, the scene builders and the ads, then asks for the loading
 * scene; the game's objects appear only in later frames. From then on the front end can ask for a
 * JSON dump (DumpState) or for the plain values the bot plays by (ReadBotView). Both find the
 * GameManager and follow its links, most of which are tested for null, and they must report the
 * same values, so a change to one usually belongs in the other. Start has to come first, because
 * it keeps the engine that the later queries use.
 */
#include "app/DollClubHost.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/AdsDump.h"
#include "app/TestAdScreen.h"
#include "club/AreaBase.h"
#include "club/AreaManager.h"
#include "club/Customer.h"
#include "club/Overdog.h"
#include "club/OverdogManager.h"
#include "club/PoolManager.h"
#include "club/TipBox.h"
#include "club/UnitBase.h"
#include "content/ClubPointer.h"
#include "content/DollBuilder.h"
#include "content/DollLayout.h"
#include "content/GameOptionsContent.h"
#include "content/GameSceneBuilder.h"
#include "content/LoadingSceneBuilder.h"
#include "core/DebuggingManager.h"
#include "core/GameManager.h"
#include "core/GameOptions.h"
#include "core/GameServices.h"
#include "core/SceneLoader.h"
#include "doll/DollDump.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "finish/FinishLine.h"
#include "finish/LevelFinishPlatform.h"
#include "panels/LevelFinishedPanel.h"
#include "input/CameraManager.h"
#include "input/CurrentDoll.h"
#include "input/HudPanel.h"
#include "input/InputManager.h"
#include "levels/Level.h"
#include "levels/LevelFileWatcher.h"
#include "levels/LevelManager.h"
#include "platform/assets/AssetSystem.h"
#include "levels/LevelPrefab.h"
#include "panels/IdlePanel.h"
#include "panels/TipBoxRewardPanel.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/services/RemoteConfigSource.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/util/DebugLog.h"
#include "platform/util/EnumTraits.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"
#include "ui/CustomButton.h"
#include "services/VibrationsManager.h"
#include "track/BodyResizerDoors.h"
#include "track/ClothesChangerDoors.h"
#include "track/HairColorSelectorDoors.h"
#include "track/SkillDoor.h"
#include "track/HairSelectorDoors.h"
#include "track/SkillSelectors.h"
#include "track/SkinToneSelectors.h"
#include "track/SparePartDoors.h"
#include "track/TrackDump.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

namespace app {

// Defaulted here, where LevelFileWatcher is a complete type, as deleting the watcher requires.
DollClubHost::DollClubHost() = default;
DollClubHost::~DollClubHost() = default;

void DollClubHost::BetweenFrames() {
    // The watcher exists only when Start was given Watch; otherwise there is nothing to do between
    // frames.
    if (mWatcher) mWatcher->BetweenFrames();
}

void DollClubHost::Start(platform::Engine& engine, const HostContext& context) {
    // Kept for WantsDebugConsole and InputNotTaken, which are not handed an engine. Both cope with
    // it being null before Start.
    mEngine = &engine;
    if (context.Watch) mWatcher = std::make_unique<LevelFileWatcher>(engine);
    engine.GetTime().SetTargetFrameRate(GameManager::TARGET_FRAME_RATE);
    // Headless runs take finished loads at a fixed frame, so they repeat; the window never waits.
    engine.Assets().SetContentRoot(context.ContentFolder);
    engine.Assets().SetCompletion(context.Headless ? platform::AssetSystem::Completion::AtFramePoint
                                                   : platform::AssetSystem::Completion::WhenReady);
    // The services, the template, the scene builders and the ads are all in place before the
    // loading scene is requested at the end, so the scenes can rely on them. A new set-up step
    // belongs before that request.
    OpenServices(engine, context);
    RegisterDoll(engine, context.ContentFolder);
    RegisterScenes(engine, GameOptionsFor(context));
    StartAds(engine, context);
    // The request is asynchronous: Start returns before the scene is there, and the queries below
    // have to cope with a missing GameManager.
    engine.LoadSceneAdditiveAsync(SceneLoader::LOADING_SCENE);
}

void DollClubHost::StartAds(platform::Engine& engine, const HostContext& context) {
    platform::TestAdNetwork& network = platform::TestAdNetwork::Get(engine);
    // The settings go in before the AdsManager is created, so they already hold when it first
    // turns to the network. Without a file the network keeps its own settings.
    if (!context.AdsSettingsFile.empty())
        network.Configure(platform::TestAdSettings::Read(context.AdsSettingsFile));
    // The ads are set up once, here, before anything can ask for a banner.
    Brevan::Ads::AdsManager::CreateShared(engine, context.AdAppKey);
    TestAdScreen::Create(engine);
}

void DollClubHost::OpenServices(platform::Engine& engine, const HostContext& context) {
    GameServices& services = GameServices::Of(engine);
    // With a folder the services open it, together with the remote configuration file. Without one
    // a window gives a reason for not saving, while a headless run stays silent, since it is not
    // expected to save.
    if (context.DataFolder) {
        services.OpenDataFolder(*context.DataFolder, context.RemoteConfigFile, context.DataFolderShared);
    } else if (!context.Headless) {
        // A window always means to save; the front end has said why the folder cannot be used.
        services.SetUnsavedReason("the data folder cannot be used");
    }
    // Only for a run without a data folder: with one, OpenDataFolder has already been given the
    // same file.
    if (!context.DataFolder && !context.RemoteConfigFile.empty()) {
        services.SetRemoteConfigSource(
            std::make_shared<const platform::RemoteConfigSource>(context.RemoteConfigFile));
    }
}

namespace {

// The text of a content file, or nothing (with a log line naming the file and what the game does).
std::optional<std::string> ReadContentText(const std::filesystem::path& path, const char* fallback) {
    // The error_code overloads report a missing or unreadable path here instead of throwing, so a
    // bad file ends in the fallback and not in an exception.
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(path, error);
    const auto size = regular ? std::filesystem::file_size(path, error) : 0;
    // The size is tested before reading, so an oversized file is never loaded into memory. A file
    // of exactly MAX_FILE_BYTES is still accepted. `error` is looked at again because asking for
    // the size can fail on a regular file too.
    if (!regular || error || size > platform::AssetSystem::MAX_FILE_BYTES) {
        platform::DebugLog::Log(path.string() + ": " +
                                (!regular || error ? "cannot be read" : "is larger than any content file") +
                                "; " + fallback);
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // An empty file copies no characters, which sets the fail bit on `text` and not on `file`. It
    // therefore comes back as an empty string, not as nothing.
    text << file.rdbuf();
    if (!file) {
        platform::DebugLog::Log(path.string() + ": cannot be read; " + fallback);
        return std::nullopt;
    }
    return text.str();
}

}  // namespace

// Read at start-up on the main thread, before any scene exists: the doll's template is in place
// before the first level's content is built, whatever the loader thread does, so headless runs
// repeat exactly. The file is small (a few kilobytes) and read once.
void DollClubHost::RegisterDoll(platform::Engine& engine, const std::filesystem::path& contentFolder) {
    const std::filesystem::path path = contentFolder / DollBuilder::CONTENT_FILE;
    const auto text = ReadContentText(path, "the doll's built-in layout is used");
    // The built-in layout stands in only when no text could be read. Text that was read goes to
    // Parse whatever it holds, along with the path it came from.
    const DollLayout layout = text ? DollLayout::Parse(*text, path.string()) : DollLayout::Default();
    DollBuilder::RegisterTemplate(engine.Templates(), layout);
}

GameOptionsContent DollClubHost::GameOptionsFor(const HostContext& context) {
    // Three layers, the later ones winning: the built-in values, the content file, then the
    // mechanic option. With tap in the file and swipe as the option, the run plays swipe and keeps
    // the file's other values.
    GameOptionsContent options;
    if (const auto text = ReadGameOptionsContentFile(context.ContentFolder))
        options = GameOptionsContent::Parse(*text,
                                            (context.ContentFolder / GameOptionsContent::FILE_NAME).string());
    // When the option yields no mechanic, the one from the file or the built-in one stays.
    if (const auto mechanic = GameOptionsContent::ParseMechanicOption(context.Mechanic))
        options.GameMechanic = *mechanic;
    return options;
}

void DollClubHost::RegisterScenes(platform::Engine& engine, const GameOptionsContent& options) {
    engine.RegisterSceneBuilder(SceneLoader::LOADING_SCENE, &LoadingSceneBuilder::Build);
    // The first level to finish loading takes the loading scene away (Level::LoadLevel).
    engine.RegisterSceneBuilder(SceneLoader::GAME_SCENE, [options](platform::Scene& scene) {
        // `options` is the lambda's own copy. The builder runs long after Start has returned, when
        // the object passed to RegisterScenes is gone, so capturing by reference would leave it
        // dangling.
        GameSceneBuilder::Build(scene, options);
    });
}

bool DollClubHost::WantsDebugConsole() const {
    // The search is repeated at each call until the manager turns up, then its result is kept. The
    // answer is false as long as there is none.
    if (!mDebugging && mEngine) mDebugging = mEngine->FindObjectOfType<DebuggingManager>();
    return mDebugging && mDebugging->IsDebugConsoleOn();
}

namespace {

// The interface's panels on screen, by their names in Panels, in the order of the list.
nlohmann::ordered_json ShownPanels(const GameManager& game) {
    // Made an array at once, so that no panels gives [] and not null.
    nlohmann::ordered_json panels = nlohmann::ordered_json::array();
    if (!game.UIManager) return panels;
    // A panel's place in UIPanels is its Panels value, which is where the name comes from.
    // PanelShown relies on the same match, so the list and the enum must keep one order.
    for (std::size_t i = 0; i < game.UIManager->UIPanels.size(); ++i) {
        UIPanel* panel = game.UIManager->UIPanels[i];
        if (panel && panel->IsShown())
            panels.push_back(std::string(platform::EnumName(static_cast<Panels>(i))));
    }
    return panels;
}

nlohmann::ordered_json Vector(const platform::Vector3& v) {
    // Widened to double before rounding, so the dump shows short decimals: 0.1f becomes 0.1 and
    // not 0.10000000149.
    auto round = [](float x) { return std::round(static_cast<double>(x) * 1000.0) / 1000.0; };
    return nlohmann::ordered_json::array({round(v.x), round(v.y), round(v.z)});
}

nlohmann::ordered_json CameraState(platform::Engine& engine, const GameManager& game) {
    nlohmann::ordered_json camera = nlohmann::ordered_json::object();
    camera["option"] = game.CameraManager ? game.CameraManager->CurrentOptionName() : "";
    // Without a main camera "position" and "fov" are left out, while "option" is written in either
    // case.
    if (const platform::Camera* main = platform::Camera::Main(engine)) {
        camera["position"] = Vector(main->GetTransform().Position());
        camera["fov"] = std::round(static_cast<double>(main->FieldOfView) * 1000.0) / 1000.0;
    }
    return camera;
}

nlohmann::ordered_json HudState(const GameManager& game) {
    nlohmann::ordered_json hud = nlohmann::ordered_json::object();
    const auto* panel = game.UIManager ? game.UIManager->GetPanelAs<HudPanel>(Panels::Hud) : nullptr;
    // Both members are written even without the panel, as zeros.
    hud["money"] = panel ? panel->ShownMoney() : 0;
    hud["slider"] = panel ? panel->SliderValue() : 0.0f;
    return hud;
}

// One gate group of the active level: its rows (presses) and how many of them fired.
template <typename Group>
void AddGateGroup(nlohmann::ordered_json& track, const char* name, const LevelPrefab* level,
                  CustomBehaviour* LevelPrefab::*member) {
    // The level stores its groups as CustomBehaviour pointers. The cast gives null for an empty
    // link or a group of another type, and either one is reported as 0 rows and 0 fired.
    const auto* group = level ? dynamic_cast<const Group*>(level->*member) : nullptr;
    track[name] = {{"rows", group ? group->Count() : 0}, {"fired", group ? group->FiredCount() : 0}};
}

void AddGateGroups(nlohmann::ordered_json& track, const LevelPrefab* level) {
    // The groups are listed by hand, so a new kind of gate shows up in the dump only when it gets
    // a line here.
    AddGateGroup<HairSelectorDoors>(track, "hairSelectorDoors", level, &LevelPrefab::HairSelectorDoors);
    AddGateGroup<HairColorSelectorDoors>(track, "hairColorSelectorDoors", level,
                                         &LevelPrefab::HairColorSelectorDoors);
    AddGateGroup<SkinToneSelectors>(track, "skinToneSelectors", level, &LevelPrefab::SkinToneSelectors);
    AddGateGroup<ClothesChangerDoors>(track, "clothesChangerDoors", level, &LevelPrefab::ClothesChangerDoors);
    AddGateGroup<SparePartDoors>(track, "sparePartDoors", level, &LevelPrefab::SparePartDoors);
    AddGateGroup<SkillSelectors>(track, "skillSelectors", level, &LevelPrefab::SkillSelectors);
    AddGateGroup<BodyResizerDoors>(track, "bodyResizerDoors", level, &LevelPrefab::BodyResizerDoors);
}

// The track elements of the active level, one member per group: the gates, then the hazards,
// pick-ups and props, then the money taken on this run.
nlohmann::ordered_json TrackState(const GameManager& game) {
    nlohmann::ordered_json track = nlohmann::ordered_json::object();
    const LevelPrefab* level = game.LevelManager ? game.LevelManager->GetActivatedLevelPrefab() : nullptr;
    // Called before the null test on purpose: without a level the gate groups still appear, with
    // zeros.
    AddGateGroups(track, level);
    if (!level) return track;
    const nlohmann::ordered_json others = TrackDump::Describe(*level);
    // Copied after the gates, so on a shared name the value from TrackDump would win.
    for (auto it = others.begin(); it != others.end(); ++it) track[it.key()] = *it;
    return track;
}

nlohmann::ordered_json SteeringState() {
    // Read from a record outside the GameManager. It is rounded to four decimals, one more than
    // positions get.
    const SteeringRecord& steering = LastSteering();
    auto round = [](float x) { return std::round(static_cast<double>(x) * 10000.0) / 10000.0; };
    return {{"last", round(steering.Last)}, {"total", round(steering.Total)}, {"count", steering.Count}};
}

// Per area, per unit: purchase state, money paid in, price, whether a doll is placed and its life.
nlohmann::ordered_json ClubState(const AreaManager& areas) {
    nlohmann::ordered_json club = nlohmann::ordered_json::object();
    for (const AreaBase* area : areas.AreaList) {
        if (!area) continue;
        nlohmann::ordered_json units = nlohmann::ordered_json::array();
        for (const UnitBase* unit : area->UnitList) {
            // Empty links are skipped, so a place in the array need not match the place in
            // UnitList; "id" tells the units apart.
            if (!unit) continue;
            units.push_back({{"id", unit->ID},
                             {"state", std::string(platform::EnumName(unit->GetState()))},
                             {"deposited", unit->UnitData.DepositedPrice},
                             {"price", unit->TotalPrice},
                             {"hasDoll", unit->UnitData.HasDoll},
                             {"remainingHp", unit->UnitData.RemainingHp}});
        }
        // The areas are keyed by SaveKey, so two areas with the same key would leave only the
        // later one in the dump.
        club[area->SaveKey()] = std::move(units);
    }
    return club;
}

nlohmann::ordered_json OverdogState(const Overdog& overdog) {
    const platform::Vector3 at = overdog.GetTransform().Position();
    // Rounds in float, unlike Rounded. ReadBotView repeats this same lambda, and the two have to
    // stay alike for the bot to see the dumped numbers.
    auto round = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
    return {{"position", {round(at.x), round(at.y), round(at.z)}},
            {"dolls", overdog.Dolls.size()},
            {"state", std::string(platform::EnumName(overdog.State))}};
}

nlohmann::ordered_json PointerState(const ClubPointer& pointer) {
    const UnitBase* unit = pointer.CurrentUnit();
    // With no unit under the pointer "unit" is null and not left out.
    return {{"aim", ClubPointer::AimName(pointer.CurrentAim())},
            {"unit", unit ? nlohmann::ordered_json(unit->ID) : nlohmann::ordered_json()}};
}

double Rounded(float x) {
    // Three decimals, halves away from zero: 1.2346 gives 1.235.
    return std::round(static_cast<double>(x) * 1000.0) / 1000.0;
}

// The finish platform: "armed" until the doll crosses the line, "crossed" while the end doors are still
// to choose, "started" once the finish sequence runs; the skill it started with (null for none), the
// sign's text, the end doors' skills, the lift's height.
nlohmann::ordered_json FinishState(const GameManager& game) {
    nlohmann::ordered_json finish = nlohmann::ordered_json::object();
    auto* platform = game.LevelManager ? dynamic_cast<LevelFinishPlatform*>(game.LevelManager->LevelFinishPlatform) : nullptr;
    if (!platform) return finish;
    // The line may be unlinked; the platform then counts as not crossed until the sequence has
    // started.
    const bool crossed = platform->FinishLine && platform->FinishLine->IsTriggered();
    // "started" is tested first because the line may well still be triggered by then, and
    // "crossed" would hide the later state. FinishCrossed treats the two as one.
    finish["state"] = platform->FinishStarted() ? "started" : crossed ? "crossed" : "armed";
    // The skill is null until the sequence has started, even if LastSkill already holds something,
    // and also when it is MAX, the value for none.
    finish["skill"] = platform->LastSkill() == PlayerSkills::MAX || !platform->FinishStarted()
                          ? nlohmann::ordered_json(nullptr)
                          : nlohmann::ordered_json(std::string(platform::EnumName(platform->LastSkill())));
    finish["sign"] = platform->LevelNumber ? platform->LevelNumber->GetText() : "";
    nlohmann::ordered_json doors = nlohmann::ordered_json::array();
    // Empty links are left out, so the list can be shorter than SkillDoors and its indexes need
    // not match.
    for (const SkillDoor* door : platform->SkillDoors())
        if (door) doors.push_back(std::string(platform::EnumName(door->SkillType)));
    finish["doors"] = doors;
    finish["lift"] = platform->Lift ? Rounded(platform->Lift->LocalPosition().y) : 0.0;
    return finish;
}

// A result panel's button the player can use: the panel is up, the button is on its page, shown
// (the panel scales hidden ones to nothing) and interactable.
bool ButtonUsable(bool shown, CustomButton* button, bool onPage) {
    // The order matters: the null test has to come before the button's transform is read. A button
    // scaled to zero counts as hidden even if it is still interactable.
    return shown && onPage && button && button->GetTransform().LocalScale().x > 0.0f && button->IsInteractable();
}

// The result panel: its page, the arrow and what a claim pays, and the buttons the player can use.
nlohmann::ordered_json ResultState(const GameManager& game) {
    nlohmann::ordered_json result = nlohmann::ordered_json::object();
    auto* panel = game.UIManager ? game.UIManager->GetPanelAs<LevelFinishedPanel>(Panels::Finish) : nullptr;
    if (!panel) return result;
    const bool shown = panel->IsShown();
    const bool success = panel->IsSuccessPage();
    result["shown"] = shown;
    result["page"] = success ? "success" : "failure";
    // The arrow and the amounts are written even while the panel is down; "shown" says whether
    // they are on screen.
    result["arrowAngle"] = Rounded(panel->ArrowStopPos());
    result["index"] = panel->LastMultiplierIndex();
    result["reward"] = panel->AmountBeforeClaim();
    result["claim"] = panel->AmountToClaim();
    // Claim and continue belong to the success page and replay to the failure page, so replay is
    // never usable together with the other two.
    result["buttons"] = {{"claim", ButtonUsable(shown, panel->ButtonClaim, success)},
                         {"continue", ButtonUsable(shown, panel->ButtonContinue, success)},
                         {"replay", ButtonUsable(shown, panel->ButtonReplay, !success)}};
    return result;
}

bool PanelShown(const GameManager& game, Panels which) {
    if (!game.UIManager) return false;
    const auto index = static_cast<std::size_t>(which);
    const std::vector<UIPanel*>& panels = game.UIManager->UIPanels;
    // The bound is tested because the list may be shorter than the enum; a missing or empty place
    // counts as not shown.
    return index < panels.size() && panels[index] && panels[index]->IsShown();
}

// "finish.state" is "crossed" or "started".
bool FinishCrossed(const GameManager& game) {
    auto* platform = game.LevelManager ? dynamic_cast<LevelFinishPlatform*>(game.LevelManager->LevelFinishPlatform) : nullptr;
    if (!platform) return false;
    // Must agree with "state" in FinishState: true exactly where that says "crossed" or "started".
    return platform->FinishStarted() || (platform->FinishLine && platform->FinishLine->IsTriggered());
}

// "result": shown, page and buttons.
void ReadResult(const GameManager& game, BotResultView& view) {
    auto* panel = game.UIManager ? game.UIManager->GetPanelAs<LevelFinishedPanel>(Panels::Finish) : nullptr;
    // Without the panel the view keeps what it held before the call.
    if (!panel) return;
    view.Shown = panel->IsShown();
    // One reading of the page decides both Which and the three buttons, so they cannot disagree.
    // The page is set even when the panel is hidden.
    const bool success = panel->IsSuccessPage();
    view.Which = success ? BotResultView::Page::Success : BotResultView::Page::Failure;
    view.Claim = ButtonUsable(view.Shown, panel->ButtonClaim, success);
    view.Continue = ButtonUsable(view.Shown, panel->ButtonContinue, success);
    view.Replay = ButtonUsable(view.Shown, panel->ButtonReplay, !success);
}

// "club": every unit, areas in order.
void ReadUnits(const AreaManager& areas, std::vector<BotUnitView>& units) {
    for (const AreaBase* area : areas.AreaList) {
        if (!area) continue;
        for (const UnitBase* unit : area->UnitList) {
            if (!unit) continue;
            // Appends without clearing, so `units` must arrive empty or the club is listed twice.
            // The values follow the order of BotUnitView's fields, and the units come in the same
            // order as in ClubState, but without the division into areas.
            units.push_back({unit->ID, unit->GetState(), unit->UnitData.DepositedPrice, unit->TotalPrice,
                             unit->UnitData.HasDoll, unit->UnitData.RemainingHp});
        }
    }
}

nlohmann::ordered_json CustomersState(const PoolManager& pool) {
    nlohmann::ordered_json states;
    // The states are named by hand and each is written even at a count of 0, so the dump keeps the
    // same members. A new customer state has to be added to this list.
    for (CustomerStates state :
         {CustomerStates::Idle, CustomerStates::Walk, CustomerStates::InteractionWithUnit})
        states[std::string(platform::EnumName(state))] = pool.CountInState(state);
    return {
        {"active", pool.ActivatedCustomers.size()}, {"queued", pool.Customers.size()}, {"states", states}};
}

nlohmann::ordered_json TipBoxState(const TipBox& box) {
    return {{"value", box.CurrentTipValue()}, {"label", box.Label()}, {"piecesOut", box.PiecesOut()}};
}

nlohmann::ordered_json IdlePanelState(IdlePanel& panel) {
    // A label that is not linked reads as empty text.
    auto text = [](const platform::Text* label) { return label ? label->GetText() : std::string(); };
    return {{"shown", panel.IsShown()},
            {"level", text(panel.LevelNumberText)},
            {"money", text(panel.TotalCoinText)}};
}

// The pop-up knows the club's tip box; a scene without the pop-up is searched.
const TipBox* FindTipBox(platform::Engine& engine, const GameManager& game) {
    const auto* popUp =
        game.UIManager ? game.UIManager->GetPanelAs<TipBoxRewardPanel>(Panels::TipBoxReward) : nullptr;
    // The link is tried first because the search is the costlier way, and ReadBotView comes here
    // each time the game is up. The result is null when neither finds a box.
    if (popUp && popUp->TipBox) return popUp->TipBox;
    return engine.FindObjectOfType<TipBox>(true);
}

}  // namespace

std::string DollClubHost::InputNotTaken() const {
    // An empty answer means that input is taken, and it is also the answer before Start.
    if (!mEngine) return {};
    // Both tests are needed: the GameManager can exist while the loading scene still covers it,
    // and right after Start neither may be there yet.
    if (mEngine->GetScene(SceneLoader::LOADING_SCENE) || !mEngine->FindObjectOfType<GameManager>())
        return "the game is still loading (the menu is not up yet)";
    return {};
}

void DollClubHost::DumpState(platform::Engine& engine, nlohmann::ordered_json& dump) {
    DumpMembers(engine, dump);
}

void DollClubHost::DumpMembers(platform::Engine& engine, nlohmann::ordered_json& dump) {
    const platform::Scene* loading = engine.GetScene(SceneLoader::LOADING_SCENE);
    // Written before the GameManager is looked for, so a dump taken during loading has at least
    // this member, and nothing more when there is no game yet.
    if (const auto* loader = loading ? loading->FindObjectOfType<SceneLoader>() : nullptr)
        dump["loading"] = loader->CurrentProgressValue();
    const GameManager* game = engine.FindObjectOfType<GameManager>();
    if (!game) return;
    // The JSON keeps its members in the order they are assigned, so moving these lines changes the
    // text of each dump, which repeated headless runs are expected to match byte for byte.
    dump["mode"] = std::string(platform::EnumName(game->GameType));
    dump["character"] = std::string(platform::EnumName(game->CharacterType));
    dump["level"] = game->CurrentLevelNumber();
    if (const LevelManager* levels = game->LevelManager) {
        const int active = levels->ActivatedLevelNumber();
        // The slot counts from 0 and the identifier from 1: slot 2 gives 3, and no active slot
        // (-1) gives 0.
        dump["levelIdentifier"] = active >= 0 ? active + 1 : 0;
        dump["activeSlot"] = active;
        dump["nextSlot"] = levels->NextLevelNumber();
        dump["currentLevelPassed"] = levels->IsCurrentLevelPassed();
        nlohmann::ordered_json slots = nlohmann::ordered_json::array();
        for (const Level* level : levels->Levels) slots.push_back(Level::StateName(level->State()));
        dump["levelSlots"] = slots;
    }
    dump["money"] = game->PlayerManager ? game->PlayerManager->GetTotalCoinCount() : 0;
    dump["sound"] = game->SoundManager && game->SoundManager->IsSoundOn();
    dump["vibration"] = game->VibrationsManager && game->VibrationsManager->IsVibrationOn();
    // Only a time scale of exactly 0 is a pause; slowed time such as 0.5 is not.
    dump["paused"] = engine.GetTime().TimeScale() == 0.0f;
    dump["panels"] = ShownPanels(*game);
    dump["debugConsole"] = WantsDebugConsole();
    const std::optional<std::string> problem = GameServices::Of(engine).SaveProblem();
    // "writable" follows from the problem alone: it is true just when there is none, and "problem"
    // is then null.
    dump["storage"] = {{"writable", !problem.has_value()},
                       {"problem", problem ? nlohmann::ordered_json(*problem) : nlohmann::ordered_json()}};
    dump["mechanic"] =
        game->GameOptions ? std::string(platform::EnumName(game->GameOptions->GameMechanic)) : "";
    dump["interactable"] = game->InputManager && game->InputManager->Interactable;
    dump["camera"] = CameraState(engine, *game);
    dump["hud"] = HudState(*game);
    dump["steering"] = SteeringState();
    // Here and below a part that does not exist is left out entirely, except "finish" and
    // "result", which become empty objects. Readers of the dump have to allow for both.
    if (const auto* ads = Brevan::Ads::AdsManager::Known(engine)) dump["ads"] = AdsDump::Build(*ads);
    if (game->AreaManager) dump["club"] = ClubState(*game->AreaManager);
    if (game->OverdogManager && game->OverdogManager->Overdog)
        dump["overdog"] = OverdogState(*game->OverdogManager->Overdog);
    // With no active level "track" is missing altogether, so the zero counts TrackState can give
    // for a null level do not appear here.
    if (game->LevelManager && game->LevelManager->GetActivatedLevelPrefab()) dump["track"] = TrackState(*game);
    dump["finish"] = FinishState(*game);
    dump["result"] = ResultState(*game);
    const std::string watchProblem = mWatcher ? mWatcher->LastProblem() : "";
    // No problem is written as null, so a reader need not treat empty text as a special case.
    const nlohmann::ordered_json lastProblem =
        watchProblem.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(watchProblem);
    dump["watch"] = {{"enabled", mWatcher != nullptr},
                     {"reloads", mWatcher ? mWatcher->Reloads() : 0},
                     {"lastProblem", lastProblem}};
    if (game->PoolManager) dump["customers"] = CustomersState(*game->PoolManager);
    if (const auto* box = FindTipBox(engine, *game)) dump["tipBox"] = TipBoxState(*box);
    if (auto* idle = game->UIManager ? game->UIManager->GetPanelAs<IdlePanel>(Panels::Idle) : nullptr)
        dump["idlePanel"] = IdlePanelState(*idle);
    if (const auto* pointer = engine.FindObjectOfType<ClubPointer>(true)) dump["clubPointer"] = PointerState(*pointer);
    if (game->PlayerManager && game->PlayerManager->CurrentPlayer)
        dump["doll"] = DollDump::Describe(*game->PlayerManager->CurrentPlayer);
}

// Each member as DumpMembers writes it (the same sources, the same rounding), without the text.
void DollClubHost::ReadBotView(platform::Engine& engine, BotView& view) {
    // Kept in a link: this runs before every frame under --autoplay, and the search walks the scene.
    if (!mGame || !mGame->GetGameObject().ActiveInHierarchy()) mGame = engine.FindObjectOfType<GameManager>();
    const GameManager* game = mGame.Get();
    // Nothing is written to the view when there is no game, so GameUp keeps the caller's value.
    // The fields below are set but not reset, which is why the view should be a fresh one.
    if (!game) return;
    view.GameUp = true;
    view.Mode = game->GameType;
    view.Level = game->CurrentLevelNumber();
    view.Money = game->PlayerManager ? game->PlayerManager->GetTotalCoinCount() : 0;
    if (const LevelManager* levels = game->LevelManager) {
        view.ActiveSlot = levels->ActivatedLevelNumber();
        // A slot of -1 becomes a huge number in this cast, so the sign is tested on ActiveSlot
        // itself before `slot` is used as an index.
        const auto slot = static_cast<std::size_t>(view.ActiveSlot);
        view.ActiveSlotFailed = view.ActiveSlot >= 0 && slot < levels->Levels.size() &&
                                levels->Levels[slot]->State() == Level::SlotState::Failed;
    }
    view.MainMenuShown = PanelShown(*game, Panels::MainMenu);
    view.TipBoxRewardShown = PanelShown(*game, Panels::TipBoxReward);
    // The bot is told only whether the mechanic is Swipe; the others look alike to it, as does a
    // game without options.
    view.SwipeMechanic = game->GameOptions && game->GameOptions->GameMechanic == GameMechanics::Swipe;
    view.Interactable = game->InputManager && game->InputManager->Interactable;
    view.FinishCrossed = FinishCrossed(*game);
    ReadResult(*game, view.Result);
    // ReadUnits appends, so calling this twice with one view would double the units.
    if (game->AreaManager) ReadUnits(*game->AreaManager, view.Units);
    if (game->OverdogManager && game->OverdogManager->Overdog) {
        const Overdog& overdog = *game->OverdogManager->Overdog;
        const platform::Vector3 at = overdog.GetTransform().Position();
        auto round = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
        // Set only when the overdog exists, so the view can tell its absence from one standing at
        // the origin.
        view.Overdog = BotOverdogView{{round(at.x), round(at.y), round(at.z)}, static_cast<int>(overdog.Dolls.size())};
    }
    if (const auto* box = FindTipBox(engine, *game)) view.TipBoxValue = box->CurrentTipValue();
    if (game->PlayerManager && game->PlayerManager->CurrentPlayer) {
        const Player& player = *game->PlayerManager->CurrentPlayer;
        const platform::Vector3 at = player.GetTransform().Position();
        // The pelvis is measured apart from the root because the two can differ sideways. Without
        // an anchor point the root's x stands in below.
        const platform::Transform* pelvis = player.GetAnchorPoint();
        BotDollView doll;
        doll.Hp = player.GetHPofDoll();
        doll.Running = player.RunState() == DollRunState::Running;
        // Rounded as the dump rounds, then narrowed to float, so the bot decides on three
        // decimals: 0.12345 becomes 0.123.
        doll.RootX = static_cast<float>(Rounded(at.x));
        doll.RootZ = static_cast<float>(Rounded(at.z));
        doll.PelvisX = static_cast<float>(Rounded(pelvis ? pelvis->Position().x : at.x));
        // Assigned as a whole at the end, so a view without a current player keeps no half-filled
        // doll.
        view.Doll = doll;
    }
}

}  // namespace app
