#pragma once

namespace game {

class PlayUI;

// The settings panel reached from the pause menu, the twin of the main menu's: sound and
// music toggles, the graphics level (shadows, effects, the engine's quality level and the
// heroes' materials), the control layout and look sensitivity, the language and the privacy
// text. Changes are live at once; Save makes them what Cancel returns to.
class PlaySettings {
public:
    static constexpr int High = 0;
    static constexpr int Medium = 1;
    static constexpr int Low = 2;

    explicit PlaySettings(PlayUI& ui) : ui_(ui) {}

    void OnSoundOnOffButtonClick(int slider);
    void OnMusicOnOffButtonClick(int slider);
    // SetGraphicsHigh / Medium / Low.
    void ApplyGraphicsLevel(int level);
    void OnClickRightGraphics();
    void OnClickLeftGraphics();
    void OnClickRightControls();
    void OnClickLeftControls();
    void OnClickRightQuality();
    void OnClickLeftQuality();
    void SetSettingsData();
    void SaveSettings();
    void OnSaveSettingsButtonClick();
    void CancelSettings();
    void OnDisableLanguagePanal();
    void OnClickPrivacyPolicy();
    void OnClickBackPrivacyPolicy();
    void OnPrivacyLinkClicked();
    void OnMoreFunButtonClicked();
    // The settings button of the pause card and the language button of the panel.
    void Open();
    void OpenLanguages();
    // The slider's value as the look speed of the drag-to-look area.
    void ApplySensitivity();

private:
    // The languages the list offers (16 in the scene; at least one).
    int LanguageCount() const;
    void ShowFlag();

    PlayUI& ui_;
};

}  // namespace game
