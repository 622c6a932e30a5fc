// A game whose files are missing, or that the engine refuses, does not open: no crash, one line naming
// the file, and the player stays where they were. The skeleton's helpers hand the games a stand-in,
// never NULL.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "games/GameList.h"
#include "shell/GameRegistry.h"
#include "shell/GameSkeleton.h"
#include "shell/GameStart.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShellTestSupport.h"

USING_NS_CC;
using onetap_test::GameFixture;
using onetap_test::LogCapture;
using onetap_test::ScopedEnv;
using onetap_test::TempResourceDir;

namespace {

const int s_playFrames = 60 * 30; // half a minute of a careless player, or until the panel

/** The shipped bitmap font with a line height the engine refuses. */
std::string refusedStageFont() {
    std::ifstream shipped(std::string(ONETAP_RESOURCE_DIR) + "/stagelabel.fnt");
    std::stringstream text;
    text << shipped.rdbuf();
    std::string font = text.str();
    const size_t at = font.find("lineHeight=");
    if (at == std::string::npos)
        return "";
    font.replace(at, font.find(' ', at) - at, "lineHeight=2147483647");
    return font;
}

/** A game fixture over its own resource folder, filled by the test before SetUp. */
class OwnResourcesFixture : public GameFixture {
protected:
    /** Fills the folder; the start screen's files by default. */
    virtual void fillResources(const TempResourceDir& folder) {
        for (const std::string& name : GameStart::requiredResources())
            folder.linkShippedFile(name);
    }

    void SetUp() override {
        fillResources(m_folder);
        m_resources = std::make_unique<ScopedEnv>("ONETAP_RESOURCE_DIR", m_folder.dir().c_str());
        CCLabelBMFont::purgeCachedData(); // the engine keeps fonts by name, whatever folder they came from
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        m_resources.reset();
        CCLabelBMFont::purgeCachedData();
    }

    /** Opens the game the way the replay dispatch does, from a scene standing for where the player is. */
    void expectRefusedNaming(int gameId, const std::string& file) {
        const GameRecord* record = findGame(gameId);
        ASSERT_TRUE(record) << "a game lacking a file is still known by its id " << gameId;
        CCScene* where = CCScene::create();
        director()->runWithScene(where);
        stepFrames(1);
        LogCapture log;
        EXPECT_FALSE(startGameScene(gameId, 1)) << record->name;
        stepFrames(1);
        EXPECT_EQ(where, director()->getRunningScene()) << record->name;
        const std::string line =
            "game " + std::to_string(gameId) + " (" + record->name + ") cannot open: " + file;
        EXPECT_TRUE(log.contains(line)) << "no line \"" << line << "\"";
    }

    TempResourceDir m_folder;

private:
    std::unique_ptr<ScopedEnv> m_resources;
};

// ------------------------------------------------------------------------------------------------

class GameWithoutItsFilesTest : public OwnResourcesFixture, public ::testing::WithParamInterface<int> {};

TEST_P(GameWithoutItsFilesTest, DoesNotOpenAndNamesTheFirstMissingFile) {
    const GameRecord* record = findGame(GetParam());
    ASSERT_TRUE(record);
    const std::vector<std::string>& startFiles = GameStart::requiredResources();
    const auto missing = std::find_if(
        record->requiredFiles.begin(), record->requiredFiles.end(), [&](const std::string& file) {
            return std::find(startFiles.begin(), startFiles.end(), file) == startFiles.end();
        });
    ASSERT_NE(record->requiredFiles.end(), missing) << record->name << " lists no file of its own";
    expectRefusedNaming(record->gameId, *missing);
}

INSTANTIATE_TEST_SUITE_P(EveryGame, GameWithoutItsFilesTest,
                         ::testing::ValuesIn(onetap_test::registeredGameIds()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "id" + std::to_string(info.param);
                         });

// ------------------------------------------------------------------------------------------------

/**
 * The start screen's files and the game's own list (the result panel's images among them), nothing
 * else: every image, font, sheet and burst the game loads while it is played is on its list, and
 * whatever else it loads (sounds) it can do without.
 */
class GameWithOnlyItsFilesTest : public OwnResourcesFixture, public ::testing::WithParamInterface<int> {
protected:
    void fillResources(const TempResourceDir& folder) override {
        OwnResourcesFixture::fillResources(folder);
        registerAllGames();
        for (const std::string& file :
             findGame(GetParam())->requiredFiles) { // the climber lists "tavrobg1.png" too
            if (!std::filesystem::exists(folder.path(file)))
                folder.linkShippedFile(file);
        }
    }
};

TEST_P(GameWithOnlyItsFilesTest, PlaysWithoutTheFilesItDoesNotListAndDrawsNoImageOffIt) {
    const GameRecord* record = findGame(GetParam());
    ASSERT_TRUE(record);
    LogCapture log;
    ASSERT_TRUE(startGame(record->gameId, 1)) << record->name;
    monkeyPlayUntilPanel(*record, s_playFrames);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(std::string::npos, line.find("cannot load image")) << record->name << ": " << line;
        EXPECT_EQ(std::string::npos, line.find("CCLabelBMFont")) << record->name << ": " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, GameWithOnlyItsFilesTest,
                         ::testing::ValuesIn(onetap_test::registeredGameIds()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "id" + std::to_string(info.param);
                         });

// ------------------------------------------------------------------------------------------------

/** Every shipped file, but the bitmap font is one the engine refuses and the score digits are gone. */
class RefusedFontTest : public OwnResourcesFixture {
protected:
    void fillResources(const TempResourceDir& folder) override {
        for (const auto& entry : std::filesystem::directory_iterator(ONETAP_RESOURCE_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name != "stagelabel.fnt" && name != "num-hd.png")
                folder.linkShippedFile(name);
        }
        folder.writeFile("stagelabel.fnt", refusedStageFont());
    }
};

TEST_F(RefusedFontTest, GamesDrawingTheFontDoNotOpen) {
    for (int gameId : {10, 2, 26}) {
        SCOPED_TRACE(gameId);
        expectRefusedNaming(gameId, "stagelabel.fnt");
    }
}

TEST_F(RefusedFontTest, ScoreLabelsStandInEmpty) {
    CCLabelBMFont* stage = makeStageLabel();
    ASSERT_NE(nullptr, stage);
    setLabelNumber(stage, 12);
    EXPECT_EQ(0u, stage->getChildrenCount());

    CCLabelAtlas* number = makeNumberLabel(7);
    ASSERT_NE(nullptr, number);
    setLabelNumber(number, 345);
    EXPECT_STREQ("345", number->getString());
    CCScene* scene = CCScene::create();
    scene->addChild(stage);
    scene->addChild(number);
    director()->runWithScene(scene);
    stepFrames(2); // drawn without a crash
}

} // namespace
