/*
 * Tests the way from boot through the consent panel to the menu, on three bare scenes. Until
 * consent is stored, PrivacyWork holds the time scale at 0 and there is no splash; after that the
 * splash stays for about three seconds and the menu loads. Stored keys, settings and the account
 * must be in place before Boot, which builds the panel's scene.
 */
#include "menu/PrivacyWork.h"

#include <gtest/gtest.h>

#include "core/GameSettings.h"
#include "menu/LoadTest.h"
#include "menu/LoadingSplashPrivacy.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DeviceServices.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The boot chain on bare scenes: a boot scene with LoadTest, "FirstScene" with the consent
// panel, and the menu at build index 1.
class PrivacyWorkTest : public ::testing::Test {
protected:
    // The scene builders run when a scene is loaded, not here, so a test can still change account_
    // before Boot. Record mode lets a test read back the addresses that were asked for.
    PrivacyWorkTest() {
        prefs_ = &runtime_.AddService<engine::PlayerPrefs>(engine::PlayerPrefs::InMemory());
        device_ =
            &runtime_.AddService<engine::DeviceServices>(runtime_, engine::UrlOpener::Mode::Record);
        runtime_.RegisterScene("Boot", -1, [](engine::Runtime& rt) {
            rt.CreateObject("LoadTest")->AddComponent<LoadTest>();
        });
        runtime_.RegisterScene("FirstScene", 0, [this](engine::Runtime& rt) {
            privacy_ = rt.CreateObject("PrivacyPanel")->AddComponent<PrivacyWork>();
            privacy_->SelectedAccountName = account_;
            privacy_->PrivacyURL = "https://scene.example/privacy";
        });
        runtime_.RegisterScene("MainMenu", 1, [](engine::Runtime& rt) { rt.CreateObject("Menu"); });
    }

    void Boot() {
        runtime_.LoadScene("Boot");
        runtime_.Frame(kFrame);  // Boot is built
        runtime_.Frame(kFrame);  // LoadTest starts: FirstScene is built
        ASSERT_EQ(Scene(), "FirstScene");
    }

    // Real seconds of the loop.
    void Run(double seconds) {
        // Counts frame time, not scaled game time, so the loop goes on while the time scale is 0.
        for (double t = 0.0; t < seconds; t += kFrame) {
            runtime_.Frame(kFrame);
        }
    }

    std::string Scene() const { return runtime_.activeScene()->name; }
    // SceneLoaderObj exists before consent too, so finding it is not enough; the component on it
    // is what counts.
    bool HasSplash() const {
        engine::GameObject* loader = runtime_.Find("SceneLoaderObj");
        return loader != nullptr && loader->GetComponent<LoadingSplashPrivacy>() != nullptr;
    }

    engine::Runtime runtime_;
    engine::PlayerPrefs* prefs_ = nullptr;
    engine::DeviceServices* device_ = nullptr;
    // Null until FirstScene has been built.
    PrivacyWork* privacy_ = nullptr;
    // Account2 goes with entry 2 of the address table.
    AccountName account_ = AccountName::Account2;
};

TEST_F(PrivacyWorkTest, TheFirstStartHoldsTheGameUntilConsent) {
    Boot();
    EXPECT_FLOAT_EQ(runtime_.timeScale(), 0.0f);
    EXPECT_TRUE(privacy_->gameObject()->activeSelf());
    EXPECT_EQ(privacy_->PrivacyPannel.get(), privacy_->gameObject());
    ASSERT_TRUE(privacy_->EmptyObj);
    EXPECT_EQ(privacy_->EmptyObj->name, "SceneLoaderObj");
    EXPECT_FALSE(HasSplash());
    // Ten times as long as the splash takes, so a start without consent would show.
    Run(30.0);
    EXPECT_EQ(Scene(), "FirstScene");

    privacy_->AcceptPrivacy();
    EXPECT_FLOAT_EQ(runtime_.timeScale(), 1.0f);
    EXPECT_EQ(prefs_->GetInt("PrivacyPanel"), 1);
    EXPECT_FALSE(prefs_->HasKey("Privacy"));  // the menu's own acceptance is another key
    EXPECT_FALSE(privacy_->gameObject()->activeSelf());
    EXPECT_TRUE(HasSplash());
    // 2.9 s and then 0.2 s more bracket the splash's length: still there before three seconds,
    // gone by 3.1.
    Run(2.9);
    EXPECT_EQ(Scene(), "FirstScene");
    Run(0.2);
    EXPECT_EQ(Scene(), "MainMenu");
}

// The stored key alone decides: the panel is hidden and time runs as soon as Boot returns.
TEST_F(PrivacyWorkTest, ALaterStartGoesStraightToTheSplash) {
    prefs_->SetInt("PrivacyPanel", 1);
    Boot();
    EXPECT_FLOAT_EQ(runtime_.timeScale(), 1.0f);
    EXPECT_FALSE(privacy_->gameObject()->activeSelf());
    EXPECT_TRUE(HasSplash());
    Run(2.9);
    EXPECT_EQ(Scene(), "FirstScene");
    Run(0.2);
    EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(PrivacyWorkTest, ThePolicyAddressComesFromTheAccountTable) {
    GameSettings settings = GameSettings::Defaults();
    settings.accountPrivacyUrls[2] = "https://example.org/policy-two";
    runtime_.AddService<GameSettings>(settings);
    Boot();
    // The time scale and the panel's state are settled when Boot returns, but the address is
    // checked one frame later.
    runtime_.Frame(kFrame);
    EXPECT_EQ(privacy_->PrivacyURL, "https://example.org/policy-two");
    privacy_->VisitWeb();
    ASSERT_EQ(device_->urlOpener().recorded().size(), 1u);
    EXPECT_EQ(device_->urlOpener().recorded()[0].back(), "https://example.org/policy-two");
}

// Without an account no table entry applies, so the address set by the scene builder must survive
// the same extra frame.
TEST_F(PrivacyWorkTest, NoAccountKeepsTheScenesAddress) {
    account_ = AccountName::None;
    Boot();
    runtime_.Frame(kFrame);
    EXPECT_EQ(privacy_->PrivacyURL, "https://scene.example/privacy");
}

}  // namespace
}  // namespace game
