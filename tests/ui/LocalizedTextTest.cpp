/*
 * Checks how a LocalizedText fills the Text beside it on the same object from the tables of the
 * Localization service. The service and its tables are added before the label, then a test changes
 * the language, the term or the argument and reads the text. The lookup goes from the current
 * language to the fallback language and ends at the term itself.
 */
#include "ui/LocalizedText.h"

#include <gtest/gtest.h>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

TEST(LocalizedTextTest, FollowsTheLanguageAndFallsBackToEnglish) {
    engine::Runtime runtime;
    auto& loc = runtime.AddService<engine::Localization>();
    loc.AddLanguage("English", {{"play", "PLAY"}, {"home", "HOME"}});
    loc.AddLanguage("French", {{"play", "JOUER"}});
    loc.SetFallbackLanguage("English");
    loc.SetCurrentLanguage("English");

    engine::GameObject* o = runtime.CreateObject("PlayButtonText");
    auto* text = o->AddComponent<engine::Text>();
    auto* localized = o->AddComponent<LocalizedText>();
    // The term is set after the component was added, so the text is read once a frame has run.
    localized->Term = "play";
    runtime.Frame(0.016f);
    EXPECT_EQ(text->text, "PLAY");

    loc.SetCurrentLanguage("French");
    runtime.Frame(0.016f);
    EXPECT_EQ(text->text, "JOUER");

    // With German current and no table for it, HOME can come from nowhere but the English
    // fallback.
    localized->Term = "home";          // missing in French
    loc.SetCurrentLanguage("German");  // no table at all
    runtime.Frame(0.016f);
    EXPECT_EQ(text->text, "HOME");

    // A term found in no table is shown as it stands, so the label is not left blank.
    localized->Term = "nowhere";
    loc.SetCurrentLanguage("French");
    runtime.Frame(0.016f);
    EXPECT_EQ(text->text, "nowhere");
}

TEST(LocalizedTextTest, ALabelShownLaterPicksUpTheCurrentLanguage) {
    engine::Runtime runtime;
    auto& loc = runtime.AddService<engine::Localization>();
    loc.AddLanguage("English", {{"play", "PLAY"}});
    loc.AddLanguage("Spanish", {{"play", "JUGAR"}});
    loc.SetFallbackLanguage("English");
    engine::GameObject* o = runtime.CreateObject("Label");
    auto* text = o->AddComponent<engine::Text>();
    o->AddComponent<LocalizedText>()->Term = "play";
    o->SetActive(false);
    loc.SetCurrentLanguage("Spanish");
    // No frame runs between this call and the check: activation itself has to refresh the text,
    // since the language changed while the label was hidden.
    o->SetActive(true);
    EXPECT_EQ(text->text, "JUGAR");
}

TEST(LocalizedTextTest, AnArgumentFillsThePlaceInTheTranslation) {
    engine::Runtime runtime;
    auto& loc = runtime.AddService<engine::Localization>();
    loc.AddLanguage("English", {{"day_number", "DAY {0}"}, {"play", "PLAY"}});
    loc.AddLanguage("Japanese", {{"day_number", "{0}日目"}});
    loc.SetFallbackLanguage("English");
    loc.SetCurrentLanguage("English");
    engine::GameObject* o = runtime.CreateObject("DayText");
    auto* text = o->AddComponent<engine::Text>();
    auto* localized = o->AddComponent<LocalizedText>();
    localized->Term = "day_number";
    localized->Argument = "3";
    runtime.Frame(0.016f);
    EXPECT_EQ(text->text, "DAY 3");
    loc.SetCurrentLanguage("Japanese");
    runtime.Frame(0.016f);
    EXPECT_EQ(text->text, "3日目") << "the number goes where the language puts it";
    // The language and the term stay as they were, so the change of argument alone must bring the
    // new text.
    localized->Argument = "7";
    runtime.Frame(0.016f);
    EXPECT_EQ(text->text, "7日目") << "a new argument shows at once";
    // The argument is still 7 here; PLAY has no {0} to put it in.
    localized->Term = "play";
    runtime.Frame(0.016f);
    EXPECT_EQ(text->text, "PLAY") << "a translation without a place ignores the argument";
}

}  // namespace
}  // namespace game
