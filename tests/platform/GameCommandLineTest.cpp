// The game's own command line, run as a player types it: what it takes, what it refuses (before any
// window opens) and what it says without a display.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ChildRun.h"

namespace {

typedef std::vector<std::pair<std::string, std::string>> Environment;

// The test programs run with SDL_VIDEODRIVER set; here nothing names a display (empty counts as unset).
const Environment s_noDisplay = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}};

onetap_test::ChildRunResult runGame(const std::vector<std::string>& arguments,
                                    const Environment& environment) {
    return onetap_test::runChild(onetap_test::builtProgram("onetap"), arguments, environment,
                                 onetap_test::ChildErrors::Kept);
}

bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(GameCommandLineTest, EachCommandLineIsAnsweredBeforeAnyWindowOpens) {
    const struct {
        std::vector<std::string> arguments;
        bool noDisplay;
        int exitCode;
        const char* says; // on stderr, or for the usage asked for the last line of stdout
        bool usage;       // the usage follows on stderr
    } rows[] = {
        {{"--help"}, false, 0, "exit codes: 0", false},
        {{"-h"}, false, 0, "exit codes: 0", false},
        {{"--bogus"}, false, 2, "unknown option --bogus", true},
        {{"--game", "12", "-x"}, false, 2, "unknown option -x", true},
        {{"--game", "1", "--game", "2"}, false, 2, "--game is given twice", true},
        {{"--game", "12", "--level", "2", "--level", "3"}, false, 2, "--level is given twice", true},
        {{"--game", "abc"}, false, 2, "--game takes a whole number", true},
        {{"--level", "3"}, false, 2, "--level needs --game", true},
        {{"--game", "1", "--level", "3"}, false, 2, "--level is for the pin game (game 12) only", true},
        {{"--game", "0", "--level", "3"}, false, 2, "--level is for the pin game (game 12) only", true},
        {{"--game", "999"}, false, 2, "no game with id 999", false},
        {{"--game", "40"}, false, 2, "no game with id 40", false},
        {{"--game", "12", "--level", "100000"}, false, 2, "level 100000 is not among", false},
        // Taken: the run goes on as far as the display, which is not there.
        {{"scheme://callback?code=1"}, true, 1, "no display found", false},
        {{"--game", "12", "--level", "3", "ignored-word"}, true, 1, "no display found", false},
    };
    for (const auto& row : rows) {
        const std::string commandLine = row.arguments.front() + (row.arguments.size() > 1 ? " ..." : "");
        const onetap_test::ChildRunResult run =
            runGame(row.arguments, row.noDisplay ? s_noDisplay : Environment());
        EXPECT_EQ(row.exitCode, run.exitCode) << commandLine << "\n" << run.errors;
        EXPECT_TRUE(holds(row.exitCode == 0 ? run.lastLine : run.errors, row.says)) << commandLine << "\n"
                                                                                    << run.errors;
        EXPECT_EQ(row.usage, holds(run.errors, "usage: onetap ")) << commandLine << "\n" << run.errors;
        EXPECT_FALSE(holds(run.errors, "render:")) << commandLine << ": a window opened\n" << run.errors;
    }
}

TEST(GameCommandLineTest, WithoutADisplayTheGameSaysSoInOneLineAndEnds) {
    const auto start = std::chrono::steady_clock::now();
    const onetap_test::ChildRunResult run = runGame({}, s_noDisplay);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(1, run.exitCode) << run.errors;
    EXPECT_LT(seconds, 20.0) << "it ran on without a display";
    EXPECT_EQ("onetap: no display found (DISPLAY and WAYLAND_DISPLAY are not set); onetap needs a desktop "
              "session; onetap-autoplay runs headless\n",
              run.errors);
}

} // namespace
