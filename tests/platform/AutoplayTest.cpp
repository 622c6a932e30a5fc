// onetap-autoplay from the outside: launch, the start button, the pin game, the result panel and the
// frame each game ended, the JSON summary, screenshots and node trees, sounds and events, scripted
// draws, frame sizes and callback URLs; and that no headless run starts the desktop's browser.
// ctest-label: slow
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "render/CCImageLimits.h"
#include "shell/GameRegistry.h"
#include "tests/support/ChildRun.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ShellTestSupport.h"

namespace {

using onetap_test::builtProgram;

std::string autoplayPath() {
    return builtProgram("onetap-autoplay");
}

typedef onetap_test::ChildRunResult RunResult;
typedef std::vector<std::pair<std::string, std::string>> Environment;

// Runs the runner with arguments; in the sanitizer build a leak at exit fails the run.
RunResult runAutoplay(const std::vector<std::string>& arguments, const Environment& environment = {}) {
    return onetap_test::runChild(autoplayPath(), arguments, environment);
}

bool isPng(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char magic[8] = {};
    file.read(magic, sizeof(magic));
    return file.gcount() == 8 && std::string(magic + 1, 3) == "PNG";
}

class AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(autoplayPath()))
            FAIL() << "onetap-autoplay is not built beside the tests: " << autoplayPath();
    }
    onetap_test::TempResourceDir m_files;
    onetap_test::ScopedEnv m_configHome{"XDG_CONFIG_HOME", m_files.dir().c_str()};
    onetap_test::ScopedEnv m_noConfigServer{"ONETAP_CONFIG_URL", NULL};
};

// A run's summary written again without the figures it measures (times, memory), which differ from
// run to run.
std::string unmeasured(rapidjson::Document& summary) {
    for (const char* measured : {"frame_ms", "peak_rss_mb", "launch_ms"})
        summary.RemoveMember(measured);
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    summary.Accept(writer);
    return text.GetString();
}

void expectSummaryShape(const rapidjson::Document& summary) {
    ASSERT_TRUE(summary.IsObject());
    for (const char* key :
         {"game", "frames", "panel", "failed", "score", "best", "frame_ms", "peak_rss_mb", "panels", "boxes",
          "platform", "scene", "level", "levels", "config", "game_overs"})
        EXPECT_TRUE(summary.HasMember(key)) << key;
    ASSERT_TRUE(summary["frame_ms"].IsObject());
    const rapidjson::Value& frameMs = summary["frame_ms"];
    for (const std::string clock : {"", "cpu_"}) { // wall time, then the main thread's CPU time
        SCOPED_TRACE(clock);
        const std::string median = clock + "median", p99 = clock + "p99", max = clock + "max";
        ASSERT_TRUE(frameMs.HasMember(median.c_str()) && frameMs.HasMember(p99.c_str()) &&
                    frameMs.HasMember(max.c_str()));
        EXPECT_GT(frameMs[median.c_str()].GetDouble(), 0);
        EXPECT_LE(frameMs[median.c_str()].GetDouble(), frameMs[p99.c_str()].GetDouble());
        EXPECT_LE(frameMs[p99.c_str()].GetDouble(), frameMs[max.c_str()].GetDouble());
    }
    EXPECT_GT(summary["peak_rss_mb"].GetDouble(), 1.0);
}

TEST_F(AutoplayTest, FromLaunchThroughTheStartButtonIntoThePinGameAndItsPanel) {
    // The countdown runs 7 s (420 frames); the start button sits at the centre. Then pins are shot
    // every few frames until the level ends.
    std::vector<std::string> arguments = {
        "--game", "0",     "--seed",      "1",      "--frames",
        "900",    "--tap", "430:320,480", "--shot", "425:" + m_files.path("start.png"),
        "--json"};
    for (int frame = 480; frame < 840; frame += 20) {
        arguments.push_back("--tap");
        arguments.push_back(std::to_string(frame) + ":320,200");
    }
    const RunResult run = runAutoplay(arguments);
    ASSERT_EQ(0, run.exitCode) << run.lastLine;
    arguments.erase(arguments.begin() + 6, arguments.begin() + 8); // no press of the start button
    const RunResult withoutStart = runAutoplay(arguments);
    EXPECT_NE(std::string::npos, withoutStart.lastLine.find("\"panel\":false")) << withoutStart.lastLine;

    rapidjson::Document summary;
    summary.Parse(run.lastLine.c_str());
    ASSERT_FALSE(summary.HasParseError()) << run.lastLine;
    expectSummaryShape(summary);
    EXPECT_EQ(0, summary["game"].GetInt());
    EXPECT_EQ(900, summary["frames"].GetInt());
    EXPECT_TRUE(summary["panel"].GetBool()) << run.lastLine;
    EXPECT_TRUE(summary["failed"].IsBool());
    EXPECT_EQ(1, summary["score"].GetInt())
        << "the pin game's score is its level, the first on a fresh install";
    EXPECT_EQ(summary["failed"].GetBool() ? 0 : 1, summary["best"].GetInt());
    EXPECT_TRUE(isPng(m_files.path("start.png")));
}

