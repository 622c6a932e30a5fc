// The pin game's level list: file lines, the fixed speeds by position, the generated runs,
// broken lines and files, and the checked accessor.
#include "games/pin/AALevels.h"
#include "tests/support/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "b,s,speed,t1,t2" with distinct values per line so copies can be traced back to their source
// (the speed tells lines apart; the pins stay within what the ring holds).
std::vector<std::string> numberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(std::to_string(i % 7) + "," + std::to_string(10 + i % 24) + "," +
                        std::to_string(30 + i) + ".5," + std::to_string(i % 2) + "," +
                        std::to_string((i / 2) % 2));
    return lines;
}

class AALevelsTest : public ::testing::Test {
protected:
    // The list lives for the whole run in the game; here each test leaves it empty again.
    void TearDown() override { buildAALevels({}); }

    void loadLines(const std::vector<std::string>& lines) {
        loadAALevels(m_resources.writeLevelsPlist("aalevels.plist", lines).c_str());
    }

    void expectLevel(int level, int balls, int toShoot, float speed, int speedToggle, int directionToggle) {
        const AAInfo* info = aaLevelAt(level);
        ASSERT_NE(nullptr, info) << "level " << level;
        EXPECT_EQ(balls, info->m_ballsOnCircle) << "level " << level;
        EXPECT_EQ(toShoot, info->m_ballsToShoot) << "level " << level;
        EXPECT_FLOAT_EQ(speed, info->m_speed) << "level " << level;
        EXPECT_EQ(speedToggle, info->m_speedToggle) << "level " << level;
        EXPECT_EQ(directionToggle, info->m_directionToggle) << "level " << level;
    }

    // Level `level` is file line `line` (0-based) with the given speed.
    void expectCopyOf(int level, int line, float speed) {
        expectLevel(level, line % 7, 10 + line % 24, speed, line % 2, (line / 2) % 2);
    }

    onetap_test::TempResourceDir m_resources;
};

TEST_F(AALevelsTest, FiftyLinesGiveTwoHundredLevels) {
    loadLines(numberedLines(50));
    ASSERT_EQ(200, aaLevelCount());
    for (int i = 0; i < 50; ++i) {
        expectCopyOf(1 + i, i, 30 + i + 0.5f);
        expectCopyOf(51 + i, i, 120);
        expectCopyOf(101 + i, i, 160);
        expectCopyOf(151 + i, i, 200);
    }
}

TEST_F(AALevelsTest, HundredSixtyLinesTakeFixedSpeedsByPosition) {
    loadLines(numberedLines(160));
    ASSERT_EQ(310, aaLevelCount());
    for (int i = 0; i < 160; ++i) {
        const float fileSpeed = 30 + i + 0.5f;
        const float expected = i < 50 ? fileSpeed : i < 100 ? 120 : i < 150 ? 160 : fileSpeed;
        expectCopyOf(1 + i, i, expected);
    }
    for (int i = 0; i < 50; ++i) {
        expectCopyOf(161 + i, i, 120);
        expectCopyOf(211 + i, i, 160);
        expectCopyOf(261 + i, i, 200);
    }
}

