/*
 * Builds a BotView from a JSON state dump, with small helpers that turn a missing key, a null or a
 * wrong type into an empty or false answer. Read checks the mode first and returns a default view
 * unless it names a game type; after that the larger sections go to their own readers, which each
 * fill their part of the view. The view holds copies, so it does not depend on the dump
 * afterwards.
 */
#include "autoplay/BotDumpReader.h"

#include <algorithm>
#include <string>

#include "platform/util/EnumTraits.h"

namespace app {

using Json = nlohmann::ordered_json;

namespace {

// The const operator[] needs a key that exists, so the readers ask this before indexing by name; a
// null counts as absent.
bool Has(const Json& object, const char* key) {
    return object.is_object() && object.contains(key) && !object[key].is_null();
}

std::string Text(const Json& object, const char* key) {
    return Has(object, key) && object[key].is_string() ? object[key].get<std::string>() : std::string();
}

bool Flag(const Json& object, const char* key) {
    return Has(object, key) && object[key].is_boolean() && object[key].get<bool>();
}

// An absent key gives a null value, so lookups can be chained: without "tipBox", asking the result
// for "value" is still null. NONE is static because the caller receives a reference to it.
const Json& Member(const Json& object, const char* key) {
    static const Json NONE;
    return Has(object, key) ? object[key] : NONE;
}

bool PanelShown(const Json& dump, const char* name) {
    const Json& panels = Member(dump, "panels");
    return panels.is_array() && std::any_of(panels.begin(), panels.end(), [name](const Json& panel) {
               return panel.is_string() && panel.get<std::string>() == name;
           });
}

// The number at `index` of an array member, or `fallback`.
float Coordinate(const Json& object, const char* key, std::size_t index, float fallback) {
    const Json& at = Member(object, key);
    return at.is_array() && at.size() > index && at[index].is_number() ? at[index].get<float>() : fallback;
}

}  // namespace

BotView BotDumpReader::Read(const Json& dump) {
    BotView view;
    const std::string mode = Text(dump, "mode");
    const auto gameType = platform::EnumFromName<GameTypes>(mode);
    // The game's members come together: "mode" says the game scene is up.
    if (!gameType) return view;
    view.GameUp = true;
    view.Mode = *gameType;
    // A whole number is required here, so 3.0 reads as 0, while money takes any number and drops
    // its fraction.
    view.Level = Has(dump, "level") && dump["level"].is_number_integer() ? dump["level"].get<int>() : 0;
    view.Money = Has(dump, "money") && dump["money"].is_number() ? dump["money"].get<long long>() : 0;
    ReadSlots(dump, view);
    view.MainMenuShown = PanelShown(dump, "MainMenu");
    view.TipBoxRewardShown = PanelShown(dump, "TipBoxReward");
    view.SwipeMechanic = Text(dump, "mechanic") == "Swipe";
    view.Interactable = Flag(dump, "interactable");
    const std::string finish = Text(Member(dump, "finish"), "state");
    view.FinishCrossed = finish == "crossed" || finish == "started";
    ReadResult(Member(dump, "result"), view.Result);
    ReadUnits(Member(dump, "club"), view.Units);
    ReadDoll(Member(dump, "doll"), view);
    ReadOverdog(Member(dump, "overdog"), view);
    const Json& tip = Member(Member(dump, "tipBox"), "value");
    if (tip.is_number_integer()) view.TipBoxValue = tip.get<int>();
    return view;
}

void BotDumpReader::ReadSlots(const Json& dump, BotView& view) {
    if (!Has(dump, "activeSlot") || !dump["activeSlot"].is_number_integer()) return;
    view.ActiveSlot = dump["activeSlot"].get<int>();
    const Json& slots = Member(dump, "levelSlots");
    // The range is tested while the index is still signed, since -1 (no slot) would become a huge
    // index in the cast below. ActiveSlot keeps its value even when the list has no such entry.
    if (!slots.is_array() || view.ActiveSlot < 0 || view.ActiveSlot >= static_cast<int>(slots.size())) return;
    const Json& slot = slots[static_cast<std::size_t>(view.ActiveSlot)];
    view.ActiveSlotFailed = slot.is_string() && slot.get<std::string>() == "failed";
}

void BotDumpReader::ReadResult(const Json& result, BotResultView& view) {
    view.Shown = Flag(result, "shown");
    const std::string page = Text(result, "page");
    view.Which = page == "success"   ? BotResultView::Page::Success
                 : page == "failure" ? BotResultView::Page::Failure
                                     : BotResultView::Page::None;
    const Json& buttons = Member(result, "buttons");
    view.Claim = Flag(buttons, "claim");
    view.Continue = Flag(buttons, "continue");
    view.Replay = Flag(buttons, "replay");
}

void BotDumpReader::ReadUnits(const Json& club, std::vector<BotUnitView>& units) {
    if (!club.is_object()) return;
    // Areas are walked in the order the dump lists them, which ordered_json preserves, and their
    // units go into one flat list.
    for (const auto& area : club.items()) {
        if (!area.value().is_array()) continue;
        for (const Json& unit : area.value()) {
            if (!unit.is_object()) continue;
            BotUnitView look;
            look.Id = unit.value("id", -1);
            // A name that matches no enumerator is stored as Max, not as the Locked of a
            // default-built unit.
            look.State = platform::EnumFromName<IdleUnitUnlockState>(unit.value("state", std::string()))
                             .value_or(IdleUnitUnlockState::Max);
            look.Deposited = unit.value("deposited", 0LL);
            look.Price = unit.value("price", 0LL);
            look.HasDoll = unit.value("hasDoll", false);
            look.RemainingHp = unit.value("remainingHp", 0);
            units.push_back(look);
        }
    }
}

void BotDumpReader::ReadDoll(const Json& doll, BotView& view) {
    if (!doll.is_object()) return;
    BotDollView seen;
    seen.Hp = Has(doll, "hp") && doll["hp"].is_number() ? doll["hp"].get<int>() : 0;
    seen.Running = Text(doll, "run") == "running";
    seen.RootX = Coordinate(doll, "position", 0, 0.0f);
    seen.RootZ = Coordinate(doll, "position", 2, 0.0f);
    // Falls back to the root's x, so RootX has to be read first; a doll without a pelvis entry
    // then shows no sideways offset between the two.
    seen.PelvisX = Coordinate(doll, "pelvis", 0, seen.RootX);
    view.Doll = seen;
}

void BotDumpReader::ReadOverdog(const Json& overdog, BotView& view) {
    const Json& at = Member(overdog, "position");
    // All three coordinates or nothing: a partial position leaves Overdog empty instead of putting
    // it at zero on some axis, whereas a missing doll count is simply 0.
    if (!at.is_array() || at.size() != 3 || !at[0].is_number() || !at[1].is_number() || !at[2].is_number()) return;
    const Json& dolls = Member(overdog, "dolls");
    view.Overdog = BotOverdogView{{at[0].get<float>(), at[1].get<float>(), at[2].get<float>()},
                                  dolls.is_number_integer() ? dolls.get<int>() : 0};
}

}  // namespace app