TEST_F(AutoplayTest, AnUnwritableDataFolderStillPlaysToThePanelWithTheBestKeptInMemory) {
    // A plain file where the data folder should be: nothing can be saved below it, even as root.
    const std::string blocked = m_files.writeFile("blocked", "not a folder");
    for (const std::string& dataDir : {m_files.path("data"), blocked}) {
        SCOPED_TRACE(dataDir);
        std::vector<std::string> arguments = {"--game",   "12",  "--level",    "1",     "--seed", "1",
                                              "--frames", "600", "--data-dir", dataDir, "--json"};
        for (int frame = 60; frame < 400; frame += 20) {
            arguments.push_back("--tap");
            arguments.push_back(std::to_string(frame) + ":320,200");
        }
        const RunResult run = runAutoplay(arguments);
        ASSERT_EQ(0, run.exitCode) << run.lastLine;
        rapidjson::Document summary;
        summary.Parse(run.lastLine.c_str());
        ASSERT_FALSE(summary.HasParseError()) << run.lastLine;
        EXPECT_TRUE(summary["panel"].GetBool());
        EXPECT_FALSE(summary["failed"].GetBool());
        EXPECT_EQ(1, summary["best"].GetInt()) << "the first level won is the best, saved or not";
    }
}

TEST_F(AutoplayTest, AMonkeyPlaysThePinGameThroughTheReplayDispatchToThePanel) {
    const std::string shot = m_files.path("frame.png");
    const std::vector<std::string> arguments = {"--game", "12",         "--level",       "1",        "--seed",
                                                "1",      "--monkey",   "0.05",          "--frames", "3000",
                                                "--shot", "50:" + shot, "--until-panel", "--json"};
    const RunResult first = runAutoplay(arguments);
    ASSERT_EQ(0, first.exitCode) << first.lastLine;
    rapidjson::Document summary;
    summary.Parse(first.lastLine.c_str());
    ASSERT_FALSE(summary.HasParseError()) << first.lastLine;
    expectSummaryShape(summary);
    EXPECT_EQ(12, summary["game"].GetInt());
    EXPECT_TRUE(summary["panel"].GetBool()) << first.lastLine;
    ASSERT_EQ(1u, summary["panels"].Size());
    EXPECT_EQ(summary["panels"][0]["frame"].GetInt() + 1, summary["frames"].GetInt()) << "stops at the panel";
    EXPECT_TRUE(isPng(shot));

    // The same seed plays the same game.
    const RunResult second = runAutoplay(arguments);
    rapidjson::Document again;
    again.Parse(second.lastLine.c_str());
    ASSERT_TRUE(again.IsObject()) << second.lastLine;
    EXPECT_EQ(summary["failed"].GetBool(), again["failed"].GetBool());
    EXPECT_EQ(summary["score"].GetInt(), again["score"].GetInt());
    EXPECT_EQ(summary["best"].GetInt(), again["best"].GetInt());
}

std::string fileContents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string shippedResource(const std::string& name) {
    return fileContents(std::string(ONETAP_RESOURCE_DIR) + "/" + name);
}

TEST_F(AutoplayTest, FrameTimesLeaveOutTheFramesAFullWindowOverlayHolds) {
    // The face-age game's pick button opens the photo chooser, which stops the frame loop for the
    // remaining 170 frames; the frame times are those of the 30 frames drawn before.
    const RunResult run = runAutoplay({"--game", "25", "--frames", "200", "--tap", "30:170,810", "--json"});
    ASSERT_EQ(0, run.exitCode) << run.lastLine;
    rapidjson::Document summary;
    summary.Parse(run.lastLine.c_str());
    expectSummaryShape(summary);
    EXPECT_EQ(200, summary["frames"].GetInt());
    EXPECT_GE(summary["frames_drawn"].GetInt(), 31);
    EXPECT_LE(summary["frames_drawn"].GetInt(), 40) << "frames held by the overlay are not timed";
    ASSERT_EQ(1u, summary["boxes"].Size());
    EXPECT_STREQ("Choose a photo", summary["boxes"][0]["title"].GetString());
}

// Whether a node of the tree, or one below it, has a child tagged childTag inside a node tagged parentTag.
bool treeHoldsChild(const rapidjson::Value& node, int parentTag, int childTag) {
    if (!node.IsObject() || !node.HasMember("children"))
        return false;
    for (const rapidjson::Value& child : node["children"].GetArray()) {
        if (node.HasMember("tag") && node["tag"].GetInt() == parentTag && child["tag"].GetInt() == childTag)
            return true;
        if (treeHoldsChild(child, parentTag, childTag))
            return true;
    }
    return false;
}

