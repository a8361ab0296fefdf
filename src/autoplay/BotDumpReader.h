#pragma once
// The bot's view read back from a state dump: for a host that has no typed reader of its own
// (GameHost::ReadBotView by default), and to check that the typed reader shows what the dump shows.
// Members the dump lacks, or holds with another type, are left as a default-built view has them.
#include <nlohmann/json.hpp>

#include "autoplay/BotView.h"

namespace app {

class BotDumpReader {
public:
    static BotView Read(const nlohmann::ordered_json& dump);

private:
    static void ReadSlots(const nlohmann::ordered_json& dump, BotView& view);
    static void ReadResult(const nlohmann::ordered_json& result, BotResultView& view);
    static void ReadUnits(const nlohmann::ordered_json& club, std::vector<BotUnitView>& units);
    static void ReadDoll(const nlohmann::ordered_json& doll, BotView& view);
    static void ReadOverdog(const nlohmann::ordered_json& overdog, BotView& view);
};

}  // namespace app
