// The number quiz played headless: pools by score and their fallback, the index and operator rules,
// the clock from the first press, right and wrong answers, the panel, and the formula file's checks.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/quiz/FormulaPools.h"
#include "games/quiz/HelloWorld_123.h"
#include "shell/GameRegistry.h"
#include "tests/support/GameFixture.h"

USING_NS_CC;

namespace {

// Frames of 1/64 s make the time arithmetic exact in binary: 1.8 s is 115.2 frames and 0.5 s is
// exactly 32.
const float s_dt = 1.0f / 64;
const int s_quizId = 17;
// Indexed by button tag, with index 0 unused. With the 640-wide design, tag 1 sits at y 440, tag 2
// at 320 and tag 3 at 200, matching the layer's rows.
const CCPoint s_buttonAt[4] = {CCPointZero, ccp(320, 440), ccp(320, 320), ccp(320, 200)}; // by tag

// Builds a record directly, bypassing parseFormula's checks; unused operators and terms default to
// 0. The pool it is pushed into owns it, and clearFormulaPools frees it.
COneFormula* formula(int result, int t1, int op1, int t2, int op2 = 0, int t3 = 0, int op3 = 0, int t4 = 0) {
    COneFormula* record = new COneFormula();
    record->m_result = result;
    record->m_term1 = t1;
    record->m_op1 = op1;
    record->m_term2 = t2;
    record->m_op2 = op2;
    record->m_term3 = t3;
    record->m_op3 = op3;
    record->m_term4 = t4;
    return record;
}

class NumberQuizTest : public onetap_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // One record per pool, each with its own answer, so the text tells the pool.
        clearFormulaPools();
        g_twoTermFormulas.push_back(formula(1, 2, -1, 1));              // "2-1=?"
        g_threeTermFormulas.push_back(formula(2, 1, 1, 2, -1, 1));      // "1+2-1=?"
        g_fourTermFormulas.push_back(formula(3, 1, 1, 1, 1, 2, -1, 1)); // "1+1+2-1=?"
    }
    void TearDown() override {
        // Deletes the records pushed by SetUp or by the test, so no test's pools reach the next
        // one.
        clearFormulaPools();
        GameFixture::TearDown();
    }

    HelloWorld_123* startQuiz() { return startGameAs<HelloWorld_123>(s_quizId); }

    // Taps the screen point of the button with that tag.
    void press(int button) { tap(s_buttonAt[button].x, s_buttonAt[button].y); }

    // Writes the text to a file under dataDir and returns its full path for loadFormulaPools.
    std::string writeDataFile(const char* name, const std::string& text) {
        const std::string path = dataDir() + "/" + name;
        FILE* file = fopen(path.c_str(), "w");
        fputs(text.c_str(), file);
        fclose(file);
        return path;
    }
};

TEST_F(NumberQuizTest, FormulasGrowWithTheScore) {
    HelloWorld_123* quiz = startQuiz();
    ASSERT_NE(nullptr, quiz);
    // Scores 0 to 2 draw two numbers, 3 to 5 three and 6 four; with one record per pool, the text
    // shows which pool was drawn.
    const char* expected[] = {"2-1=?", "2-1=?", "2-1=?", "1+2-1=?", "1+2-1=?", "1+2-1=?", "1+1+2-1=?"};
    for (int score = 0; score < 7; ++score) {
        ASSERT_EQ(score, quiz->getScore());
        EXPECT_EQ(expected[score], quiz->getFormulaText()) << "score " << score;
        // Pressing the shown answer's tag always scores, so the score rises by one each round.
        press(quiz->getAnswer());
        stepFrames(1, s_dt);
    }
    EXPECT_FALSE(quiz->isOver());
}

