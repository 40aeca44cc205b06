/*
 * Checks a language list that either picks a default language on the first run or applies the
 * saved choice and hides itself. The fixture holds sixteen language names, an in-memory store and
 * the localization service. A test puts values in the store first and then calls Create, because
 * the list reads them while it is being built. The outcome is read back from the current language,
 * two stored keys, the list's active flag and the ticks.
 */
#include "menu/SetLanguage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Localization.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

class SetLanguageTest : public ::testing::Test {
protected:
    SetLanguageTest() {
        prefs_ = &runtime_.AddService<engine::PlayerPrefs>(engine::PlayerPrefs::InMemory());
        localization_ = &runtime_.AddService<engine::Localization>();
        for (int i = 0; i < 16; ++i) {
            names_.push_back("Language" + std::to_string(i));
        }
    }

    // The list as a scene builds it: the component is created with its fields set.
    SetLanguage* Create() {
        // The tests read results straight after Create with no frame run, so the list's start-up
        // has to be over by EndBuild, with Languages and Ticks already filled.
        runtime_.BeginBuild();
        engine::GameObject* list = runtime_.CreateObject("LanguagePanel");
        auto* component = list->AddComponent<SetLanguage>();
        component->Languages = names_;
        for (const std::string& name : names_) {
            engine::GameObject* tick = runtime_.CreateObject(name + "Tick", list->transform());
            component->Ticks.emplace_back(tick);
        }
        runtime_.EndBuild();
        return component;
    }

    // Reads each tick's own flag, not that of its parent, so the chosen tick is still reported
    // after the list has hidden itself.
    std::vector<int> ShownTicks(const SetLanguage& list) const {
        std::vector<int> shown;
        for (size_t i = 0; i < list.Ticks.size(); ++i) {
            if (list.Ticks[i]->activeSelf()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    }

    engine::Runtime runtime_;
    engine::PlayerPrefs* prefs_ = nullptr;
    engine::Localization* localization_ = nullptr;
    std::vector<std::string> names_;
};

TEST_F(SetLanguageTest, TheFirstListChoosesLanguageThreeAndStaysUp) {
    SetLanguage* list = Create();
    EXPECT_EQ(localization_->CurrentLanguage(), "Language3");
    // The default is saved as if the player had chosen it, so the next list finds the flag at 1
    // and hides.
    EXPECT_EQ(prefs_->GetInt("isLanguageSelected"), 1);
    EXPECT_EQ(prefs_->GetInt("SelectedLanguage"), 3);
    EXPECT_TRUE(list->gameObject()->activeSelf());
    EXPECT_EQ(ShownTicks(*list), std::vector<int>{3});
}

TEST_F(SetLanguageTest, ChoosingALanguageSavesItAndMovesTheTick) {
    SetLanguage* list = Create();
    list->ChangeLanguage(0);
    EXPECT_EQ(localization_->CurrentLanguage(), "Language0");
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(prefs_->GetInt("SelectedLanguage", -1), 0);
    EXPECT_EQ(prefs_->GetInt("isLanguageSelected"), 1);
    EXPECT_EQ(ShownTicks(*list), std::vector<int>{0});

    // With sixteen names the valid indices are 0 to 15, so these are the first values beyond
    // either end. Both must leave language, store and tick at 0.
    for (int bad : {16, -1}) {
        list->ChangeLanguage(bad);
        EXPECT_EQ(localization_->CurrentLanguage(), "Language0");
        EXPECT_EQ(prefs_->GetInt("SelectedLanguage", -1), 0);
        EXPECT_EQ(ShownTicks(*list), std::vector<int>{0});
    }
}

TEST_F(SetLanguageTest, ALaterListAppliesTheSavedChoiceAndHides) {
    struct Case {
        int stored;
        int shown;
    };
    // A stored index the list does not have reads as the default language (3), as a store
    // without the key would; the log names the list's real range.
    for (const Case c : {Case{0, 0}, Case{12, 12}, Case{16, 3}, Case{-5, 3}}) {
        SCOPED_TRACE(c.stored);
        prefs_->SetInt("isLanguageSelected", 1);
        prefs_->SetInt("SelectedLanguage", c.stored);
        engine::LogCapture log;
        // The log capture is already running here, because the message about a bad index is
        // written while the list is built.
        SetLanguage* list = Create();
        EXPECT_EQ(localization_->CurrentLanguage(), names_[static_cast<size_t>(c.shown)]);
        if (c.shown != c.stored) {
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find("outside 0..15; using 3"), std::string::npos)
                << log.lines[0];
        }
        EXPECT_FALSE(list->gameObject()->activeSelf());
        EXPECT_EQ(ShownTicks(*list), std::vector<int>{c.shown});
        EXPECT_EQ(prefs_->GetInt("SelectedLanguage"), c.stored);  // reading changes nothing
    }
}

TEST_F(SetLanguageTest, OnlyTheValueOneMeansAChoiceWasMade) {
    // Index 9 is valid, but with the flag at 0 it is ignored and overwritten by the default 3.
    prefs_->SetInt("isLanguageSelected", 0);
    prefs_->SetInt("SelectedLanguage", 9);
    SetLanguage* list = Create();
    EXPECT_EQ(localization_->CurrentLanguage(), "Language3");
    EXPECT_EQ(prefs_->GetInt("SelectedLanguage"), 3);
    EXPECT_TRUE(list->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game
