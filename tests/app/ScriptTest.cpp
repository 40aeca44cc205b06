/*
 * Follows a script from ParseScript, which turns text into numbered commands or an error, to
 * ScriptDriver, which carries the commands out on a ScriptTarget as time passes. The driver tests
 * use a target that only records its calls, while GameScriptTarget is tested apart on a Runtime
 * with an Input service. A target's action returns an empty string when it worked and a problem
 * text when it did not; the driver turns such a text into a failure that names file and line.
 */
#include <gtest/gtest.h>

#include "app/GameScriptTarget.h"
#include "app/Script.h"
#include "app/ScriptDriver.h"
#include "platform/input/Input.h"
#include "platform/runtime/Runtime.h"

namespace app {
namespace {

// Writes each action down as a line close to the script's own wording, so a test can compare both
// the choice and the order of the calls.
class RecordingTarget : public ScriptTarget {
public:
    std::vector<std::string> log;
    std::string failOn;  // an action text that reports a problem

    // The action is logged before it is compared, so a failing one is in the log too. An empty
    // failOn matches nothing, because every action begins with its verb.
    std::string Record(std::string action) {
        log.push_back(action);
        return action == failOn ? "no such button" : "";
    }
    std::string ClickPath(const std::string& p) override { return Record("click " + p); }
    std::string ClickOperation(const std::string& op) override { return Record("click @" + op); }
    std::string Press(const std::string& n) override { return Record("press " + n); }
    std::string Release(const std::string& n) override { return Record("release " + n); }
    std::string Tap(const std::string& n) override { return Record("tap " + n); }
    std::string Axis(const std::string& n, float v) override {
        return Record("axis " + n + " " + std::to_string(v));
    }
    std::string Dump(const std::string& t) override { return Record("dump " + t); }
    std::string Screenshot(const std::string& f) override { return Record("screenshot " + f); }
};

TEST(Script, ParsesEveryCommand) {
    Script s;
    std::string error;
    ASSERT_TRUE(
        ParseScript("# comment\n\nwait 1.5\nclick Canvas/Menu/Play\n"
                    "click @OnLevelButtonClick(3)\npress Jump\nrelease Jump\ntap X\n"
                    "axis Mouse X 0.5\ndump -\nscreenshot a.png\nquit\n",
                    s, error))
        << error;
    ASSERT_EQ(s.commands.size(), 10u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_DOUBLE_EQ(s.commands[0].seconds, 1.5);
    EXPECT_EQ(s.commands[2].argument, "@OnLevelButtonClick(3)");
    // An axis name may contain a space, so the value is the last word: "Mouse X 0.5" splits into
    // "Mouse X" and 0.5.
    EXPECT_EQ(s.commands[6].argument, "Mouse X");
    EXPECT_FLOAT_EQ(s.commands[6].value, 0.5f);
}

TEST(Script, BadLinesNameTheirLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wait 1\njump\n", "2: unknown command 'jump'"},
        {"wait\n", "1: wait needs a number"},
        {"wait -2\n", "1: wait needs a number"},
        {"wait 1x\n", "1: wait needs a number"},
        {"\n\nclick\n", "3: click needs an argument"},
        {"axis Horizontal\n", "1: axis needs a name and a value"},
        {"quit now\n", "1: quit takes no argument"},
    };
    for (const auto& [source, expected] : cases) {
        Script s;
        std::string error;
        EXPECT_FALSE(ParseScript(source, s, error));
        // rfind with position 0 can match only at the start, so this checks how the error begins
        // and leaves the rest open.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
}

// A bad line reaches the terminal: shown once, short, and without its control characters.
TEST(Script, ErrorsQuoteAShortPrintableExcerpt) {
    // A terminal would obey this text by changing its title and clearing the screen. Each of the
    // three control characters must come out as one '?', with the printable rest unchanged.
    const std::string escape = "\x1b]0;owned\x07\x1b[2J";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"jump" + escape + "\n",
         "1: unknown command 'jump?]0;owned??[2J' (\"jump?]0;owned??[2J\")"},
        {"wait " + escape + "\n", "1: wait needs a number of seconds (\"wait ?]0;owned??[2J\")"},
    };
    for (const auto& [source, expected] : cases) {
        Script s;
        std::string error;
        EXPECT_FALSE(ParseScript(source, s, error));
        EXPECT_EQ(error, expected);
    }
    Script s;
    std::string error;
    // A line of one megabyte must still give an error of under 200 characters, so the excerpt has
    // to be cut.
    EXPECT_FALSE(ParseScript(std::string(1024 * 1024, 'x') + "\n", s, error));
    EXPECT_LT(error.size(), 200u) << error.substr(0, 200);
    // The é takes two bytes, so a limit of 2 falls in its middle; the cut moves back to just after
    // the h.
    EXPECT_EQ(ScriptExcerpt("h\xc3\xa9ros", 2), "h...");  // never half a character
}

// Names a script presses or sets must be ones the game knows; a typing error is a failure.
TEST(GameScriptTarget, UnknownButtonsKeysAndAxesAreRefused) {
    engine::Runtime runtime;
    runtime.AddService<engine::Input>();
    GameScriptTarget target(runtime, nullptr);
    for (const char* known : {"Jump", "X", "Escape", "Return", "Enter", "Space", "Rope", "Fire1"}) {
        EXPECT_EQ(target.Press(known), "") << known;
        EXPECT_EQ(target.Release(known), "") << known;
        EXPECT_EQ(target.Tap(known), "") << known;
    }
    // Names are matched with their case, so "jump" is unknown although "Jump" is not. Buttons and
    // axes are also kept apart: Horizontal cannot be pressed, and Jump cannot be set as an axis.
    for (const char* unknown : {"Jmup", "", "jump", "Horizontal"}) {
        EXPECT_NE(target.Press(unknown), "") << unknown;
        EXPECT_NE(target.Tap(unknown), "") << unknown;
        EXPECT_NE(target.Release(unknown), "") << unknown;
    }
    EXPECT_EQ(target.Axis("Horizontal", 1.0f), "");
    EXPECT_EQ(target.Axis("Mouse X", 0.5f), "");
    EXPECT_NE(target.Axis("Horizantal", 1.0f), "");
    EXPECT_NE(target.Axis("Jump", 1.0f), "");
    EXPECT_NE(target.Tap("Jmup").find("'Jmup'"), std::string::npos);
}

TEST(ScriptDriver, WaitsCountRealTimeAndActionsRunBetweenFrames) {
    Script s;
    std::string error;
    // "wait 0" costs no frame, so both clicks and the quit fall into the same step, and "click C"
    // after the quit is never reached.
    ASSERT_TRUE(ParseScript("tap X\nwait 1\nclick A\nwait 0\nclick B\nquit\nclick C\n", s, error));
    RecordingTarget target;
    ScriptDriver driver(std::move(s), "qa.txt", target);
    // The float quotient is rounded to slightly above 1/60, so 60 steps add up to just over 1 s
    // and the wait ends on frame 60, not 61.
    const double step = 1.0f / 60.0f;
    int frames = 0;
    double t = 0.0;
    ScriptDriver::Status status = driver.Step(t);
    while (status == ScriptDriver::Status::Running) {
        ++frames;
        t += step;
        status = driver.Step(t);
    }
    EXPECT_EQ(status, ScriptDriver::Status::Quit);
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(target.log, (std::vector<std::string>{"tap X", "click A", "click B"}));
}

TEST(ScriptDriver, AFailedActionStopsWithFileAndLine) {
    Script s;
    std::string error;
    ASSERT_TRUE(ParseScript("click A\n\nclick Missing\nclick B\n", s, error));
    RecordingTarget target;
    target.failOn = "click Missing";
    ScriptDriver driver(std::move(s), "qa.txt", target);
    // With no wait between them, both clicks run in this single step.
    EXPECT_EQ(driver.Step(0.0), ScriptDriver::Status::Failed);
    EXPECT_EQ(driver.failure(), "qa.txt:3: no such button (\"click Missing\")");
    // The failing click is logged as well, and "click B" after it never runs.
    EXPECT_EQ(target.log.size(), 2u);
}

}  // namespace
}  // namespace app
