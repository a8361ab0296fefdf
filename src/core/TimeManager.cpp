/*
 * Each press of B flips flag and the global time scale together; resuming sets the scale to 1, not
 * its value before the pause.
 */
#include "core/TimeManager.h"

#include "platform/input/Input.h"
#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

void TimeManager::Update() {
    platform::Engine& engine = GetEngine();
    if (!platform::Input::Get(engine).GetKeyDown(platform::Key::B)) return;
    if (flag) {
        flag = false;
        engine.GetTime().SetTimeScale(1.0f);
    } else {
        platform::DebugLog::Log(PAUSE_LOG_LINE);
        flag = true;
        engine.GetTime().SetTimeScale(0.0f);
    }
}