TEST_F(NumberQuizTest, AnEmptyPoolGivesWayToTheNearestSmallerOne) {
    clearFormulaPools();
    g_twoTermFormulas.push_back(formula(1, 2, -1, 1));
    g_fourTermFormulas.push_back(formula(3, 1, 1, 1, 1, 2, -1, 1));
    // With the three-number pool empty, scores 3 and 5 fall back to the two-number pool, while 6
    // and 100 reach the four-number pool.
    struct Case {
        int score;
        const std::vector<COneFormula*>* pool;
    } cases[] = {{0, &g_twoTermFormulas},
                 {3, &g_twoTermFormulas},
                 {5, &g_twoTermFormulas},
                 {6, &g_fourTermFormulas},
                 {100, &g_fourTermFormulas}};
    for (const Case& c : cases)
        EXPECT_EQ(c.pool, formulaPoolFor(c.score)) << "score " << c.score;

    clearFormulaPools();
    g_threeTermFormulas.push_back(formula(2, 1, 1, 2, -1, 1));
    EXPECT_EQ(nullptr, formulaPoolFor(0)) << "nothing smaller than the two-number pool";
    EXPECT_EQ(&g_threeTermFormulas, formulaPoolFor(4));
    // startGameScene goes through the registry, whose factory openScene returns NULL here.
    EXPECT_FALSE(startGameScene(s_quizId, 0)) << "no two-number formula: the quiz does not open";
}

TEST_F(NumberQuizTest, IndexAndOperatorRules) {
    // randomBetween(0.01, n) at the generator's bottom and top, and in between.
    struct IndexCase {
        float draw;
        size_t size;
        size_t index;
    } indexCases[] = {{0.01f, 3, 0}, {0.99f, 3, 0}, {1.0f, 3, 1}, {2.99f, 3, 2}, {3.0f, 3, 2}, {1.0f, 1, 0}};
    for (const IndexCase& c : indexCases)
        EXPECT_EQ(c.index, formulaIndexFor(c.draw, c.size)) << c.draw << " of " << c.size;

    // Only -1 prints as minus; 0, 1 and 7 all print as plus.
    EXPECT_EQ("-", HelloWorld_123::operatorText(-1));
    EXPECT_EQ("+", HelloWorld_123::operatorText(0));
    EXPECT_EQ("+", HelloWorld_123::operatorText(1));
    EXPECT_EQ("+", HelloWorld_123::operatorText(7));
}

TEST_F(NumberQuizTest, TheClockWaitsForTheFirstPress) {
    HelloWorld_123* quiz = startQuiz();
    ASSERT_NE(nullptr, quiz);
    // 640 frames are 10 s without a press, so the clock never starts and both the time and the bar
    // stay full.
    stepFrames(640, s_dt);
    EXPECT_FALSE(quiz->isStarted());
    EXPECT_FALSE(quiz->isOver());
    EXPECT_FLOAT_EQ(1.8f, quiz->getTimeLeft());
    EXPECT_FLOAT_EQ(1, quiz->getTimeBar()->getScaleX());
    EXPECT_FALSE(panelSeen().shown);
}

TEST_F(NumberQuizTest, ARightAnswerScoresAndTheEmptyBarEndsTheGame) {
    HelloWorld_123* quiz = startQuiz();
    ASSERT_NE(nullptr, quiz);
    EXPECT_STREQ("0", quiz->getScoreLabel()->getString());
    // The two-number record's answer is 1, so this press scores and starts the clock.
    press(1);
    EXPECT_TRUE(quiz->isStarted());
    EXPECT_EQ(1, quiz->getScore());
    EXPECT_STREQ("1", quiz->getScoreLabel()->getString());

    // 1.8 s is 115.2 frames of 1/64 s: the bar empties in the 116th.
    stepFrames(58, s_dt);
    EXPECT_NEAR(0.5f, quiz->getTimeBar()->getScaleX(), 0.01f);
    stepFrames(57, s_dt);
    EXPECT_FALSE(quiz->isOver());
    stepFrames(1, s_dt);
    EXPECT_TRUE(quiz->isOver());

    // 31 frames are 0.484 s, short of the 0.5 s delay; the 32nd frame reaches it.
    stepFrames(31, s_dt);
    EXPECT_FALSE(panelSeen().shown) << "the panel waits 0.5 s";
    stepFrames(1, s_dt);
    const onetap_test::PanelSeen seen = panelSeen();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(17, seen.gameId);
    EXPECT_FALSE(seen.failed);
    EXPECT_EQ(1, seen.score);
    EXPECT_EQ(100, panel()->getZOrder());
    // The stored best becomes 1, this game's score.
    EXPECT_EQ(1, storedBest(s_quizId));
}

