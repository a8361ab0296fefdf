/*
 * Puts edited level files into use while the game runs. BetweenFrames watches the files of the
 * active and the next level and hands each changed one to Apply, which reads and checks it again.
 * A good file replaces the slot's level and may restart the run; a bad one leaves the slot alone
 * and its problem is logged and shown on the overlay until a later reload succeeds.
 */
#include "levels/LevelFileWatcher.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "content/GameOverlayBuilder.h"
#include "core/GameManager.h"
#include "levels/Level.h"
#include "levels/LevelFileReader.h"
#include "levels/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/util/DebugLog.h"

namespace {

// The file's text, or nothing with the reason in `problem`.
bool ReadText(const std::filesystem::path& path, const std::string& address, std::string& text,
              std::string& problem) {
    std::error_code ec;
    // The size is checked first, so an oversized file is refused without being read into memory.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        problem = address + ": cannot be read: " + ec.message();
        return false;
    }
    if (size > platform::AssetSystem::MAX_FILE_BYTES) {
        problem = address + ": " + std::to_string(size) + " bytes is more than a level file may hold";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file sets the fail state of `out`, not of `in`, so it passes here as empty text and
    // is left to the parser.
    if (!in) {
        problem = address + ": cannot be read";
        return false;
    }
    text = out.str();
    return true;
}

}  // namespace

void LevelFileWatcher::BetweenFrames() {
    const double now = mEngine.GetTime().RealTime();
    // Most frames end here: the scene is searched only when the files are to be looked at.
    if (!mFiles.Due(now)) return;
    LevelManager* manager = mEngine.FindObjectOfType<LevelManager>();
    if (!manager) return;
    const int activeIndex = manager->ActivatedLevelNumber();
    const int nextIndex = manager->NextLevelNumber();
    std::vector<std::filesystem::path> paths;
    std::vector<std::pair<Level*, bool>> slots;  // the slot and whether it is being played
    // The active index comes first, so when both name the same slot the entry kept is the one
    // marked as being played. With only two indexes, comparing against the front entry is enough
    // to find a duplicate.
    for (int index : {activeIndex, nextIndex}) {
        if (index < 0 || static_cast<std::size_t>(index) >= manager->Levels.size()) continue;
        Level* level = manager->Levels[static_cast<std::size_t>(index)];
        if (!level || (!slots.empty() && slots.front().first == level)) continue;
        slots.emplace_back(level, index == activeIndex);
        paths.push_back(mEngine.Assets().ContentRoot() / level->Address);
    }
    mFiles.Watch(paths);
    // `paths` and `slots` are filled together, so index i means the same level in both.
    for (const std::filesystem::path& changed : mFiles.Poll(now))
        for (std::size_t i = 0; i < paths.size(); ++i)
            if (paths[i] == changed) Apply(*slots[i].first, slots[i].second);
}

void LevelFileWatcher::Apply(Level& slot, bool active) {
    std::string text;
    std::string problem;
    LevelDataPtr level;
    if (ReadText(mEngine.Assets().ContentRoot() / slot.Address, slot.Address, text, problem)) {
        LevelFileReader::Result result = LevelFileReader::Read(text);
        if (result.Level)
            level = result.Level;
        else
            problem = LevelFileReader::Summary(slot.Address, result.Problems);
    }
    // Covers an unreadable file as well as a rejected one; `problem` holds the reason in either
    // case.
    if (!level) {
        platform::DebugLog::Log(std::string(LOG_PREFIX) + problem + "; the level keeps what it had");
        ShowProblem(problem);
        return;
    }
    // Done before the restart below, so that the run starts again with the new level.
    slot.ReplaceLoadedLevel(level);
    ++mReloads;
    ShowProblem("");
    ::GameManager* game = slot.GetGameManager();
    // In the club the track is out of sight: the new one is built when the level is next set up.
    const bool restart = active && game && game->GameType == GameTypes::InGame;
    platform::DebugLog::Log(std::string(LOG_PREFIX) + slot.Address + " changed; " +
                            (restart ? "the run restarts with it" : "it is used from the next set-up"));
    // `restart` is true only when `game` is not null, so the pointer needs no second check.
    if (restart) game->ResetToMainMenu();
}

void LevelFileWatcher::ShowProblem(const std::string& message) {
    mLastProblem = message;
    // Every scene is searched, and one lacking the panel or the label is passed over. An empty
    // message clears the text and hides the panel.
    for (const auto& scene : mEngine.Scenes()) {
        platform::GameObject* panel = scene->Find(GameOverlayBuilder::WATCH_PROBLEM_PANEL);
        platform::GameObject* label = scene->Find(GameOverlayBuilder::WATCH_PROBLEM_LABEL);
        if (!panel || !label) continue;
        if (auto* text = label->GetComponent<platform::Text>()) text->SetText(message);
        panel->SetActive(!message.empty());
    }
}
