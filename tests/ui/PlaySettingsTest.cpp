// The settings panel of the pause menu: the three graphics levels and what each switches,
// the pagers' ends, the sound and music toggles heard at once and saved as chosen, and the
// cancel that returns to the last save (or to what the scene started with).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "audio/SoundManager.h"
#include "core/GameUtils.h"
#include "core/PrefKeys.h"
#include "hero/CharctersMaterials.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "tests/ui/OverlaySceneFixture.h"

namespace game {
namespace {

using testing::OverlayScene;

// Gives the overlay scene a real mixer and SoundManager, so tests can read what a toggle did to
// the sound as well as the stored choice. A test calls Choose and OpenOverlays itself, because
// some must first put values in the store.
class PlaySettingsTest : public OverlayScene {
protected:
    PlaySettingsTest() {
        audio = &rt->AddService<engine::AudioSystem>();
        engine::AudioMixer& mixer = audio->mixer();
        // SoundManager gets these two groups further down, and Decibels reads them back through
        // the exposed names. The names must match those the toggles use, or a test would read a
        // level nobody sets.
        mixer.AddGroup("Music");
        mixer.AddGroup("GameSound");
        mixer.ExposeParameter("musicVolume", "Music");
        mixer.ExposeParameter("gameSound", "GameSound");
        engine::GameObject* root = rt->CreateObject("SoundManager");
        sound = root->AddComponent<SoundManager>();
        sound->SoundEffects = rt->CreateObject("SoundEffects", root->transform())
                                  ->AddComponent<engine::AudioSource>();
        sound->MusicVolume = mixer.FindGroup("Music");
        sound->GameSound = mixer.FindGroup("GameSound");
    }

