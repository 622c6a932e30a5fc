// Keypad arithmetic played headless: typing, undo, the bounded answer, boxes that take no presses, the
// pause after a right value, the 3 s clock and the panel at z order 200, and the drawn questions.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/keypad/HelloWorld_YouStupid.h"
#include "text/CCTextRasterizer.h"
#include "tests/support/GameFixture.h"

USING_NS_CC;
using cocos2d::ui::Button;

namespace {

// A power of two, so frame times add up exactly: 64 frames make 1 s, 96 make 1.5 s and 192 make 3
// s, which lets the timer checks use exact float equality.
const float s_dt = 1.0f / 64;
const int s_keypadId = 18;
// Lies outside the keypad tags 0 to 10, so a key list can mix box presses with keys.
const int s_firstBox = -1; // in a key list: a press on the first operand's box

// Points the tests tap: 1 to 9 in a three-by-three grid from (180, 620), 140 apart, and 0 and undo
// on a row at y 200. Key 5 is (180 + 140, 620 − 140) = (320, 480).
CCPoint keyPoint(int key) {
    if (key == s_firstBox)
        return ccp(150, 810);
    if (key == 0)
        return ccp(320, 200);
    if (key == kKeypadUndo)
        return ccp(460, 200);
    return ccp(180 + 140 * ((key - 1) % 3), 620 - 140 * ((key - 1) / 3));
}

/** The middle of the rows the operator's title inks, in pixels from the top of its line. */
float inkMiddle(Button* box) {
    ccTextDefinition text;
    text.text = box->getTitleText();
    text.fontName = box->getTitleFontName();
    text.fontSize = box->getTitleFontSize();
    const ccTextImage image = ccRenderText(text);
    // Starts from an empty range; if no pixel is inked, the result is (height − 1) / 2.
    int top = image.height, bottom = -1;
    for (int row = 0; row < image.height; ++row) {
        for (int column = 0; column < image.width; ++column) {
            // Four bytes a pixel with alpha in byte 3; a row counts once any of its pixels is more
            // than half opaque.
            if (image.pixels[(static_cast<size_t>(row) * image.width + column) * 4 + 3] > 128) {
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        }
    }
    return (top + bottom) / 2.0f;
}

class KeypadArithmeticTest : public onetap_test::GameFixture {
protected:
    HelloWorld_YouStupid* startKeypad() { return startGameAs<HelloWorld_YouStupid>(s_keypadId); }

    void press(int key) {
        const CCPoint at = keyPoint(key);
        tap(at.x, at.y);
    }

    /** Types the right value of the shown question. */
    void answer(HelloWorld_YouStupid* game) {
        // The decimal digits of the result are pressed in turn, and the last one makes the check
        // score.
        const std::string digits = std::to_string(game->getResult());
        for (char digit : digits)
            press(digit - '0');
    }
};

TEST_F(KeypadArithmeticTest, TypingUndoAndTheCheck) {
    struct Case {
        const char* name;
        int a, operation, b;
        std::vector<int> keys;
        std::vector<const char*> texts; // the answer box after each key
        int scoredOnKey;                // index of the key that scores, -1 for none
    } cases[] = {
        {"leading zero", 12, 2, 5, {0, 7}, {"0", "07"}, 1},
        {"undo then the right digit", 6, 1, 4, {1, 1, kKeypadUndo, 0}, {"1", "11", "1", "10"}, 3},
        {"undoing the only digit of a zero result", 9, 2, 9, {5, kKeypadUndo}, {"5", ""}, 1},
        {"undo with nothing typed", 9, 2, 9, {kKeypadUndo}, {""}, -1},
        {"eleven nines",
         20,
         1,
         30,
         std::vector<int>(11, 9),
         {"9", "99", "999", "999", "999", "999", "999", "999", "999", "999", "999"},
         -1},
        {"the first operand's box", 7, 1, 1, {3, s_firstBox}, {"3", "3"}, -1},
    };
    // Each case starts a fresh game. 12 − 5 scores on "07" because leading zeros add nothing. 6 +
    // 4 scores only after undo turns "11" into "1" and 0 follows. 9 − 9 scores when undo empties
    // the answer, since no digits read as 0. Undo on an empty answer scores nothing. The box stops
    // at three digits, and the first operand's box takes no press.
    for (const Case& c : cases) {
        HelloWorld_YouStupid* game = startKeypad();
        ASSERT_NE(nullptr, game);
        game->askQuestion(c.a, c.operation, c.b);
        for (size_t i = 0; i < c.keys.size(); ++i) {
            press(c.keys[i]);
            EXPECT_EQ(c.texts[i], game->getAnswerText()) << c.name << ", key " << i;
            // Expects 1 from the scoring key onward and 0 before it, or 0 throughout when a case
            // never scores.
            const int expectedScore = c.scoredOnKey >= 0 && (int)i >= c.scoredOnKey ? 1 : 0;
            EXPECT_EQ(expectedScore, game->getScore()) << c.name << ", key " << i;
        }
        // A right value rests the game until the next question, so isOver is true just in the
        // scoring cases.
        EXPECT_EQ(c.scoredOnKey >= 0, game->isOver()) << c.name;
        EXPECT_EQ(std::to_string(c.a), game->getFirstBoxText()) << c.name;
    }
}

TEST_F(KeypadArithmeticTest, TheMinusSitsInItsCircleAtThePlussHeight) {
    HelloWorld_YouStupid* game = startKeypad();
    ASSERT_TRUE(game);
    game->askQuestion(9, 1, 3);
    // The plus is measured first; the minus must ink within 2 pixels of the same middle.
    const float plus = inkMiddle(game->getOperatorBox());
    game->askQuestion(9, 2, 3);
    EXPECT_NEAR(plus, inkMiddle(game->getOperatorBox()), 2);
}

TEST_F(KeypadArithmeticTest, ARightValueRestsThenAsksAgainWithAFullBar) {
    HelloWorld_YouStupid* game = startKeypad();
    ASSERT_NE(nullptr, game);
    game->askQuestion(6, 1, 4);
    // 64 frames are exactly 1 s, leaving 2 of the 3 s.
    stepFrames(64, s_dt);
    EXPECT_FLOAT_EQ(2.0f, game->getTimeLeft());
    press(1);
    press(0);
    ASSERT_EQ(1, game->getScore());
    ASSERT_TRUE(game->isOver());

    press(5); // resting keys
    EXPECT_EQ("10", game->getAnswerText());
    // 0.2 s is 12.8 frames, counted from the frame after the press.
    stepFrames(13, s_dt);
    EXPECT_TRUE(game->isOver());
    EXPECT_FLOAT_EQ(2.0f, game->getTimeLeft()) << "the timer rests too";
    // The 14th frame brings the next question with a full 3 s, a full bar and no digits.
    stepFrames(1, s_dt);
    EXPECT_FALSE(game->isOver());
    EXPECT_FLOAT_EQ(3.0f, game->getTimeLeft());
    EXPECT_FLOAT_EQ(1, game->getTimeBar()->getScaleX());
    EXPECT_EQ("", game->getAnswerText());
}

TEST_F(KeypadArithmeticTest, TheTimeRunsOutAndThePanelFollows) {
    HelloWorld_YouStupid* game = startKeypad();
    ASSERT_NE(nullptr, game);
    stepFrames(96, s_dt);
    // 96 frames are 1.5 s, half of the 3 s, so the bar's x scale is 0.5.
    EXPECT_NEAR(0.5f, game->getTimeBar()->getScaleX(), 1e-4f);
    stepFrames(95, s_dt);
    EXPECT_FALSE(game->isOver());
    stepFrames(1, s_dt); // frame 192: 3 s
    EXPECT_TRUE(game->isOver());
    press(1);
    EXPECT_TRUE(game->getDigits().empty()) << "no typing after the end";

    // The panel comes on the 13th frame after the end, not the 12th.
    stepFrames(12, s_dt);
    EXPECT_FALSE(panelSeen().shown);
    stepFrames(1, s_dt);
    const onetap_test::PanelSeen seen = panelSeen();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(18, seen.gameId);
    EXPECT_FALSE(seen.failed);
    EXPECT_EQ(0, seen.score);
    EXPECT_EQ(200, panel()->getZOrder());
}

TEST_F(KeypadArithmeticTest, ThePanelCountsTheRightAnswers) {
    HelloWorld_YouStupid* game = startKeypad();
    ASSERT_NE(nullptr, game);
    for (int question = 0; question < 3; ++question) {
        answer(game);
        // 14 frames cover the 0.2 s rest, so the next question is up.
        stepFrames(14, s_dt);
    }
    EXPECT_EQ(3, game->getScore());
    // The last question times out after 192 frames and the panel follows 13 frames later, so 220
    // frames are enough.
    ASSERT_TRUE(runUntilPanel(220, s_dt));
    EXPECT_EQ(3, panelSeen().score);
    EXPECT_EQ(3, storedBest(s_keypadId));
}

TEST_F(KeypadArithmeticTest, DrawnQuestionsStayInRange) {
    HelloWorld_YouStupid* game = startKeypad();
    ASSERT_NE(nullptr, game);
    int subtractions = 0;
    for (int question = 0; question < 120; ++question) {
        const int a = game->getOperandA();
        const int b = game->getOperandB();
        ASSERT_TRUE(a >= 1 && a <= 50) << a;
        ASSERT_TRUE(b >= 1 && b <= 50) << b;
        if (game->getOperation() == 2) {
            ++subtractions;
            // In a subtraction b never exceeds a, so answers stay non-negative.
            ASSERT_LE(b, a);
        }
        answer(game);
        stepFrames(14, s_dt);
    }
    EXPECT_EQ(120, game->getScore());
    // Over 120 fair coin tosses, 30 and 90 are wide bounds around the expected 60.
    EXPECT_GT(subtractions, 30);
    EXPECT_LT(subtractions, 90);
}

} // namespace