TEST_F(AutoplayTest, AFaceAgeRunWithAPickedPhotoAndNoServiceIsTheSameOnEveryRun) {
    // Frame 5 opens the picker, frame 10 picks its one photo (the button above Cancel): the photo is made
    // ready on a worker and the analysis, without a service, ends on this machine; a headless run shows both
    // in that frame.
    onetap_test::TempResourceDir pictures;
    pictures.linkShippedFile("howoldbg.png");
    const Environment environment = {{"ONETAP_PICTURES_DIR", pictures.dir()}, {"ONETAP_FACE_ENDPOINT", ""}};
    std::string summaries[2], shots[2], trees[2];
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const std::string shot = m_files.path("shot" + std::to_string(run) + ".png");
        const std::string tree = m_files.path("tree" + std::to_string(run) + ".json");
        const RunResult result =
            runAutoplay({"--game", "25", "--frames", "200", "--seed", "7", "--tap", "5:170,810", "--tap",
                         "10:320,167", "--shot", "10:" + shot, "--tree", "10:" + tree, "--json"},
                        environment);
        ASSERT_EQ(0, result.exitCode) << result.lastLine;
        rapidjson::Document summary;
        summary.Parse(result.lastLine.c_str());
        ASSERT_TRUE(summary.IsObject()) << result.lastLine;
        summaries[run] = unmeasured(summary);
        shots[run] = fileContents(shot);
        trees[run] = fileContents(tree);
    }
    EXPECT_EQ(summaries[0], summaries[1]);
    EXPECT_TRUE(!shots[0].empty() && shots[0] == shots[1]) << "the same picture at the pick's frame";
    EXPECT_EQ(trees[0], trees[1]);

    EXPECT_NE(std::string::npos, summaries[0].find(R"({"frame":10,"title":"Fail"})")) << summaries[0];
    rapidjson::Document tree;
    tree.Parse(trees[0].c_str());
    EXPECT_TRUE(treeHoldsChild(tree, 110, 100)) << "the photo is in the game's holder at the pick's frame";
}

TEST_F(AutoplayTest, EscapeClosesThePickerAndWithNothingUpTheKeysChangeNothing) {
    onetap_test::TempResourceDir pictures;
    pictures.linkShippedFile("howoldbg.png");
    const Environment environment = {{"ONETAP_PICTURES_DIR", pictures.dir()}, {"ONETAP_FACE_ENDPOINT", ""}};
    // The summary of a face-age run without its measured figures.
    const auto summaryOf = [&](std::vector<std::string> arguments) {
        for (const char* common : {"--game", "25", "--frames", "24", "--seed", "7", "--json"})
            arguments.push_back(common);
        const RunResult result = runAutoplay(arguments, environment);
        EXPECT_EQ(0, result.exitCode) << result.lastLine;
        rapidjson::Document summary;
        summary.Parse(result.lastLine.c_str());
        return summary.IsObject() ? unmeasured(summary) : result.lastLine;
    };

    // Frame 5 opens the picker, Escape closes it as its Cancel does, and the press on Pick a Photo at
    // frame 20 reaches the game, which opens it again.
    const std::string picked = summaryOf({"--tap", "5:170,810", "--key", "14:Escape", "--tap", "20:170,810"});
    EXPECT_NE(std::string::npos,
              picked.find(
                  R"("boxes":[{"frame":5,"title":"Choose a photo"},{"frame":20,"title":"Choose a photo"}])"))
        << picked;

    // With no overlay up, Escape and Enter leave the game as it was.
    EXPECT_EQ(summaryOf({"--tap", "5:320,480"}),
              summaryOf({"--tap", "5:320,480", "--key", "10:Escape", "--key", "11:Return", "--key",
                         "12:Keypad Enter"}));
}

TEST_F(AutoplayTest, APhotoThatDoesNotDecodeIsDroppedAndTheRunEndsClean) {
    // The photo is decoded on a worker thread; in the sanitizer build a leak left there fails the run.
    onetap_test::TempResourceDir pictures;
    const std::string photo = shippedResource("howoldbg.png");
    pictures.writeFile("cut.png", photo.substr(0, photo.size() / 2));
    const RunResult run = onetap_test::runChild(
        autoplayPath(),
        {"--game", "25", "--frames", "20", "--tap", "5:170,810", "--tap", "10:320,167", "--json"},
        {{"ONETAP_PICTURES_DIR", pictures.dir()}}, onetap_test::ChildErrors::Kept);
    EXPECT_EQ(0, run.exitCode) << run.errors;
    EXPECT_NE(std::string::npos, run.errors.find("cut.png: an image cut short; dropped")) << run.errors;
}

TEST_F(AutoplayTest, ALaunchWithoutItsResourcesExitsNonZero) {
    onetap_test::TempResourceDir withoutStartScreen;
    withoutStartScreen.writeFile("startbtn.png", "");
    // The start screen's images there but damaged: the button cut short, the background not an image.
    const std::string background = shippedResource("tavrobg1.png");
    const std::string button = shippedResource("startbtn.png");
    ASSERT_FALSE(background.empty() || button.empty());
    onetap_test::TempResourceDir cutButton;
    cutButton.writeFile("tavrobg1.png", background);
    cutButton.writeFile("startbtn.png", button.substr(0, button.size() / 2));
    onetap_test::TempResourceDir garbageBackground;
    garbageBackground.writeFile("tavrobg1.png", "\x89PNG\r\n\x1a\n not an image");
    garbageBackground.writeFile("startbtn.png", button);

    const std::string folders[] = {withoutStartScreen.dir() + "/nowhere", withoutStartScreen.dir(),
                                   cutButton.dir(), garbageBackground.dir()};
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        onetap_test::ScopedEnv resources{"ONETAP_RESOURCE_DIR", folder.c_str()};
        EXPECT_EQ(1, runAutoplay({"--game", "0", "--frames", "1", "--json"}).exitCode);
    }
}