    // A hero model whose third child carries the body, with a high and a low material.
    void AddHeroMaterials() {
        // Both are kept as members so that a test can tell by pointer which one the body wears;
        // their colour is the same.
        high = engine::Material::Lit(engine::Color::white(), "High");
        low = engine::Material::Lit(engine::Color::white(), "Low");
        auto* materials = Make("HeroMaterials")->AddComponent<CharctersMaterials>();
        engine::GameObject* model = Make("Model");
        // Two empty parts take child places 0 and 1, which puts the body at index 2. Removing one
        // would move the body away from the place where the materials are applied.
        Make("Part0", model);
        Make("Part1", model);
        body = Make("Body", model)->AddComponent<engine::MeshRenderer>();
        materials->HerosModel.emplace_back(model);
        materials->firstGlacivarHigh.push_back(high);
        materials->firstGlacivarLow.push_back(low);
        hud->cM = materials;
    }
    // The start value of 1 matches none of the expected levels (-80 and -1), so a read that writes
    // nothing fails the test.
    float Decibels(const char* parameter) const {
        float value = 1.0f;
        audio->mixer().GetFloat(parameter, value);
        return value;
    }
    // Lists the indices of the active markers in ascending order, so the result compares directly
    // with a literal such as {1, 4}. Each level lights two markers, its own number and that number
    // plus 3.
    std::vector<int> ShownGraphics() const {
        std::vector<int> shown;
        for (size_t i = 0; i < hud->graphics.size(); ++i) {
            if (hud->graphics[i]->activeSelf()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    }
    // The engine counts the other way from the stored choice: high is stored as 0 but is engine
    // level 2, and low is stored as 2 but is engine level 0.
    int Quality() { return engine::QualitySettings::Of(*rt).GetQualityLevel(); }

    engine::AudioSystem* audio = nullptr;
    SoundManager* sound = nullptr;
    std::shared_ptr<engine::Material> high, low;
    engine::MeshRenderer* body = nullptr;
};

struct GraphicsCase {
    void (PlayUI::*apply)();
    int stored;
    std::vector<int> shown;
    float shadow;
    int engineLevel;
    // True when effects that were already on are left on; it does not mean that the level switches
    // them on.
    bool effectsStay;
    bool highMaterial;
};

class GraphicsLevelTest : public PlaySettingsTest,
                          public ::testing::WithParamInterface<GraphicsCase> {};

TEST_P(GraphicsLevelTest, EachLevelSetsItsMarkersShadowsQualityEffectsAndMaterials) {
    const GraphicsCase& c = GetParam();
    Choose(2);
    OpenOverlays();
    AddHeroMaterials();
    // Opening on medium has switched the effects off and high does not bring them back, so they
    // are put on by hand. Without this, the high case would find them off.
    for (const PlayUI::ObjectRef& effect : hud->particles) {
        effect->SetActive(true);
    }
    std::invoke(c.apply, *hud);
    EXPECT_EQ(prefs->GetInt(PrefKeys::SelectedQuality, -1), c.stored);
    EXPECT_EQ(hud->currentGraphics, c.stored);
    EXPECT_EQ(ShownGraphics(), c.shown);
    EXPECT_FLOAT_EQ(hud->realTimeLights->shadowStrength, c.shadow);
    EXPECT_EQ(Quality(), c.engineLevel);
    EXPECT_EQ(hud->particles[0]->activeSelf(), c.effectsStay);
    EXPECT_EQ(hud->particles[1]->activeSelf(), c.effectsStay);
    EXPECT_EQ(body->material(), c.highMaterial ? high : low);
}

// In each row the engine level is 2 minus the stored number, and the shadow strength halves from
// 0.5 to 0.25 before it reaches 0.
INSTANTIATE_TEST_SUITE_P(
    Levels, GraphicsLevelTest,
    ::testing::Values(GraphicsCase{&PlayUI::SetGraphicsHigh, 0, {0, 3}, 0.5f, 2, true, true},
                      GraphicsCase{&PlayUI::SetGraphicsMedium, 1, {1, 4}, 0.25f, 1, false, false},
                      GraphicsCase{&PlayUI::SetGraphicsLow, 2, {2, 5}, 0.0f, 0, false, false}));

TEST_F(PlaySettingsTest, ThePagersStopAtTheirEndsAndHighAfterMediumLeavesTheEffectsOff) {
    Choose(2);
    OpenOverlays();  // a new store starts on medium
    EXPECT_EQ(hud->currentGraphics, 1);
    hud->OnClickLeftGraphics();
    EXPECT_EQ(hud->currentGraphics, 0);
    EXPECT_FALSE(hud->particles[0]->activeSelf()) << "medium switched them off";
    // Already at 0, so this click must neither wrap round to 2 nor go below zero.
    hud->OnClickLeftGraphics();
    EXPECT_EQ(hud->currentGraphics, 0);
    // Three clicks for two steps: 0 to 1, 1 to 2, and the third stays at 2.
    hud->OnClickRightGraphics();
    hud->OnClickRightGraphics();
    hud->OnClickRightGraphics();
    EXPECT_EQ(hud->currentGraphics, 2);
    EXPECT_EQ(ShownGraphics(), (std::vector<int>{2, 5}));

    // Four clicks are more than the three entries need, so both pagers end at 2 wherever they
    // started.
    for (int i = 0; i < 4; ++i) {
        hud->OnClickRightControls();
        hud->OnClickRightQuality();
    }
    EXPECT_EQ(hud->currentControls, 2);
    EXPECT_EQ(hud->currentQuality, 2);
    EXPECT_TRUE(hud->controls[2]->activeSelf());
    EXPECT_TRUE(hud->controlsObj[2]->activeSelf());
    EXPECT_FALSE(hud->controls[1]->activeSelf());
    EXPECT_TRUE(hud->quality[2]->activeSelf());
    // The pager stands at 2 while the store still holds 0; a missing key would read as -1 and
    // fail.
    EXPECT_EQ(prefs->GetInt(PrefKeys::UserControls, -1), 0) << "paging applies no layout";
    hud->OnClickLeftControls();
    hud->OnClickLeftControls();
    hud->OnClickLeftControls();
    EXPECT_EQ(hud->currentControls, 0);
}

TEST_F(PlaySettingsTest, TogglesAreHeardAtOnceAndSaveStoresTheLevelsJustChosen) {
    Choose(2);
    OpenOverlays();
    // The argument is the stored value, where 1 means off and 0 means on, for sound and music
    // alike.
    hud->OnSoundOnOffButtonClick(1);
    EXPECT_FLOAT_EQ(Decibels("gameSound"), -80.0f);
    EXPECT_EQ(prefs->GetInt(PrefKeys::SetSound, -1), 1);
    EXPECT_TRUE(hud->SoundOffGlow->activeSelf());
    EXPECT_TRUE(hud->SoundOffGlow1->activeSelf());
    EXPECT_FALSE(hud->SoundOnGlow->activeSelf());
    hud->OnMusicOnOffButtonClick(0);
    // Switched on, the mixer group sits at -1 dB, not at 0.
    EXPECT_FLOAT_EQ(Decibels("musicVolume"), -1.0f);
    EXPECT_TRUE(hud->MusicOnGlow1->activeSelf());

    hud->SaveSettings();
    // Saving copies the choices into the Old keys, apart from the SetSound value that the toggle
    // wrote at once.
    EXPECT_EQ(prefs->GetInt(PrefKeys::OldSound, -1), 1);
    EXPECT_EQ(prefs->GetInt(PrefKeys::OldMusic, -1), 0);
    // Muted sound is stored silent, music full: the next scene starts as chosen.
    EXPECT_FLOAT_EQ(prefs->GetFloat(GameUtils::SOUND_VOLUME, 1.0f), -80.0f);
    // The saved music level is 0, although the toggle left the mixer at -1. The fallback of 1
    // differs from both stored levels, so a key that was not written shows up.
    EXPECT_FLOAT_EQ(prefs->GetFloat(GameUtils::BG_MUSIC_VOLUME, 1.0f), 0.0f);
    EXPECT_FALSE(Shown(hud->SettingsPanel));
}

TEST_F(PlaySettingsTest, CancelReturnsToTheLastSaveOrToWhatTheSceneStartedWith) {
    // These go in before the overlays open, since they are the starting state that the first
    // cancel must bring back.
    prefs->SetInt(PrefKeys::SelectedQuality, 0);
    prefs->SetInt(PrefKeys::UserControls, 1);
    Choose(2);
    OpenOverlays();
    hud->OnSettingsButtonClicked();
    // Every setting is moved off its starting value, and nothing has been saved yet. Graphics goes
    // from 0 to 2, controls from 1 to 0, and the sound goes off.
    hud->SetGraphicsLow();
    hud->SelectControls(0);
    hud->controlSensitivity->SetValue(1.8f);
    hud->OnSoundOnOffButtonClick(1);
    hud->CancelSettings();
    EXPECT_EQ(hud->currentGraphics, 0);
    EXPECT_EQ(prefs->GetInt(PrefKeys::SelectedQuality, -1), 0);
    EXPECT_EQ(Quality(), 2) << "the engine stays at the level cancel returned to";
    EXPECT_EQ(prefs->GetInt(PrefKeys::UserControls, -1), 1);
    // The slider's value was never set before the change to 1.8, so 1.0 is what the scene opened
    // with.
    EXPECT_FLOAT_EQ(hud->controlSensitivity->value(), 1.0f);
    EXPECT_EQ(prefs->GetInt(PrefKeys::SetSound, -1), 0);
    EXPECT_FLOAT_EQ(Decibels("gameSound"), -1.0f);
    EXPECT_FALSE(Shown(hud->SettingsPanel));

    // The second round saves medium, layout 2 and sensitivity 0.5, then changes graphics and
    // controls again. Cancel must now give 1 and 2 from the save, not the 0 and 1 the scene
    // started with.
    hud->SetGraphicsMedium();
    hud->SelectControls(2);
    hud->controlSensitivity->SetValue(0.5f);
    hud->SaveSettings();
    hud->SetGraphicsHigh();
    hud->SelectControls(0);
    hud->CancelSettings();
    EXPECT_EQ(hud->currentGraphics, 1);
    EXPECT_EQ(prefs->GetInt(PrefKeys::UserControls, -1), 2);
    // The slider was not touched after the save, so this checks that cancel keeps the saved 0.5
    // and does not fall back to the opening 1.0.
    EXPECT_FLOAT_EQ(hud->controlSensitivity->value(), 0.5f);
}

}  // namespace
}  // namespace game
