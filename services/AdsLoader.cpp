/*
 * Chooses which ad network to ask at each show point and passes game events on to analytics. Start
 * reads the sequence text and AdsAmount from the remote settings, turns the text into one order of
 * four networks per show point, and then initialises the networks. A show point goes through
 * RequestAdSequence, which walks its order until a network shows something and then advances that
 * show point's counter, so the next request starts elsewhere. Network() is the gate for requests:
 * away from a phone it returns null and no ad is shown.
 */
#include "services/AdsLoader.h"

#include <cmath>
#include <exception>

#include "core/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AdServices.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/PlatformInfo.h"
#include "platform/services/RemoteSettings.h"
#include "services/AdIds.h"
#include "services/UAnalytical.h"

namespace game {
namespace {

// These index AdServices and AdIds::IdsOfNetwork, and the numbers in a sequence are used the same
// way, so changing one means changing them all.
constexpr int kQuorl = 0;
constexpr int kMerrow = 1;
constexpr int kTalvo = 2;
constexpr int kVondra = 3;

// The Merrow banner's own position codes.
constexpr int kMerrowBannerX = -10000;
constexpr int kMerrowBannerY = -50000;

// Runs 0, 1, 2, 3 and back to 0, which keeps a counter usable as a position in a four-entry order.
int Advance(int counter) {
    return counter < 3 ? counter + 1 : 0;
}

std::string SequenceText(const AdsLoader::Sequence& s) {
    return std::to_string(s[0]) + "," + std::to_string(s[1]) + "," + std::to_string(s[2]) + "," +
           std::to_string(s[3]);
}

}  // namespace

AdsLoader* AdsLoader::instance = nullptr;

AdsLoader::AdsLoader() {
    // Room for one whole walk: a request asks four networks at most.
    LastAskedNetworks.reserve(4);
    NotificationStrings = {
        "The city is freezing over. Your hero is needed!",
        "Your daily coins are waiting for you.",
        "Gangsters are back downtown. Stop them!",
        "A new mission is ready to play.",
        "The hover bike misses you. Take it for a ride!",
        "Claim today's reward before it is gone.",
        "The city needs its ice hero again.",
    };
    // The names are plain strings, so renaming a method does not rename its binding, and whatever
    // looks it up by the old text still needs that text here. The event methods that take
    // arguments are not in this list.
    Bind("MainMenu_Ads", &AdsLoader::MainMenu_Ads);
    Bind("PauseMenuAds", &AdsLoader::PauseMenuAds);
    Bind("Pause_RestartAds", &AdsLoader::Pause_RestartAds);
    Bind("Pause_HomeAds", &AdsLoader::Pause_HomeAds);
    Bind("GameOver_HomeAds", &AdsLoader::GameOver_HomeAds);
    Bind("GameOver_NextAds", &AdsLoader::GameOver_NextAds);
    Bind("GameOver_RestartAds", &AdsLoader::GameOver_RestartAds);
    Bind("FreeCash", &AdsLoader::FreeCash);
    Bind("DoubleDailyReward", &AdsLoader::DoubleDailyReward);
    Bind("ShowQuorl_Onnly", &AdsLoader::ShowQuorl_Onnly);
    Bind("ShowQuorl_Rewarded", &AdsLoader::ShowQuorl_Rewarded);
    Bind("ShowMerrowInterstitialAd", &AdsLoader::ShowMerrowInterstitialAd);
    Bind("ShowMerrowRewarded", &AdsLoader::ShowMerrowRewarded);
    Bind("ShowMerrowBannerAd", &AdsLoader::ShowMerrowBannerAd);
    Bind("ShowTalvo_VideoAd", &AdsLoader::ShowTalvo_VideoAd);
    Bind("ShowTalvo_RewardedVideo", &AdsLoader::ShowTalvo_RewardedVideo);
    Bind("ShowVondraInterstitial", &AdsLoader::ShowVondraInterstitial);
    Bind("ShowVondraRewarded", &AdsLoader::ShowVondraRewarded);
    Bind("ShowBanner_Top", &AdsLoader::ShowBanner_Top);
    Bind("ShowBanner_TopLeft", &AdsLoader::ShowBanner_TopLeft);
    Bind("ShowBanner_TopRight", &AdsLoader::ShowBanner_TopRight);
    Bind("ShowBanner_Bottom", &AdsLoader::ShowBanner_Bottom);
    Bind("ShowBanner_BottomLeft", &AdsLoader::ShowBanner_BottomLeft);
    Bind("ShowBanner_BottomRight", &AdsLoader::ShowBanner_BottomRight);
    Bind("ShowBanner_Center", &AdsLoader::ShowBanner_Center);
    Bind("HideBanner", &AdsLoader::HideBanner);
    Bind("DestroyBanners", &AdsLoader::DestroyBanners);
    Bind("GameQuitLogEvent", &AdsLoader::GameQuitLogEvent);
    Bind("OpenGarageEventLog", &AdsLoader::OpenGarageEventLog);
    Bind("OpenShopEventLog", &AdsLoader::OpenShopEventLog);
    Bind("PauseEventLog", &AdsLoader::PauseEventLog);
    Bind("BackToMenuFromPauseEventLog", &AdsLoader::BackToMenuFromPauseEventLog);
    Bind("BackToMenuFromMissionResultEventLog", &AdsLoader::BackToMenuFromMissionResultEventLog);
    Bind("NextFromMissionResultEventLog", &AdsLoader::NextFromMissionResultEventLog);
}

void AdsLoader::Awake() {
    // A later loader gives up before it touches instance or Analyticals, so the first one keeps
    // its counters and play time.
    if (instance != nullptr && instance != this) {
        runtime().Destroy(gameObject());
        return;
    }
    instance = this;
    // Only a loader without a parent is marked to outlive scene loads; one placed under another
    // object is left to that object's lifetime.
    if (gameObject()->transform()->parent() == nullptr) {
        runtime().DontDestroyOnLoad(gameObject());
    }
    // An assigned component wins, then one already on this object, then a new one. The event
    // methods use Analyticals without a null test, so they rely on Awake having run.
    if (!Analyticals) {
        Analyticals = GetComponent<UAnalytical>();
        if (!Analyticals) {
            Analyticals = gameObject()->AddComponent<UAnalytical>();
        }
    }
}

void AdsLoader::OnDestroy() {
    // A duplicate passes through here too and must leave the first loader's registration alone.
    if (instance == this) {
        instance = nullptr;
    }
}

void AdsLoader::Start() {
    // Keeps a duplicate whose destruction has not yet taken effect from parsing the settings and
    // initialising the networks a second time.
    if (instance != this) {
        return;
    }
    // The screen never dims while the game runs.
    if (auto* device = runtime().FindService<engine::DeviceServices>()) {
        device->sleepTimeout = engine::SleepTimeout::NeverSleep;
    }
    // With no service or no such key, the sequence falls back to the built-in text and AdsAmount
    // to 0, which turns off the banners of ShowQuorlBanner. A text that is present but empty is
    // still parsed as it is and does not bring in the fallback.
    const engine::RemoteSettings* remote = runtime().FindService<engine::RemoteSettings>();
    const std::optional<std::string> text =
        remote != nullptr ? remote->GetString("AdsSequence") : std::nullopt;
    ParseSequences(text ? *text : std::string(DefaultAdsSequenceTemplete));
    AdsAmount = remote != nullptr ? remote->GetInt("AdsAmount", 0) : 0;
    InitializeNetworks();
}

void AdsLoader::InitializeNetworks() {
    auto* ads = runtime().FindService<engine::AdServices>();
    if (!OnPhone() || ads == nullptr) {
        LogText(std::string("networks off: the game runs as the ") +
                (OnPhone() ? "phone with no ad services" : "desktop"));
        return;
    }
    for (int i = 0; i < static_cast<int>(engine::AdServices::Count); ++i) {
        // Without an AdIds in the scene, a temporary one supplies the defaults of its member
        // initialisers. Its Awake is not run here, so it does not take the _instance slot.
        ads->network(static_cast<size_t>(i))
            .Initialize(AdIds::_instance != nullptr ? AdIds::_instance->IdsOfNetwork(i)
                                                    : AdIds().IdsOfNetwork(i));
    }
}

void AdsLoader::ParseSequences(const std::string& text) {
    RemoteSettingSequence = text;
    const AdsSequence parsed = AdsSequence::Parse(RemoteSettingSequence);
    splitstr = parsed.parts;
    intSequence = parsed.values;
    // The place in this array ties a show point to its part of the text: orders[0] goes to the
    // main menu and orders[7] to free cash. Moving an entry would hand one show point the order
    // meant for another.
    Sequence* targets[AdsSequence::ShowPoints] = {
        &MainMenuSequence,     &PauseMenuSequence,    &PauseRestartSequence,    &PauseHomeSequence,
        &GameOverHomeSequence, &GameOverNextSequence, &GameOverRestartSequence, &FreeCashSequence};
    for (int i = 0; i < AdsSequence::ShowPoints; ++i) {
        *targets[i] = parsed.orders[static_cast<size_t>(i)];
    }
    // Eight show points of four networks use 32 parts. A parse that stopped early is a warning and
    // hides the two count messages. Otherwise 28 parts report that the last show point was not
    // reached, 36 report four unused ones, and exactly 32 report nothing.
    if (parsed.stopped) {
        engine::Log::Warning(
            "ADS", "AdsSequence: " + parsed.error + "; the show points after it ask network 0");
    } else if (parsed.totalParts < static_cast<size_t>(AdsSequence::UsedParts)) {
        engine::Log::Info("ADS", "AdsSequence has " + std::to_string(parsed.totalParts) +
                                     " parts; the show points it does not reach ask network 0");
    } else if (parsed.totalParts > static_cast<size_t>(AdsSequence::UsedParts)) {
        engine::Log::Info("ADS", "AdsSequence has " + std::to_string(parsed.totalParts) +
                                     " parts; those after the 32nd are not used");
    }
}

bool AdsLoader::OnPhone() const {
    const auto* platform = runtime().FindService<engine::PlatformInfo>();
    // Without a PlatformInfo service the game counts as not running on a phone, so no network is
    // initialised or asked.
    return platform != nullptr && platform->isPhone();
}

engine::AdNetwork* AdsLoader::Network(int index) const {
    // Three cases end in the same null: not a phone, an index outside the services, and no
    // AdServices. A sequence entry out of range is therefore just a network that shows nothing,
    // and the walk goes on to the next one.
    if (!OnPhone() || index < 0 || index >= static_cast<int>(engine::AdServices::Count)) {
        return nullptr;
    }
    auto* ads = runtime().FindService<engine::AdServices>();
    return ads != nullptr ? &ads->network(static_cast<size_t>(index)) : nullptr;
}

void AdsLoader::LateUpdate() {
    // Nothing below resets this sum, so the events report the time since this loader began
    // updating, across scenes when its object is kept.
    TotalGamePlayTime += runtime().time().deltaTime;
}

// Show points -------------------------------------------------------------------------------

void AdsLoader::MainMenu_Ads() {
    // The text passed here selects the counter in CounterOf and must match one of its names
    // exactly; with another text the request ends before a network is asked. The same holds for
    // the show points below.
    RequestAdSequence(MainMenuSequence, "MainMenu_Ads");
}
void AdsLoader::PauseMenuAds() {
    RequestAdSequence(PauseMenuSequence, "PauseMenuAds");
}
void AdsLoader::Pause_RestartAds() {
    RequestAdSequence(PauseRestartSequence, "Pause_RestartAds");
}
void AdsLoader::Pause_HomeAds() {
    RequestAdSequence(PauseHomeSequence, "Pause_HomeAds");
}
void AdsLoader::GameOver_HomeAds() {
    RequestAdSequence(GameOverHomeSequence, "GameOver_HomeAds");
}
void AdsLoader::GameOver_NextAds() {
    RequestAdSequence(GameOverNextSequence, "GameOver_NextAds");
}
void AdsLoader::GameOver_RestartAds() {
    RequestAdSequence(GameOverRestartSequence, "GameOver_RestartAds");
}

void AdsLoader::FreeCash() {
    engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
    // Both keys are saved before the request, so they are already stored when a rewarded ad opens.
    prefs.SetString(PrefKeys::IsFreeCash, "Yes");
    prefs.SetInt(PrefKeys::PendingReward, 1);
    prefs.Save();
    RequestAdSequence(FreeCashSequence, "Rewarded");
}

void AdsLoader::DoubleDailyReward() {
    // Uses the same order and the same counter as FreeCash, so a call to either one moves the
    // starting position of the other.
    RequestAdSequence(FreeCashSequence, "Rewarded");
    engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
    prefs.SetInt(PrefKeys::DoubleDailyReward, 1);
    prefs.Save();
}

int* AdsLoader::CounterOf(std::string_view type) {
    if (type == "MainMenu_Ads")
        return &MainMenu_Ads_Counter;
    if (type == "PauseMenuAds")
        return &PauseMenuAds_Counter;
    if (type == "Pause_RestartAds")
        return &Pause_RestartAds_Counter;
    if (type == "Pause_HomeAds")
        return &Pause_HomeAds_Counter;
    if (type == "GameOver_HomeAds")
        return &GameOver_HomeAds_Counter;
    if (type == "GameOver_NextAds")
        return &GameOver_NextAds_Counter;
    if (type == "GameOver_RestartAds")
        return &GameOver_RestartAds_Counter;
    if (type == "Rewarded")
        return &FreeCash_Counter;
    // RequestAdSequence takes null as an unknown show point and asks nobody.
    return nullptr;
}

void AdsLoader::RequestAdSequence(const Sequence& sequence, std::string_view type) {
    // Cleared before the type is checked, so an unknown type leaves an empty list and not the
    // networks of the request before it.
    LastAskedNetworks.clear();
    int* counter = CounterOf(type);
    if (counter == nullptr) {
        return;
    }
    const int c = *counter;
    const bool rewarded = type == "Rewarded";
    try {
        // With the counter at 1 the positions asked are 1, 2, 3, 0. With it at 3 an interstitial
        // asks 3, 0, 1, 2, while a rewarded ad asks 3, 2, 1, 0. In both forms a position comes up
        // at most once, and the walk ends at the first network that shows its ad.
        for (int k = 0; k < 4; ++k) {
            // The fourth rewarded request walks the sequence backwards: 3, 2, 1, 0.
            const int position = rewarded && c == 3 ? 3 - k : (c + k) % 4;
            const int adid = sequence[static_cast<size_t>(position)];
            // Noted before the request is made, so a network that throws still appears in the
            // list.
            LastAskedNetworks.push_back(adid);
            if (rewarded ? RequestVideoAd(adid) : RequestInterstitialAd(adid)) {
                break;
            }
        }
    } catch (const std::exception& e) {
        // An exception ends the walk, and the networks after the one that threw are not asked. The
        // counter still advances below, so the next request starts from a different position.
        engine::Log::Error("ADS", std::string(type) + ": " + e.what());
    }
    *counter = Advance(*counter);
}

bool AdsLoader::RequestInterstitialAd(int adid) {
    // A missing network and one with nothing to show both answer no, which sends RequestAdSequence
    // on to its next position.
    engine::AdNetwork* n = Network(adid);
    const bool shown = n != nullptr && n->ShowInterstitial();
    LogText("interstitial from network " + std::to_string(adid) + (shown ? ": shown" : ": no"));
    return shown;
}

bool AdsLoader::RequestVideoAd(int adid) {
    engine::AdNetwork* n = Network(adid);
    const bool shown = n != nullptr && n->ShowRewarded();
    LogText("rewarded from network " + std::to_string(adid) + (shown ? ": shown" : ": no"));
    return shown;
}

// Direct requests -----------------------------------------------------------------------------

void AdsLoader::ShowQuorl_Onnly() {
    // The direct requests ask one network and drop the answer. They leave the counters and
    // LastAskedNetworks as they were, so they do not disturb the rotation of the show points.
    RequestInterstitialAd(kQuorl);
}
void AdsLoader::ShowQuorl_Rewarded() {
    RequestVideoAd(kQuorl);
}
void AdsLoader::ShowMerrowInterstitialAd() {
    RequestInterstitialAd(kMerrow);
}
void AdsLoader::ShowMerrowRewarded() {
    RequestVideoAd(kMerrow);
}

void AdsLoader::ShowMerrowBannerAd() {
    // AdsAmount does not hold this banner back, as it does those that go through ShowQuorlBanner.
    if (engine::AdNetwork* n = Network(kMerrow)) {
        if (!n->ShowBanner(engine::BannerPosition::Custom, kMerrowBannerX, kMerrowBannerY)) {
            engine::Log::Warning("ADS", "Merrow banner could not be shown");
        }
    }
}

void AdsLoader::ShowTalvo_VideoAd() {
    RequestInterstitialAd(kTalvo);
}
void AdsLoader::ShowTalvo_RewardedVideo() {
    RequestVideoAd(kTalvo);
}

void AdsLoader::ShowVondraInterstitial() {
    engine::AdNetwork* n = Network(kVondra);
    if (n == nullptr) {
        return;
    }
    // Readiness is asked first so that a network with nothing loaded can start loading for a later
    // call while another network is asked to fill this one. A null network returns above, before
    // that fallback.
    if (n->IsInterstitialReady()) {
        n->ShowInterstitial();
        return;
    }
    n->LoadInterstitial();
    ShowTalvo_VideoAd();
}

void AdsLoader::ShowVondraRewarded() {
    RequestVideoAd(kVondra);
}

void AdsLoader::ShowQuorlBanner(int position) {
    // An amount of 0, which is also what Start sets without remote settings, shows no banner.
    if (AdsAmount == 0) {
        return;
    }
    if (engine::AdNetwork* n = Network(kQuorl)) {
        // The position arrives as an int and is cast back unchecked, so callers must pass the
        // value of a BannerPosition.
        n->ShowBanner(static_cast<engine::BannerPosition>(position));
    }
}

void AdsLoader::ShowBanner_Top() {
    ShowQuorlBanner(static_cast<int>(engine::BannerPosition::Top));
}
void AdsLoader::ShowBanner_TopLeft() {
    ShowQuorlBanner(static_cast<int>(engine::BannerPosition::TopLeft));
}
void AdsLoader::ShowBanner_TopRight() {
    ShowQuorlBanner(static_cast<int>(engine::BannerPosition::TopRight));
}
void AdsLoader::ShowBanner_Bottom() {
    ShowQuorlBanner(static_cast<int>(engine::BannerPosition::Bottom));
}
void AdsLoader::ShowBanner_BottomLeft() {
    ShowQuorlBanner(static_cast<int>(engine::BannerPosition::BottomLeft));
}
void AdsLoader::ShowBanner_BottomRight() {
    ShowQuorlBanner(static_cast<int>(engine::BannerPosition::BottomRight));
}
void AdsLoader::ShowBanner_Center() {
    ShowQuorlBanner(static_cast<int>(engine::BannerPosition::Center));
}

void AdsLoader::HideBanner() {
    // At 0 ShowQuorlBanner shows nothing, so there is no banner of its making to hide.
    if (AdsAmount == 0) {
        return;
    }
    if (engine::AdNetwork* n = Network(kQuorl)) {
        n->HideBanner();
    }
}

void AdsLoader::DestroyBanners() {
    // Not tied to AdsAmount: the network is asked to drop its banner whatever the amount is.
    if (engine::AdNetwork* n = Network(kQuorl)) {
        n->DestroyBanner();
    }
}

// Analytics -------------------------------------------------------------------------------------

std::string AdsLoader::ConvertToTime(float Seconds) {
    // A clock that is not a time (NaN, negative, beyond any run) reads as 0 rather than
    // overflowing the conversion.
    double total = static_cast<double>(Seconds);
    if (!std::isfinite(total) || total < 0.0) {
        total = 0.0;
    }
    // Longer times are held at this limit, which reads as 277777:46:40.
    total = std::fmin(total, 1.0e9);
    // For 3725.9 seconds, h is 1 and leaves 125.9, m is 2 and leaves 5.9, and s is 5, giving
    // 1:2:5. The casts drop the fraction, and the parts are not padded with zeros.
    const auto h = static_cast<long long>(total / 3600.0);
    const double afterHours = total - static_cast<double>(h) * 3600.0;
    const auto m = static_cast<long long>(afterHours / 60.0);
    const auto s = static_cast<long long>(afterHours - static_cast<double>(m) * 60.0);
    return std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
}

void AdsLoader::LogText(const std::string& text) {
    // The flag changes only the level at which the text is logged, not whether it is passed to the
    // log.
    if (DebugPackage) {
        engine::Log::Info("ADS", text);
    } else {
        engine::Log::Debug("ADS", text);
    }
}

void AdsLoader::GameQuitLogEvent() {
    // The time is written into the event text itself, here and in the other timed events, so calls
    // at different seconds log different texts. Anything that groups them has to go by the part
    // before the time, and changing that part starts a new group.
    Analyticals->LogEvent("GameQuit_GameplayTime: " + ConvertToTime(TotalGamePlayTime));
}
void AdsLoader::OpenGarageEventLog() {
    Analyticals->LogEvent("GarageOpened" + ConvertToTime(TotalGamePlayTime));
}
void AdsLoader::OpenShopEventLog() {
    Analyticals->LogEvent("ShopOpened:" + ConvertToTime(TotalGamePlayTime));
}
void AdsLoader::MissionOrLevelStartedEventLog(int /*MissionNumber*/) {
    Analyticals->LogEvent("MissionStarted" + ConvertToTime(TotalGamePlayTime));
}
void AdsLoader::MissionResultEventLog(int LevelScore, bool IsMissionSuccessful) {
    Analyticals->LogEvent("MissionComplete_Score:" + std::to_string(LevelScore) +
                          "Mission Status:" + (IsMissionSuccessful ? " Successfull" : " Failed"));
}
void AdsLoader::ItemPurchaseEventLog(const std::string& ItemName, int ItemPrice) {
    // An item named Bike at 500 is logged as ItemPurchased_Name:Bike_ItemPrice:500.
    Analyticals->LogEvent("ItemPurchased_Name:" + ItemName +
                          "_ItemPrice:" + std::to_string(ItemPrice));
}
void AdsLoader::PauseEventLog() {
    Analyticals->LogEvent("GamePaused_AtGameTime:" + ConvertToTime(TotalGamePlayTime));
}
void AdsLoader::BackToMenuFromPauseEventLog() {
    Analyticals->LogEvent("BackToMenuFromPause_GameTime:" + ConvertToTime(TotalGamePlayTime));
}
void AdsLoader::BackToMenuFromMissionResultEventLog() {
    Analyticals->LogEvent("BackToMenuFromMission_GameTime:" + ConvertToTime(TotalGamePlayTime));
}
void AdsLoader::NextFromMissionResultEventLog() {
    Analyticals->LogEvent("NextMissionFromGameOver_GameTime" + ConvertToTime(TotalGamePlayTime));
}

void AdsLoader::DumpState(engine::DumpWriter& out) const {
    // Dumping only reads: it asks no network and moves no counter, so it can be done between
    // requests without changing what comes next.
    out.Field("RemoteSettingSequence", RemoteSettingSequence);
    out.Field("MainMenuSequence", SequenceText(MainMenuSequence));
    out.Field("PauseMenuSequence", SequenceText(PauseMenuSequence));
    out.Field("PauseRestartSequence", SequenceText(PauseRestartSequence));
    out.Field("PauseHomeSequence", SequenceText(PauseHomeSequence));
    out.Field("GameOverHomeSequence", SequenceText(GameOverHomeSequence));
    out.Field("GameOverNextSequence", SequenceText(GameOverNextSequence));
    out.Field("GameOverRestartSequence", SequenceText(GameOverRestartSequence));
    out.Field("FreeCashSequence", SequenceText(FreeCashSequence));
    // Each counter is the position its show point asks first next time: at 2, the third network of
    // its order leads.
    out.Field("MainMenu_Ads_Counter", MainMenu_Ads_Counter);
    out.Field("PauseMenuAds_Counter", PauseMenuAds_Counter);
    out.Field("Pause_RestartAds_Counter", Pause_RestartAds_Counter);
    out.Field("Pause_HomeAds_Counter", Pause_HomeAds_Counter);
    out.Field("GameOver_HomeAds_Counter", GameOver_HomeAds_Counter);
    out.Field("GameOver_NextAds_Counter", GameOver_NextAds_Counter);
    out.Field("GameOver_RestartAds_Counter", GameOver_RestartAds_Counter);
    out.Field("FreeCash_Counter", FreeCash_Counter);
    out.Field("TotalGamePlayTime", TotalGamePlayTime);
    out.Field("AdsAmount", AdsAmount);
    // Asked of the platform service at the time of the dump, not kept from Start.
    out.Field("OnPhone", OnPhone());
    std::vector<std::string> asked;
    // Listed in the order asked. For an interstitial order of 2,0,1,3 with the counter at 1, where
    // the second network asked shows its ad, the list is 0, 1.
    for (int n : LastAskedNetworks) {
        asked.push_back(std::to_string(n));
    }
    out.Field("LastAskedNetworks", asked);
}

}  // namespace game