TEST_F(AutoplayTest, AGameLackingItsFilesExitsNonZeroNamingTheFile) {
    // Only the start screen's files: the swing flyer lacks its atlas, row jumpers their backgrounds,
    // the pin game its level list.
    onetap_test::TempResourceDir startScreenOnly;
    startScreenOnly.linkShippedFile("tavrobg1.png");
    startScreenOnly.linkShippedFile("startbtn.png");
    onetap_test::ScopedEnv resources{"ONETAP_RESOURCE_DIR", startScreenOnly.dir().c_str()};
    const struct {
        const char* game;
        const char* line;
    } cases[] = {{"1", "game 1 (swing flyer) cannot open: propnel_atlas.png"},
                 {"3", "game 3 (row jumpers) cannot open: bg1.png"},
                 {"12", "game 12 (pin game) cannot open: aalevels.plist"}};
    for (const auto& c : cases) {
        const RunResult run =
            onetap_test::runChild(autoplayPath(), {"--game", c.game, "--frames", "5", "--json"}, {},
                                  onetap_test::ChildErrors::Kept);
        EXPECT_EQ(1, run.exitCode) << c.game << ": " << run.errors;
        EXPECT_NE(std::string::npos, run.errors.find(c.line)) << run.errors;
    }
}

TEST_F(AutoplayTest, AnImageThatIsNoRegularFileOrTooLargeStopsTheRunNamingIt) {
    // Among every shipped file, one image is a FIFO (reading it would wait forever for a writer), a
    // link to the endless /dev/zero, or a file over the image bound.
    const struct {
        const char* game;
        const char* image;
        std::function<void(const std::string& path)> make;
    } cases[] = {
        {"0", "startbtn.png", [](const std::string& path) { ASSERT_EQ(0, mkfifo(path.c_str(), 0600)); }},
        {"0", "tavrobg1.png",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"2", "chopper.png",
         [](const std::string& path) {
             std::ofstream{path};
             std::filesystem::resize_file(path,
                                          cocos2d::kCCImageMaxEncodedBytes + 1); // sparse: nothing written
         }},
        {"12", "tavroball.png", [](const std::string& path) { ASSERT_EQ(0, mkfifo(path.c_str(), 0600)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        onetap_test::TempResourceDir folder;
        for (const auto& entry : std::filesystem::directory_iterator(ONETAP_RESOURCE_DIR)) {
            if (entry.path().filename() != c.image)
                std::filesystem::create_symlink(entry.path(), folder.path(entry.path().filename()));
        }
        c.make(folder.path(c.image));
        onetap_test::ScopedEnv resources{"ONETAP_RESOURCE_DIR", folder.dir().c_str()};
        const RunResult run =
            onetap_test::runChild(autoplayPath(), {"--game", c.game, "--frames", "5", "--json"}, {},
                                  onetap_test::ChildErrors::Kept);
        EXPECT_EQ(1, run.exitCode) << run.errors;
        EXPECT_NE(std::string::npos, run.errors.find(c.image)) << run.errors;
    }
}

TEST_F(AutoplayTest, ARunStraightIntoAGameDoesNotDecodeTheStartScreensImages) {
    // Every shipped resource, but the start screen's background is not an image: the start screen
    // cannot open, while a run that opens on the pin game never decodes it.
    onetap_test::TempResourceDir damagedBackground;
    for (const auto& entry : std::filesystem::directory_iterator(ONETAP_RESOURCE_DIR)) {
        if (entry.path().filename() != "tavrobg1.png")
            std::filesystem::create_symlink(entry.path(), damagedBackground.path(entry.path().filename()));
    }
    damagedBackground.writeFile("tavrobg1.png", "\x89PNG\r\n\x1a\n not an image");
    onetap_test::ScopedEnv resources{"ONETAP_RESOURCE_DIR", damagedBackground.dir().c_str()};

    EXPECT_EQ(1, runAutoplay({"--game", "0", "--frames", "1", "--json"}).exitCode);
    const RunResult pinGame = runAutoplay({"--game", "12", "--frames", "30", "--json"});
    ASSERT_EQ(0, pinGame.exitCode) << pinGame.lastLine;
    EXPECT_NE(std::string::npos, pinGame.lastLine.find("\"scene\":\"HelloWorld_AA\"")) << pinGame.lastLine;
}

TEST_F(AutoplayTest, BadOptionsAndUnknownGamesOrLevelsAreRefused) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--frames", "10"},
                                               {"--game", "12", "--tap", "x"},
                                               {"--game", "12", "--monkey", "2"},
                                               {"--bogus"},
                                               {"--game", "25", "--key", "3:Bogus"},
                                               {"--game", "31", "--frames", "10"},
                                               {"--game", "12", "--level", "100000", "--frames", "10"},
                                               {"--level", "3", "--frames", "10"},
                                               {"--game", "1", "--level", "3", "--frames", "10"},
                                               {"--game", "0", "--level", "3", "--frames", "10"}}) {
        EXPECT_EQ(2, runAutoplay(arguments).exitCode) << arguments[0] << " " << arguments[1];
    }
}

