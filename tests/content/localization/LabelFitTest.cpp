/*
 * Measures translated interface text against the boxes it is shown in, without drawing it. The
 * fixture loads the fonts, builds a runtime with its services in a scratch folder and starts the
 * game; the test then goes from the boot screen to the main menu and measures the labels on both.
 * Box, font size and spacing come from the live components, while the words come straight from the
 * translation tables. Without fonts there is nothing to measure with, so the test is skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/ContentTables.h"
#include "content/Scenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipSynthesizer.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/gl/FontLibrary.h"
#include "platform/render/gl/TextLayout.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/Localization.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"
#include "ui/LocalizedText.h"

namespace content {
namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

// The boot scene and the main menu as the game builds them, on a 1920 x 1080 screen where a
// canvas unit is a pixel; every text that shows a term is laid out in every language the
// way the renderer draws it (shrinking down to its smallest size) and must fit.
class LabelFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fonts_.Load(engine::FontLibrary::DefaultDirectories())) {
            // Skipping returns from SetUp and the test body does not run, but TearDown still does
            // and finds runtime_ null.
            GTEST_SKIP() << "no interface fonts installed (scripts/setup installs them)";
        }
        layout_.Init(fonts_);
        dir_ = fs::path(::testing::TempDir()) / "label-fit";
        // Preferences left by an interrupted run would otherwise carry over into this one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "settings.json") << R"({"worldClockUrl": "http://127.0.0.1:9/"})";
        runtime_ = std::make_unique<engine::Runtime>();
        engine::Runtime& rt = *runtime_;
        rt.AddService<engine::PlayerPrefs>((dir_ / "prefs.sqlite3").string());
        auto& input = rt.AddService<engine::Input>();
        input.SetScreenSize(1920, 1080);
        // The interface system is built on the input service, so input is added first and already
        // has its screen size.
        ui_ = &rt.AddService<engine::UiSystem>(rt, input);
        rt.AddService<engine::AudioSystem>();
        rt.AddService<engine::DeviceServices>(rt, engine::UrlOpener::Mode::Record);
        engine::ClipLibrary clips;
        clips.Add(engine::ClipSynthesizer().Click());
        rt.AddService<engine::ClipLibrary>(std::move(clips));
        // The scenes have to be registered before the game starts and loads one.
        RegisterScenes(rt);
        StartGame(rt);
        engine::testing::RunFrameSteps(rt, 3, kFrame);
    }
    void TearDown() override {
        // The runtime goes before the folder, because its preferences database lives there. ui_
        // must not be used after this.
        runtime_.reset();
        fs::remove_all(dir_);
    }

    // Every text with a term in the loaded scenes, shown or not, in every language.
    void ExpectEveryLabelFits(const std::string& screen) {
        auto& texts = runtime_->Service<engine::Localization>();
        // The language is shared with the running game, so it is remembered here and put back
        // after the loop.
        const std::string current = texts.CurrentLanguage();
        int checked = 0;
        for (const std::string& language : LanguageNames()) {
            texts.SetCurrentLanguage(language);
            for (engine::Component* c : runtime_->allComponents()) {
                // Each lookup passes on a null from the one before, so a component that is no
                // localized text, or lacks a text or a rectangle, drops out at the single check
                // below.
                const auto* localized = dynamic_cast<game::LocalizedText*>(c);
                const auto* label = localized ? localized->GetComponent<engine::Text>() : nullptr;
                const auto* rect = label ? label->GetComponent<engine::RectTransform>() : nullptr;
                if (rect == nullptr) {
                    continue;
                }
                // No frame runs after the language switch, so the words are looked up by term and
                // not read from the label.
                std::string shown = texts.GetTranslation(localized->Term);
                if (const size_t at = shown.find("{0}"); at != std::string::npos) {
                    // Fills the first placeholder only: "Level {0}" with the argument 7 becomes
                    // "Level 7".
                    shown.replace(at, 3, localized->Argument);
                }
                engine::TextLayoutRequest request;
                request.text = shown;
                request.style = label->fontStyle;
                request.pixelSize = label->fontSize;
                // The smallest size never exceeds the normal one: with best fit, a minimum of 40
                // on a size of 30 gives 30. Without it the limit is half the size and at least 1,
                // so 25 gives 12 and 1 gives 1.
                request.minPixelSize = label->bestFit
                                           ? std::min(label->minFontSize, label->fontSize)
                                           : std::max(1, label->fontSize / 2);
                request.width = rect->size().x;
                request.height = rect->size().y;
                request.lineSpacing = label->lineSpacing;
                request.alignment = label->alignment;
                const engine::TextLayout::Result& laid = layout_.Lay(request);
                EXPECT_TRUE(laid.fits)
                    << screen << ", " << language << ": " << label->gameObject()->path() << " \""
                    << shown << "\" in " << request.width << " x " << request.height;
                ++checked;
            }
        }
        texts.SetCurrentLanguage(current);
        // Without this, a screen on which no label was found would pass unnoticed.
        EXPECT_GT(checked, 0);
    }

    engine::FontLibrary fonts_;
    engine::TextLayout layout_;
    fs::path dir_;
    std::unique_ptr<engine::Runtime> runtime_;
    // Owned by the runtime and valid only while runtime_ is.
    engine::UiSystem* ui_ = nullptr;
};

TEST_F(LabelFitTest, EveryBootAndMenuLabelFitsInEveryLanguage) {
    ExpectEveryLabelFits("boot");
    ASSERT_TRUE(engine::testing::ClickOperation(*ui_, "AcceptPrivacy"));
    // About 210 frames, in which the game moves on from the boot screen by itself.
    engine::testing::RunSeconds(*runtime_, 3.5, kFrame);
    // Makes sure the second pass measures the menu and not the boot screen again.
    ASSERT_EQ(runtime_->activeScene()->name, "MainMenu");
    ExpectEveryLabelFits("menu");
}

}  // namespace
}  // namespace content