TEST_F(NumberQuizTest, AWrongPressEndsAtOnceAndLaterPressesDoNothing) {
    HelloWorld_123* quiz = startQuiz();
    ASSERT_NE(nullptr, quiz);
    press(2); // the answer is 1
    EXPECT_TRUE(quiz->isOver());
    EXPECT_EQ(0, quiz->getScore());

    // The game is over, so even the right press adds nothing and the formula stays.
    press(1);
    EXPECT_EQ(0, quiz->getScore());
    EXPECT_EQ("2-1=?", quiz->getFormulaText());
    // 40 frames are 0.625 s, enough to pass the 0.5 s delay.
    ASSERT_TRUE(runUntilPanel(40, s_dt));
    EXPECT_EQ(0, panelSeen().score);
}

TEST_F(NumberQuizTest, TheFormulaFileSkipsLinesThatDoNotHold) {
    struct LineCase {
        const char* line;
        int terms;
        bool valid;
    } lineCases[] = {
        {"2,5,-1,3", 2, true},         {"3,1,1,2", 2, true},   {"1,4,1,2,-1,5", 3, true},
        {"3,1,1,1,1,2,-1,1", 4, true}, {"2,5,-1,2", 2, false}, {"4,2,1,2", 2, false},
        {"0,1,-1,1", 2, false},        {"2,5,-1", 2, false},   {"2,5,-1,3,1,1", 2, false},
        {"2,5,x,3", 2, false},         {"", 2, false},         {"2,5,-1,3,", 2, false},
        {"1,1,1,1", 3, false},
    };
    // "3,1,1,2" holds because 1+2=3. "4,2,1,2" has an answer out of range, "2,5,-1,3," splits into
    // five fields, and "1,1,1,1" has four fields where three terms need six.
    for (const LineCase& c : lineCases) {
        COneFormula parsed;
        EXPECT_EQ(c.valid, parseFormula(c.line, c.terms, parsed)) << c.line;
    }

    // The "two" array holds a good line, a wrong sum, an integer and another good line. "three" is
    // a string instead of an array, and "four" is absent.
    const std::string path = writeDataFile("formulas.plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                             "<plist version=\"1.0\"><dict>\n"
                                                             "<key>two</key><array>\n"
                                                             "<string>2,5,-1,3</string>\n"
                                                             "<string>2,5,-1,2</string>\n"
                                                             "<integer>7</integer>\n"
                                                             "<string>1,2,-1,1</string>\n"
                                                             "</array>\n"
                                                             "<key>three</key><string>oops</string>\n"
                                                             "</dict></plist>\n");
    loadFormulaPools(path.c_str());
    // Only the first and last entries of "two" survive, in file order.
    ASSERT_EQ(2u, g_twoTermFormulas.size());
    EXPECT_EQ(2, g_twoTermFormulas[0]->m_result);
    EXPECT_EQ(1, g_twoTermFormulas[1]->m_result);
    EXPECT_TRUE(g_threeTermFormulas.empty());
    EXPECT_TRUE(g_fourTermFormulas.empty());

    // A missing file still clears the pools first, so nothing is left for score 0.
    loadFormulaPools((dataDir() + "/missing.plist").c_str());
    EXPECT_EQ(nullptr, formulaPoolFor(0));
}

TEST_F(NumberQuizTest, TheShippedFormulasFillEveryPool) {
    // The default argument loads the shipped formulas.plist; the exact two-number count means any
    // edit to that array must also update this test.
    loadFormulaPools();
    EXPECT_EQ(57u, g_twoTermFormulas.size());
    EXPECT_GE(g_threeTermFormulas.size(), 200u);
    EXPECT_GE(g_fourTermFormulas.size(), 200u);
}

} // namespace