TEST_F(AALevelsTest, FieldsReadAsCNumbers) {
    struct Case {
        const char* line;
        int balls, toShoot;
        float speed;
        int speedToggle, directionToggle;
    };
    const Case cases[] = {
        {"4,12,90.5,1,0", 4, 12, 90.5f, 1, 0},
        {"4,,90,0,0", 4, 0, 90, 0, 0},     // the empty piece stays in place
        {"4,12,90,1,1,", 4, 12, 90, 1, 1}, // trailing comma
        {"4,12,90", 4, 12, 90, 0, 0},      // short line: missing fields are 0
        {" 3x, 8 ,abc,2,", 3, 8, 0, 2, 0}, // atoi/atof: blanks skipped, garbage ends the number
        {"", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const AAInfo info = parseAALevel(c.line);
        EXPECT_EQ(c.balls, info.m_ballsOnCircle);
        EXPECT_EQ(c.toShoot, info.m_ballsToShoot);
        EXPECT_FLOAT_EQ(c.speed, info.m_speed);
        EXPECT_EQ(c.speedToggle, info.m_speedToggle);
        EXPECT_EQ(c.directionToggle, info.m_directionToggle);
    }
}

TEST_F(AALevelsTest, ALevelWithNoPinToShootIsLeftOut) {
    loadLines({"2,5,90,0,0", "3,0,90,0,0", "1,-2,90,0,0", "", "4,7,60,1,1"});
    ASSERT_EQ(4 * 2, aaLevelCount()); // two playable lines and their three runs of copies
    expectLevel(1, 2, 5, 90, 0, 0);
    expectLevel(2, 4, 7, 60, 1, 1);
    for (int level = 1; level <= aaLevelCount(); ++level)
        EXPECT_GT(aaLevelAt(level)->m_ballsToShoot, 0) << level;
}

TEST_F(AALevelsTest, FewerThanFiftyLinesCopyOnlyWhatExists) {
    loadLines(numberedLines(3));
    ASSERT_EQ(12, aaLevelCount());
    const float runSpeeds[] = {120, 160, 200};
    for (int run = 0; run < 3; ++run)
        for (int i = 0; i < 3; ++i)
            expectCopyOf(4 + run * 3 + i, i, runSpeeds[run]);
}

TEST_F(AALevelsTest, UnusableFilesLeaveAnEmptyList) {
    loadLines(numberedLines(60));
    ASSERT_EQ(210, aaLevelCount());

    const std::string missing = m_resources.path("no-such-levels.plist");
    const std::string noLevelsKey = m_resources.writeFile(
        "nolevels.plist", onetap_test::plistDocument("<dict><key>other</key><array/></dict>"));
    const std::string emptyArray = m_resources.writeFile(
        "empty.plist", onetap_test::plistDocument("<dict><key>levels</key><array/></dict>"));
    const std::string notAnArray = m_resources.writeFile(
        "string.plist",
        onetap_test::plistDocument("<dict><key>levels</key><string>4,12,90,0,0</string></dict>"));
    const std::string garbage = m_resources.writeFile("garbage.plist", "this is not a property list");
    for (const std::string& file : {missing, noLevelsKey, emptyArray, notAnArray, garbage}) {
        SCOPED_TRACE(file);
        loadAALevels(file.c_str());
        EXPECT_EQ(0, aaLevelCount());
        EXPECT_EQ(nullptr, aaLevelAt(1));
    }
}

TEST_F(AALevelsTest, NonStringElementsAreSkipped) {
    const std::string file =
        m_resources.writeFile("mixed.plist", onetap_test::plistDocument(
                                                 "<dict><key>levels</key><array>"
                                                 "<string>1,2,3,0,0</string><dict/><string>4,5,6,1,1</string>"
                                                 "</array></dict>"));
    loadAALevels(file.c_str());
    ASSERT_EQ(8, aaLevelCount());
    expectLevel(1, 1, 2, 3, 0, 0);
    expectLevel(2, 4, 5, 6, 1, 1);
}

TEST_F(AALevelsTest, LinesBeyondTheBoundsAreSkippedAndTheRestKept) {
    const char* const refused[] = {
        "41,0,90,0,0",         // more standing pins than the ring holds
        "0,41,90,0,0",         // more pins to shoot than the ring holds
        "20,21,90,0,0",        // both together over the ring
        "1,2147483647,90,0,0", // a huge count
        "1,5,nan,0,0",         // not a number
        "1,5,inf,0,0",         // not finite
        "1,5,1e30,0,0",        // beyond the speed bound
        "1,5,-721,0,0",        // beyond it the other way
    };
    std::vector<std::string> lines = {"20,20,720,0,0"}; // on every bound: kept
    for (const char* line : refused) {
        lines.push_back(line);
        lines.push_back("1,5,-90,1,1"); // a negative speed turns the other way: kept
    }
    loadLines(lines);
    ASSERT_EQ(4 * 9, aaLevelCount());
    expectLevel(1, 20, 20, 720, 0, 0);
    for (int level = 2; level <= 9; ++level)
        expectLevel(level, 1, 5, -90, 1, 1);
}

TEST_F(AALevelsTest, OnlyTheFirstThousandLinesAreRead) {
    loadLines(std::vector<std::string>(1200, "1,5,90,0,0"));
    EXPECT_EQ(1000 + 150, aaLevelCount());
}

TEST_F(AALevelsTest, AccessorStaysInsideTheList) {
    loadLines(numberedLines(50));
    EXPECT_EQ(nullptr, aaLevelAt(0));
    EXPECT_EQ(nullptr, aaLevelAt(-1));
    EXPECT_EQ(nullptr, aaLevelAt(201));
    EXPECT_EQ(g_aaLevels.front(), aaLevelAt(1));
    EXPECT_EQ(g_aaLevels.back(), aaLevelAt(200));
}

TEST(Split, KeepsInnerEmptyPiecesAndDropsTheLastEmptyOne) {
    struct Case {
        const char* text;
        const char* delimiter;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"4,12,90,0,0", ",", {"4", "12", "90", "0", "0"}},
        {"4,,90", ",", {"4", "", "90"}},
        {"4,12,", ",", {"4", "12"}},
        {",4", ",", {"", "4"}},
        {"", ",", {}},
        {"a::b::", "::", {"a", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pieces, split(c.text, c.delimiter)) << c.text;
}

} // namespace
