#pragma once

namespace game {

// The preference keys that have no constant in GameUtils, in one place so every writer and
// reader spells them the same way. Like GameUtils, these names are stored data.
struct PrefKeys {
    static constexpr const char* FreeCash = "FreeCash";
    static constexpr const char* SetSound = "SetSound";
    static constexpr const char* SetMusic = "SetMusic";
    static constexpr const char* OldSound = "OldSound";
    static constexpr const char* OldMusic = "OldMusic";
    static constexpr const char* SelectedQuality = "SelectedQuality";
    static constexpr const char* UserControls = "UserControls";
    static constexpr const char* SelectedLanguage = "SelectedLanguage";
    static constexpr const char* IsLanguageSelected = "isLanguageSelected";
    static constexpr const char* OldSelectedlang = "OldSelectedlang";
    static constexpr const char* Privacy = "Privacy";
    static constexpr const char* PrivacyPanel = "PrivacyPanel";
    static constexpr const char* NotificationsSent = "NotificationsSent";
    static constexpr const char* RateUs = "RateUs";
    static constexpr const char* MCloginD = "MCloginD";
    static constexpr const char* Won = "Won";
    static constexpr const char* RewardIndex = "RewardIndex";
    static constexpr const char* DoubleDailyReward = "DoubleDailyReward";
    static constexpr const char* DoubleR = "DoubleR";
    static constexpr const char* TotalEarning = "TotalEarning";
    static constexpr const char* LastReward = "LastReward";
    static constexpr const char* LastRewardTime = "LastRewardTime";
    static constexpr const char* DebugTime = "DebugTime";
    static constexpr const char* DayCounter = "DayCounter";
    static constexpr const char* IsFreeCash = "IsFreeCash";
    // 1 from the request of a rewarded video until its reward is paid.
    static constexpr const char* PendingReward = "PendingRewardVideo";

    // Defaults that more than one reader relies on.
    static constexpr int DefaultSelectedLanguage = 3;
    static constexpr int DefaultIsLanguageSelected = 3;
    static constexpr float DefaultCameraFar = 150.0f;
};

}  // namespace game
