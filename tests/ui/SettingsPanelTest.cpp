/*
 * Drives the settings panel inside a complete game scene and checks the result in the sound and
 * vibration services, the in-memory store, the recorded sounds and the images on the panel. Every
 * rig owns its engine and store, so no setting leaks from one rig to the next. Switch clicks go
 * straight to the toggle's handler instead of through the pointer input, so these tests don't
 * depend on layout or hit testing.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/InterfaceIcons.h"
#include "content/SettingsBuilder.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "services/SoundManager.h"
#include "services/VibrationsManager.h"
#include "ui/CustomButton.h"
#include "ui/CustomToggle.h"
#include "ui/InterfaceFixture.h"
#include "ui/SettingsPanel.h"

namespace {

// The base constructor has already loaded the scene and stepped two frames when this body runs, so
// the panel can be looked up and opened here; tests start with it showing.
struct SettingsRig : InterfaceFixture {
    SettingsRig() {
        settings = Panel<SettingsPanel>(Panels::Settings);
        settings->ShowPanel();
    }
    // A running total since the engine started, not the clicks since the last call, so a silent
    // click shows up as an unchanged count.
    int Clicks() {
        int clicks = 0;
        for (const auto& record : platform::AudioSystem::Get(engine).Recording()->Played())
            if (record.SourceName == "ClickAudioSource") ++clicks;
        return clicks;
    }
    void Click(CustomToggle& toggle) {
        platform::PointerEventData data;
        toggle.OnPointerClick(data);
    }
    SettingsPanel* settings = nullptr;
};

TEST(SettingsPanel, TheClickPlaysUnderTheSettingBeforeIt) {
    SettingsRig rig;
    ASSERT_TRUE(rig.game->SoundManager->IsSoundOn());
    rig.Click(*rig.settings->ToggleSound);
    EXPECT_FALSE(rig.game->SoundManager->IsSoundOn());
    EXPECT_EQ(rig.Clicks(), 1) << "turning sound off clicks";
    // No frame is stepped after the click, so the handler itself has to get the value flushed to
    // the store.
    EXPECT_EQ(rig.store->FlushedValue("SoundState"), platform::PreferenceValue(0));
    rig.Click(*rig.settings->ToggleSound);
    EXPECT_TRUE(rig.game->SoundManager->IsSoundOn());
    EXPECT_EQ(rig.Clicks(), 1) << "turning it on is silent: sound was off when the click played";
    EXPECT_EQ(rig.store->FlushedValue("SoundState"), platform::PreferenceValue(1));
}

TEST(SettingsPanel, EachSwitchShowsItsBackgroundOnlyWhileOff) {
    // The mixed pairs matter: a switch wired to the other one's setting would still pass when both
    // are equal.
    const struct {
        bool soundOn, vibrationOn;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SettingsRig rig;
        rig.game->SoundManager->SetIsSoundOn(c.soundOn);
        // Vibration is flipped rather than set, so it is toggled only when it differs; from the
        // default of on, that is the last two cases.
        if (rig.game->VibrationsManager->IsVibrationOn() != c.vibrationOn)
            rig.game->VibrationsManager->ToggleVibration();
        // The services were changed directly after the rig opened the panel, so it is shown again
        // to pick up their state.
        rig.settings->ShowPanel();
        EXPECT_EQ(rig.settings->ToggleSound->IsOn(), c.soundOn);
        EXPECT_EQ(rig.settings->ToggleVibration->IsOn(), c.vibrationOn);
        EXPECT_EQ(rig.settings->ToggleSound->GetImageInChildren()->Enabled(), !c.soundOn);
        EXPECT_EQ(rig.settings->ToggleVibration->GetImageInChildren()->Enabled(), !c.vibrationOn);
    }
}

// The sound row's speaker is silenced while sound is off: after a click, and when the panel opens on
// a saved setting.
TEST(SettingsPanel, TheSoundIconShowsTheSilencedSpeakerWhileSoundIsOff) {
    SettingsRig rig;
    platform::GameObject* row = rig.scene->Find(std::string(SettingsBuilder::SOUND_TOGGLE) + "Row");
    ASSERT_NE(row, nullptr);
    platform::Transform* iconObject = row->GetTransform().Find("IconBadge/Icon");
    ASSERT_NE(iconObject, nullptr);
    // The reference is kept across the clicks, so the icon must change by swapping the texture on
    // this same Image.
    const platform::Image& icon = *iconObject->GetGameObject().GetComponent<platform::Image>();
    const int speaker = InterfaceIcons::TextureId(rig.engine, InterfaceIcon::Sound);
    const int silenced = InterfaceIcons::TextureId(rig.engine, InterfaceIcon::SoundOff);
    // With equal ids, the checks below could not tell the two icons apart.
    ASSERT_NE(speaker, silenced);
    rig.engine.Step();
    EXPECT_EQ(icon.TextureId, speaker);
    rig.Click(*rig.settings->ToggleSound);
    rig.engine.Step();
    EXPECT_EQ(icon.TextureId, silenced) << "sound switched off";
    rig.Click(*rig.settings->ToggleSound);
    rig.engine.Step();
    EXPECT_EQ(icon.TextureId, speaker) << "and on again";

    // Bypasses the switch, leaving the reopened panel to find the setting by itself.
    rig.game->SoundManager->SetIsSoundOn(false);
    rig.settings->ShowPanel();
    rig.engine.Step();
    EXPECT_EQ(icon.TextureId, silenced) << "opened with sound saved off";
}

TEST(SettingsPanel, TheVibrationSwitchTogglesAndSavesVibration) {
    SettingsRig rig;
    rig.Click(*rig.settings->ToggleVibration);
    EXPECT_FALSE(rig.game->VibrationsManager->IsVibrationOn());
    EXPECT_EQ(rig.store->FlushedValue("VibrationState"), platform::PreferenceValue(0));
    EXPECT_FALSE(rig.settings->ToggleVibration->IsOn());
    EXPECT_TRUE(rig.settings->ToggleVibration->GetImageInChildren()->Enabled());
    // Sound stays on here, so the vibration switch's own click is heard.
    EXPECT_EQ(rig.Clicks(), 1);
}

TEST(SettingsPanel, TheCloseButtonClicksAndHidesThePanel) {
    SettingsRig rig;
    rig.settings->ButtonClose->Click();
    EXPECT_FALSE(rig.settings->IsShown());
    EXPECT_EQ(rig.Clicks(), 1);
}

}  // namespace