// The game's own command line is refused before any window opens.
TEST_F(AutoplayTest, TheGameRefusesACommandLineItCannotTakeWithItsUsage) {
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--level", "3"}, {"--game"}, {"--game", "x"}, {"--game", "12", "--level", "0"}}) {
        const RunResult run =
            onetap_test::runChild(builtProgram("onetap"), arguments, {}, onetap_test::ChildErrors::Kept);
        EXPECT_EQ(2, run.exitCode) << arguments[0];
        EXPECT_NE(std::string::npos, run.errors.find("usage: onetap ")) << run.errors;
    }
}

// Home from a game opened on the command line leads to the start screen, which counts down and opens
// the pin game from its button as at launch; the run goes on to its last frame.
TEST_F(AutoplayTest, AGameOpenedOnTheCommandLineGoesHomeToTheStartScreen) {
    const std::vector<std::string> home = {"--game", "25", "--tap", "30:170,140", "--json"};
    std::vector<std::string> arguments = home;
    arguments.insert(arguments.end(), {"--frames", "100"});
    const RunResult atHome = runAutoplay(arguments);
    ASSERT_EQ(0, atHome.exitCode) << atHome.lastLine;
    EXPECT_NE(std::string::npos, atHome.lastLine.find("\"scene\":\"GameStart\"")) << atHome.lastLine;
    EXPECT_NE(std::string::npos, atHome.lastLine.find("\"frames\":100,")) << atHome.lastLine;

    arguments = home;
    arguments.insert(arguments.end(), {"--frames", "520", "--tap", "490:320,480"});
    const RunResult started = runAutoplay(arguments);
    ASSERT_EQ(0, started.exitCode) << started.lastLine;
    EXPECT_NE(std::string::npos, started.lastLine.find("\"scene\":\"HelloWorld_AA\"")) << started.lastLine;
}

// The runner's own data folder is removed however the run ends.
TEST_F(AutoplayTest, NoRunLeavesItsDataFolderBehind) {
    onetap_test::TempResourceDir temporary;
    onetap_test::TempResourceDir noResources;
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string resources;
        int exitCode;
    } cases[] = {
        {"a played run", {"--game", "12", "--frames", "5"}, ONETAP_RESOURCE_DIR, 0},
        {"an unknown game", {"--game", "31", "--frames", "5"}, ONETAP_RESOURCE_DIR, 2},
        {"a launch without resources", {"--game", "12", "--frames", "5"}, noResources.dir(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult run =
            runAutoplay(c.arguments, {{"TMPDIR", temporary.dir()}, {"ONETAP_RESOURCE_DIR", c.resources}});
        EXPECT_EQ(c.exitCode, run.exitCode);
        EXPECT_TRUE(std::filesystem::is_empty(temporary.dir()));
    }
}

// Seven quick losses of the first level, each replayed from its panel: the seventh panel opens the rate
// prompt, whose Rate button opens the review page. The summary lists all of it.
TEST_F(AutoplayTest, TheSummaryListsPanelsBoxesAndLinks) {
    std::vector<std::string> arguments = {"--game", "12",       "--level", "1",     "--seed",
                                          "3",      "--frames", "960",     "--json"};
    const int cycle = 130;
    for (int run = 0; run < 7; ++run) {
        for (int shot = 0; shot < 30; shot += 3) { // pins shot three frames apart touch
            arguments.push_back("--tap");
            arguments.push_back(std::to_string(run * cycle + shot) + ":375,300");
        }
        if (run < 6) {
            arguments.push_back("--tap"); // the panel's replay button (640 x 960 no-border)
            arguments.push_back(std::to_string(run * cycle + 110) + ":320,250");
        }
    }
    arguments.push_back("--tap"); // the prompt's Rate button
    arguments.push_back("920:432,424");
    const RunResult run = runAutoplay(arguments);
    ASSERT_EQ(0, run.exitCode) << run.lastLine;
    rapidjson::Document summary;
    summary.Parse(run.lastLine.c_str());
    ASSERT_FALSE(summary.HasParseError()) << run.lastLine;
    expectSummaryShape(summary);

    const rapidjson::Value& panels = summary["panels"];
    ASSERT_EQ(7u, panels.Size()) << run.lastLine;
    for (const rapidjson::Value& panel : panels.GetArray()) {
        EXPECT_EQ(12, panel["id"].GetInt());
        EXPECT_TRUE(panel["failed"].GetBool());
    }
    EXPECT_EQ(7, summary["game_overs"].GetInt());
    const rapidjson::Value& boxes = summary["boxes"];
    ASSERT_EQ(1u, boxes.Size()) << run.lastLine;
    EXPECT_EQ(10000, boxes[0]["tag"].GetInt());
    EXPECT_EQ(panels[6]["frame"].GetInt(), boxes[0]["frame"].GetInt());

    std::vector<std::string> links;
    for (const rapidjson::Value& call : summary["platform"].GetArray()) {
        if (std::string(call["call"].GetString()) == "openURL")
            links.push_back(call["arg"].GetString());
    }
    ASSERT_EQ(1u, links.size()) << run.lastLine;
    EXPECT_NE(std::string::npos, links[0].find("viewContentsUserReviews")) << links[0];
    EXPECT_STREQ("HelloWorld_AA", summary["scene"].GetString());
    EXPECT_EQ(1, summary["level"].GetInt());
    EXPECT_GT(summary["levels"].GetInt(), 0);
}

// The first frame waits for the configuration reply, so its values are in force from the start; the
// clock given puts the launch outside work hours, where the reply's prompts apply.
TEST_F(AutoplayTest, WaitConfigHoldsTheFirstFrameForTheReply) {
    onetap_test::LoopbackHttpServer server;
    server.setReply("/qelnavo9.php", 200, "{\"adtimes\":9,\"unlock\":1}");
    onetap_test::ScopedEnv configUrl("ONETAP_CONFIG_URL", server.url("").c_str());
    onetap_test::ScopedEnv utc("TZ", "UTC"); // --now is local time
    const RunResult run =
        runAutoplay({"--game", "0", "--frames", "1", "--wait-config", "--now", "2026-03-08T06:00", "--json"});
    ASSERT_EQ(0, run.exitCode) << run.lastLine;
    rapidjson::Document summary;
    summary.Parse(run.lastLine.c_str());
    ASSERT_TRUE(summary.IsObject()) << run.lastLine;
    EXPECT_EQ(9, summary["config"]["adtimes"].GetInt());
    EXPECT_EQ(0, summary["config"]["worktime"].GetInt());
    EXPECT_EQ(1, summary["config"]["unlock"].GetInt());
    EXPECT_STREQ("GameStart", summary["scene"].GetString());
}

/** The PNG's width and height from its header. */
std::pair<int, int> pngSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof(header));
    auto word = [&header](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {word(16), word(20)};
}

