#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "services/AdsSequence.h"

namespace engine {
class AdNetwork;
}

namespace game {

class UAnalytical;

// The game's single front for advertising: every show point asks the four networks in the
// order of its own sequence, starting one position further on with each of its requests,
// and falls back through the others when the first has nothing ready. Networks are asked
// only when the game runs as a phone build. It also keeps the play time for the analytics
// texts and the settings of the reminder notifications. One for the whole run.
class AdsLoader : public engine::Component {
public:
    using Sequence = AdsSequence::Order;

    static constexpr const char* DefaultAdsSequenceTemplete =
        "0,1,2,3,0,2,1,3,1,2,0,3,0,1,2,3,1,2,0,3,2,0,1,3,0,2,1,3,0,1,2,3";

    static AdsLoader* instance;

    std::string RemoteSettingSequence;
    std::vector<std::string> splitstr;
    std::vector<int> intSequence;

    Sequence MainMenuSequence{};
    Sequence PauseMenuSequence{};
    Sequence PauseRestartSequence{};
    Sequence PauseHomeSequence{};
    Sequence GameOverHomeSequence{};
    Sequence GameOverNextSequence{};
    Sequence GameOverRestartSequence{};
    Sequence FreeCashSequence{};

    int MainMenu_Ads_Counter = 0;
    int PauseMenuAds_Counter = 0;
    int Pause_RestartAds_Counter = 0;
    int Pause_HomeAds_Counter = 0;
    int GameOver_HomeAds_Counter = 0;
    int GameOver_NextAds_Counter = 0;
    int GameOver_RestartAds_Counter = 0;
    int FreeCash_Counter = 0;

    float TotalGamePlayTime = 0.0f;
    engine::Ref<UAnalytical> Analyticals;
    std::array<std::string, 7> NotificationStrings;
    bool SendNotifications = true;
    bool DebugPackage = false;

    // The remote setting "AdsAmount" as read at start: banners only while it is not 0.
    int AdsAmount = 0;
    // The networks the last show point asked, in order (for the log, the dump and tests).
    std::vector<int> LastAskedNetworks;

    AdsLoader();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Show points.
    void MainMenu_Ads();
    void PauseMenuAds();
    void Pause_RestartAds();
    void Pause_HomeAds();
    void GameOver_HomeAds();
    void GameOver_NextAds();
    void GameOver_RestartAds();
    void FreeCash();
    void DoubleDailyReward();

    void RequestAdSequence(const Sequence& sequence, std::string_view type);
    bool RequestInterstitialAd(int adid);
    bool RequestVideoAd(int adid);

    // Direct requests to one network.
    void ShowQuorl_Onnly();
    void ShowQuorl_Rewarded();
    void ShowMerrowInterstitialAd();
    void ShowMerrowRewarded();
    void ShowMerrowBannerAd();
    void ShowTalvo_VideoAd();
    void ShowTalvo_RewardedVideo();
    void ShowVondraInterstitial();
    void ShowVondraRewarded();
    void ShowBanner_Top();
    void ShowBanner_TopLeft();
    void ShowBanner_TopRight();
    void ShowBanner_Bottom();
    void ShowBanner_BottomLeft();
    void ShowBanner_BottomRight();
    void ShowBanner_Center();
    void HideBanner();
    void DestroyBanners();

    // Analytics texts.
    void GameQuitLogEvent();
    void OpenGarageEventLog();
    void OpenShopEventLog();
    void MissionOrLevelStartedEventLog(int MissionNumber);
    void MissionResultEventLog(int LevelScore, bool IsMissionSuccessful);
    void ItemPurchaseEventLog(const std::string& ItemName, int ItemPrice);
    void PauseEventLog();
    void BackToMenuFromPauseEventLog();
    void BackToMenuFromMissionResultEventLog();
    void NextFromMissionResultEventLog();

    // h:m:s with no leading zeros (3725.5 gives "1:2:5").
    static std::string ConvertToTime(float Seconds);

    // Reads the sequence text into the eight sequences. Start passes the remote setting, or
    // DefaultAdsSequenceTemplete when it is absent; an empty text leaves every show point on
    // network 0.
    void ParseSequences(const std::string& text);

    // Whether the game runs as a phone build, where networks are asked.
    bool OnPhone() const;

    const char* StateName() const override { return "AdsLoader"; }
    void DumpState(engine::DumpWriter& out) const override;

private:
    int* CounterOf(std::string_view type);
    // Network `index`, only on a phone build with the ad services present.
    engine::AdNetwork* Network(int index) const;
    void ShowQuorlBanner(int position);
    void LogText(const std::string& text);
    void InitializeNetworks();
};

}  // namespace game