/** Every node of a tree written by --tree, depth first. */
void collectNodes(const rapidjson::Value& node, std::vector<const rapidjson::Value*>& nodes) {
    nodes.push_back(&node);
    if (node.HasMember("children")) {
        for (const rapidjson::Value& child : node["children"].GetArray())
            collectNodes(child, nodes);
    }
}

/** The frame of the first entry of list whose key is value (and whose kind is kind, when given), or -1. */
int frameOf(const rapidjson::Value& list, const char* key, const char* value, const char* kind = NULL) {
    for (const rapidjson::Value& entry : list.GetArray()) {
        if (std::string(entry[key].GetString()) == value &&
            (!kind || std::string(entry["kind"].GetString()) == kind))
            return entry["frame"].GetInt();
    }
    return -1;
}

// Each new option on a game, checked against what the game does: the flappy circle (10) started by a
// tap and left to fall, the pin game (12), the start screen (0).
TEST_F(AutoplayTest, TheRunnerHearsSoundsAndEventsAndSeesTreesFrameSizesAndCallbackUrls) {
    const std::string tree = m_files.path("tree.json");
    const std::string tallShot = m_files.path("tall.png");
    const std::string wideShot = m_files.path("wide.png");
    struct Row {
        const char* what;
        std::vector<std::string> arguments;
        Environment environment;
        std::function<void(const rapidjson::Document&)> check;
    };
    const Row rows[] = {
        {"flappy: a tap starts, the fall ends the game, the panel follows its end call",
         {"--game", "10", "--seed", "1", "--frames", "900", "--tap", "20:320,480", "--until-panel"},
         {},
         [](const rapidjson::Document& summary) {
             const rapidjson::Value& sounds = summary["sounds"];
             EXPECT_EQ(0, frameOf(sounds, "file", "point.mp3", "preload"));
             EXPECT_EQ(20, frameOf(sounds, "file", "tap_1.mp3", "effect"));
             const rapidjson::Value& events = summary["events"];
             ASSERT_EQ(2u, events.Size());
             EXPECT_STREQ("startGame", events[0]["name"].GetString());
             EXPECT_EQ(20, events[0]["frame"].GetInt());
             EXPECT_STREQ("endGame", events[1]["name"].GetString());
             const int ended = events[1]["frame"].GetInt();
             EXPECT_EQ(ended, frameOf(sounds, "file", "crash.mp3", "effect"));
             ASSERT_EQ(1u, summary["panels"].Size());
             const rapidjson::Value& panel = summary["panels"][0];
             EXPECT_EQ(ended, panel["ended"].GetInt()) << "the game's end call";
             EXPECT_EQ(ended + 30, panel["frame"].GetInt()) << "half a second after it";
         }},
        {"flappy: a scripted draw picks the ring, and the tree shows it and the score label",
         {"--game", "10", "--seed", "1", "--frames", "10", "--random", "9", "--tap", "2:320,480", "--tree",
          "5:" + tree},
         {},
         [&tree](const rapidjson::Document&) {
             std::ifstream file(tree);
             const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
             rapidjson::Document root;
             root.Parse(text.c_str());
             ASSERT_TRUE(root.IsObject()) << text;
             EXPECT_STREQ("cocos2d::CCScene", root["class"].GetString());
             std::vector<const rapidjson::Value*> nodes;
             collectNodes(root, nodes);
             bool game = false, ring = false, score = false;
             for (const rapidjson::Value* node : nodes) {
                 game = game || std::string((*node)["class"].GetString()) == "HelloWorld6";
                 ring = ring || (node->HasMember("image") &&
                                 std::string((*node)["image"].GetString()) == "tuoyuan4_02.png");
                 score =
                     score || (node->HasMember("text") && std::string((*node)["text"].GetString()) == "0" &&
                               (*node)["visible"].GetBool());
             }
             EXPECT_TRUE(game);
             EXPECT_TRUE(ring) << "9 is clamped to the top of 1.01 .. 4.99: the fourth ring";
             EXPECT_TRUE(score) << "the score label shows 0 once the game has started";
         }},
        {"a 1080 x 1920 frame",
         {"--game", "12", "--frames", "2", "--window", "1080x1920", "--shot", "1:" + tallShot},
         {},
         [&tallShot](const rapidjson::Document&) {
             EXPECT_EQ(std::make_pair(1080, 1920), pngSize(tallShot));
         }},
        {"a window resized to 1000 x 600: the shot is the whole window, the picture centred between bars",
         {"--game", "12", "--frames", "3", "--resize", "1:1000x600", "--shot", "2:" + wideShot},
         {},
         [&wideShot](const rapidjson::Document&) {
             cocos2d::CCImage image;
             ASSERT_TRUE(image.initWithImageFile(wideShot.c_str()));
             ASSERT_EQ(1000, image.getWidth());
             ASSERT_EQ(600, image.getHeight());
             const int bytes = image.getDataLen() / (1000 * 600);
             auto brightness = [&image, bytes](int x, int y) {
                 const unsigned char* p = image.getData() + ((size_t)y * 1000 + x) * bytes;
                 return p[0] + p[1] + p[2];
             };
             // The 640 x 960 frame is 400 x 600 in the middle.
             for (int x : {0, 150, 299, 700, 999})
                 EXPECT_EQ(0, brightness(x, 300)) << x;
             EXPECT_GT(brightness(310, 10), 30) << "the picture reaches its left edge";
             EXPECT_GT(brightness(689, 590), 30) << "and its right edge";
         }},
        {"callback URLs: the messaging scheme is recognised, another refused",
         {"--game", "0", "--frames", "4", "--open-url", "1:wx0123abc://oauth?code=1", "--open-url",
          "2:https://example.com/"},
         {{"ONETAP_MESSAGING_APP_ID", "wx0123abc"}},
         [](const rapidjson::Document& summary) {
             const rapidjson::Value& urls = summary["urls_handled"];
             ASSERT_EQ(2u, urls.Size());
             EXPECT_EQ(1, urls[0]["frame"].GetInt());
             EXPECT_STREQ("wx0123abc://oauth?code=1", urls[0]["url"].GetString());
             EXPECT_TRUE(urls[0]["handled"].GetBool());
             EXPECT_FALSE(urls[1]["handled"].GetBool());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<std::string> arguments = row.arguments;
        arguments.push_back("--json");
        const RunResult run = runAutoplay(arguments, row.environment);
        ASSERT_EQ(0, run.exitCode) << run.lastLine;
        rapidjson::Document summary;
        summary.Parse(run.lastLine.c_str());
        ASSERT_TRUE(summary.IsObject()) << run.lastLine;
        row.check(summary);
    }
}

/** The frame of the last effect among files played at or before frame, or -1. */
int lastEffectFrame(const rapidjson::Value& sounds, const std::set<std::string>& files, int frame) {
    int last = -1;
    for (const rapidjson::Value& sound : sounds.GetArray()) {
        if (std::string(sound["kind"].GetString()) == "effect" && files.count(sound["file"].GetString()) &&
            sound["frame"].GetInt() <= frame)
            last = sound["frame"].GetInt();
    }
    return last;
}

/** The first panel's `ended` and the frame of the last of endEffects played up to that panel. */
void runToFirstPanel(const std::vector<std::string>& arguments, const std::set<std::string>& endEffects,
                     int& ended, int& endEffectFrame) {
    const RunResult run = runAutoplay(arguments);
    ASSERT_EQ(0, run.exitCode) << run.lastLine;
    rapidjson::Document summary;
    summary.Parse(run.lastLine.c_str());
    ASSERT_TRUE(summary.IsObject()) << run.lastLine;
    ASSERT_EQ(1u, summary["panels"].Size()) << run.lastLine;
    const rapidjson::Value& panel = summary["panels"][0];
    ended = panel["ended"].GetInt();
    endEffectFrame = lastEffectFrame(summary["sounds"], endEffects, panel["frame"].GetInt());
}

// A panel's `ended` is the frame of its game's own end call, heard in the effect that call plays. Every
// game that ends in a panel is played by a monkey until it does. The pin game's deciding pin arrives
// three frames after its tap, and only then ends the level.
TEST_F(AutoplayTest, EachPanelsEndedIsTheFrameOfItsGamesEndCall) {
    const struct {
        std::vector<int> games;
        std::set<std::string> endEffects;
    } ends[] = {
        {{1, 2, 4, 5, 6, 7, 8, 9, 12, 17, 18, 19, 21, 24, 26}, {"die1.mp3"}},
        {{3, 10}, {"crash.mp3"}},
        {{11, 22, 23}, {"die1.mp3", "die2.mp3"}},                // a red circle hit, or a blue one let past
        {{13, 14, 15, 16, 27, 28}, {"die1.mp3", "NewHigh.mp3"}}, // NewHigh: the rows goal of one variant
        {{20}, {"point.mp3"}},                                   // the grid trap ends straight into its panel
        {{36}, {"point.mp3"}}, // no sound of its own: the drop that leaves no piece a place ends it
    };
    const auto endEffectsOf = [&ends](int gameId) -> const std::set<std::string>* {
        for (const auto& end : ends) {
            if (std::find(end.games.begin(), end.games.end(), gameId) != end.games.end())
                return &end.endEffects;
        }
        return NULL;
    };
    for (const int gameId : onetap_test::registeredGameIds()) {
        const GameRecord* record = findGame(gameId);
        if (!record->endsInPanel)
            continue;
        SCOPED_TRACE(record->name);
        const std::set<std::string>* endEffects = endEffectsOf(gameId);
        ASSERT_TRUE(endEffects) << "game " << gameId << " ends in a panel: list the effect of its end call";
        // A tap or a finger now and then; a game played by dragging is dragged all the time.
        const char* monkey = record->monkeyDrag       ? "--monkey-drag"
                             : record->severalTouches ? "--monkey-touches"
                                                      : "--monkey";
        int ended = -1, endEffectFrame = -1;
        runToFirstPanel({"--game", std::to_string(gameId), "--seed", "1", monkey,
                         record->monkeyDrag ? "1" : "0.08", "--frames", "7200", "--until-panel", "--json"},
                        *endEffects, ended, endEffectFrame);
        EXPECT_EQ(endEffectFrame, ended);
    }

    int ended = -1, endEffectFrame = -1;
    runToFirstPanel({"--game", "12",          "--level", "1",           "--frames", "200",
                     "--tap",  "20:375,600",  "--tap",   "40:375,600",  "--tap",    "60:375,600",
                     "--tap",  "80:375,600",  "--tap",   "100:375,600", "--tap",    "120:375,600",
                     "--tap",  "121:375,600", "--tap",   "122:375,600", "--json"},
                    {"die1.mp3"}, ended, endEffectFrame);
    EXPECT_EQ(123, ended) << "the tap of frame 120 decides";
    EXPECT_EQ(123, endEffectFrame);
}

// The random taps of a pin-game run reach the store links of the panel; the desktop's URL handler
// (here a recorder named xdg-open first on PATH) is never started.
TEST_F(AutoplayTest, AHeadlessRunNeverStartsTheDesktopsBrowser) {
    const std::string opened = m_files.path("opened.txt");
    const std::string recorder = m_files.writeFile("xdg-open", "#!/bin/sh\necho \"$@\" >> " + opened + "\n");
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    const RunResult run =
        runAutoplay({"--game", "12", "--seed", "1", "--monkey", "0.05", "--frames", "600", "--json"},
                    {{"PATH", m_files.dir() + ":" + (path ? path : "/usr/bin:/bin")}});
    ASSERT_EQ(0, run.exitCode) << run.lastLine;
    rapidjson::Document summary;
    summary.Parse(run.lastLine.c_str());
    ASSERT_TRUE(summary.IsObject()) << run.lastLine;
    EXPECT_NE(-1, frameOf(summary["platform"], "call", "openURL")) << "the monkey opened a link";
    EXPECT_FALSE(std::filesystem::exists(opened));
}

TEST_F(AutoplayTest, TheBenchmarkPrintsItsUsageForHelp) {
    const RunResult help = onetap_test::runChild(builtProgram("bench-games"), {"--help"}, {});
    EXPECT_EQ(0, help.exitCode);
    EXPECT_NE(std::string::npos, help.lastLine.find("640 x 960")) << help.lastLine;
    EXPECT_EQ(2, onetap_test::runChild(builtProgram("bench-games"), {"--bogus"}, {}).exitCode);
}

} // namespace
