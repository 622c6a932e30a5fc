// The runner's command line and fingers, in-process: every argument line either parses or is refused
// with a message; scripted presses, moves, releases, cancels and drags reach the layers' touch
// callbacks with the finger ids given.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "tests/support/HeadlessFixture.h"
#include "tools/autoplay/AutoplayOptions.h"
#include "tools/autoplay/AutoplayTouches.h"

USING_NS_CC;

namespace {

// Prepends the program name as argv[0]. The pointers point into the by-value copy, which lives
// until parseAutoplayOptions returns, and &argument[0] gives the writable char* that argv needs.
bool parse(std::vector<std::string> arguments, AutoplayOptions& options, std::string& error) {
    arguments.insert(arguments.begin(), "onetap-autoplay");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(&argument[0]);
    return parseAutoplayOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(AutoplayOptionsTest, ArgumentLinesParseOrAreRefusedWithAMessage) {
    struct Row {
        std::vector<std::string> arguments;
        bool accepted;
        const char* messagePart; // in the error when refused
    };
    // The accepted rows show the value forms: "frame:finger:x,y" for a press or a move,
    // "frame:finger" for a release or a cancel, "frame:x,y:x,y" for a drag with an optional frame
    // count, and "WxH" for a window size. The refused rows show the limits: a game from 0 to 99 at
    // most, a level of at least 1, no negative finger, frame count or background time, no zero
    // size, no empty URL, known key names only, and no non-finite random values.
    const Row rows[] = {
        {{"--game", "12", "--level", "3", "--frames", "100", "--seed", "7", "--json"}, true, ""},
        {{"--game", "4", "--press", "5:1:100,200", "--move", "6:1:110,210", "--release", "9:1"}, true, ""},
        {{"--game", "36", "--drag", "10:100,100:300,400", "--drag", "40:1,2:3,4:25"}, true, ""},
        {{"--game", "9", "--monkey-touches", "0.1", "--monkey-drag", "0.02", "--monkey", "0"}, true, ""},
        {{"--game", "0", "--language", "zh_CN", "--now", "2026-03-04T10:30", "--wait-config",
          "--until-panel"},
         true,
         ""},
        {{"--game", "0", "--background", "60:2.5", "--resign-active", "10:0.5"}, true, ""},
        {{"--game", "4", "--cancel", "5:1", "--tree", "9:a:b.json", "--random", "0.5,-2,1e3", "--window",
          "1080x1920", "--open-url", "3:wx1://oauth?code=1", "--resize", "2:1000x600", "--resize",
          "9:200x300"},
         true,
         ""},
        {{"--game", "25", "--key", "14:Escape", "--key", "15:Keypad Enter", "--key", "16:return"}, true, ""},
        {{"--game", "25", "--key", "14:Esc"}, false, "unknown key for --key: Esc"},
        {{"--game", "25", "--key", "Escape"}, false, "bad value for --key"},
        {{"--game", "4", "--cancel", "5:1:1,2"}, false, "bad value for --cancel"},
        {{"--game", "0", "--tree", "5"}, false, "bad value for --tree"},
        {{"--game", "0", "--random", "1,,2"}, false, "bad value for --random"},
        {{"--game", "0", "--random", "nan"}, false, "bad value for --random"},
        {{"--game", "0", "--window", "1080"}, false, "bad value for --window"},
        {{"--game", "0", "--window", "0x960"}, false, "bad value for --window"},
        {{"--game", "0", "--open-url", "3:"}, false, "bad value for --open-url"},
        {{"--game", "0", "--resize", "3"}, false, "bad value for --resize"},
        {{"--game", "0", "--resize", "3:0x600"}, false, "bad value for --resize"},
        {{"--frames", "10"}, false, "--game is required"},
        {{"--game"}, false, "missing value for --game"},
        {{"--game", "12", "--frames"}, false, "missing value for --frames"},
        {{"--game", "-1"}, false, "bad value for --game"},
        {{"--game", "100"}, false, "bad value for --game"},
        {{"--game", "12", "--frames", "-5"}, false, "bad value for --frames"},
        {{"--game", "12", "--frames", "99999999999999999999"}, false, "bad value for --frames"},
        {{"--game", "12", "--level", "0"}, false, "bad value for --level"},
        {{"--game", "12", "--tap", "x"}, false, "bad value for --tap"},
        {{"--game", "12", "--monkey", "2"}, false, "bad value for --monkey"},
        {{"--game", "4", "--press", "5:1"}, false, "bad value for --press"},
        {{"--game", "4", "--press", "5:-1:1,2"}, false, "bad value for --press"},
        {{"--game", "4", "--release", "5:1:1,2"}, false, "bad value for --release"},
        {{"--game", "36", "--drag", "10:1,2"}, false, "bad value for --drag"},
        {{"--game", "36", "--drag", "10:1,2:3,4:0"}, false, "bad value for --drag"},
        {{"--game", "0", "--now", "yesterday"}, false, "bad value for --now"},
        {{"--game", "0", "--language", "../etc"}, false, "bad value for --language"},
        {{"--game", "0", "--background", "10:-1"}, false, "bad value for --background"},
        {{"--game", "0", "--shot", "10:"}, false, "bad value for --shot"},
        {{"--bogus", "1"}, false, "unknown option: --bogus"},
    };
    for (const Row& row : rows) {
        // The arguments joined with spaces, so a failing row can be told apart in the output.
        std::string line;
        for (const std::string& argument : row.arguments)
            line += argument + " ";
        SCOPED_TRACE(line);
        AutoplayOptions options;
        std::string error;
        // The error text is printed in every case, which explains an unexpected refusal.
        EXPECT_EQ(row.accepted, parse(row.arguments, options, error)) << error;
        if (!row.accepted) {
            // Only part of the message has to match.
            EXPECT_NE(std::string::npos, error.find(row.messagePart)) << error;
        }
    }
}

TEST(AutoplayOptionsTest, ADragIsAPressMovesOverItsFramesAndARelease) {
    AutoplayOptions options;
    std::string error;
    // A drag from (100,100) to (300,500) over 4 frames, starting at frame 10.
    ASSERT_TRUE(parse({"--game", "36", "--drag", "10:100,100:300,500:4"}, options, error)) << error;
    // One press, four moves and one release.
    ASSERT_EQ(6u, options.touches.size());
    EXPECT_EQ(ScheduledTouch::Press, options.touches.front().kind);
    EXPECT_EQ(10, options.touches.front().frame);
    EXPECT_EQ(ScheduledTouch::Move, options.touches[2].kind);
    // touches[2] is the second move, 2/4 of the way: x = 100 + 200 * 0.5 = 200 and y = 100 + 400 *
    // 0.5 = 300.
    EXPECT_FLOAT_EQ(200, options.touches[2].x); // halfway at the second of four moves
    EXPECT_FLOAT_EQ(300, options.touches[2].y);
    EXPECT_EQ(ScheduledTouch::Release, options.touches.back().kind);
    // The release comes at frame 10 + 4, at the drag's end point.
    EXPECT_EQ(14, options.touches.back().frame);
    EXPECT_FLOAT_EQ(300, options.touches.back().x);
}

/** Records what its touch callbacks receive: the several-touch pattern (standard delegate). */
class FingerLayer : public CCLayer {
public:
    // Follows the engine's create pattern: the layer is autoreleased, and the scene it is added to
    // keeps it.
    static FingerLayer* create() {
        FingerLayer* layer = new FingerLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // A standard delegate gets each phase as one set of touches; it is registered at priority 0.
    void registerWithTouchDispatcher() override {
        CCDirector::sharedDirector()->getTouchDispatcher()->addStandardDelegate(this, 0);
    }
    void ccTouchesBegan(CCSet* touches, CCEvent*) override { record("began", touches); }
    void ccTouchesMoved(CCSet* touches, CCEvent*) override { record("moved", touches); }
    void ccTouchesEnded(CCSet* touches, CCEvent*) override { record("ended", touches); }
    void ccTouchesCancelled(CCSet* touches, CCEvent*) override { record("cancelled", touches); }

    std::vector<std::string> events;
    std::vector<CCPoint> points;

private:
    // Adds one "phase:id" entry and one location for each touch in the set, in the set's iteration
    // order.
    void record(const char* what, CCSet* touches) {
        for (CCSetIterator it = touches->begin(); it != touches->end(); ++it) {
            CCTouch* touch = static_cast<CCTouch*>(*it);
            events.push_back(std::string(what) + ":" + std::to_string(touch->getID()));
            points.push_back(touch->getLocation());
        }
    }
};

class AutoplayTouchesTest : public onetap_test::HeadlessFixture {
protected:
    // Enabling touches registers the layer through registerWithTouchDispatcher. The frame step
    // gets the scene running before any touch is sent.
    FingerLayer* runFingerLayer() {
        CCScene* scene = CCScene::create();
        FingerLayer* layer = FingerLayer::create();
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        director()->runWithScene(scene);
        stepFrames(1);
        return layer;
    }

    void play(const std::vector<std::string>& arguments, int frames) {
        AutoplayOptions options;
        std::string error;
        ASSERT_TRUE(parse(arguments, options, error)) << error;
        // Each frame, beforeFrame sends that frame's scheduled touches, and the step that follows
        // delivers them to the layer.
        AutoplayTouches touches(options, 1);
        for (int frame = 0; frame < frames; ++frame) {
            touches.beforeFrame(frame);
            stepFrames(1);
        }
    }
};

TEST_F(AutoplayTouchesTest, TwoFingersReachTheSeveralTouchCallbacksWithTheirIds) {
    FingerLayer* layer = runFingerLayer();
    play({"--game", "4", "--press", "1:3:100,200", "--press", "2:7:500,200", "--release", "4:3", "--move",
          "5:7:520,260", "--release", "6:7"},
         8);
    // The engine numbers the fingers itself; what counts is that each keeps its own number.
    ASSERT_EQ(5u, layer->events.size());
    // substr(6) strips "began:" and keeps the id the engine gave.
    const std::string first = layer->events[0].substr(6);
    const std::string second = layer->events[1].substr(6);
    EXPECT_NE(first, second);
    const std::vector<std::string> expected = {"began:" + first, "began:" + second, "ended:" + first,
                                               "moved:" + second, "ended:" + second};
    EXPECT_EQ(expected, layer->events);
    ASSERT_EQ(5u, layer->points.size());
    EXPECT_NEAR(100, layer->points[0].x, 0.5f);
    EXPECT_NEAR(200, layer->points[0].y, 0.5f);
    EXPECT_NEAR(100, layer->points[2].x, 0.5f) << "a release without a point lifts the finger where it was";
    EXPECT_NEAR(520, layer->points[4].x, 0.5f);
    EXPECT_NEAR(260, layer->points[4].y, 0.5f);
}

TEST_F(AutoplayTouchesTest, ACancelLiftsAHeldFingerSoItCanBePressedAgain) {
    FingerLayer* layer = runFingerLayer();
    play({"--game", "4", "--press", "1:2:100,200", "--cancel", "3:2", "--press", "4:2:300,400", "--release",
          "5:2"},
         7);
    ASSERT_EQ(4u, layer->events.size());
    // rfind(prefix, 0) == 0 tests whether the event starts with the prefix.
    EXPECT_EQ(0u, layer->events[1].rfind("cancelled:", 0)) << layer->events[1];
    EXPECT_EQ(0u, layer->events[2].rfind("began:", 0)) << "the finger was free again: " << layer->events[2];
    // A cancel without a point happens where the finger was pressed.
    EXPECT_NEAR(100, layer->points[1].x, 0.5f) << "cancelled where it was held";
    EXPECT_NEAR(300, layer->points[2].x, 0.5f);
}

TEST_F(AutoplayTouchesTest, ADragReachesMovedAndEnded) {
    FingerLayer* layer = runFingerLayer();
    play({"--game", "36", "--drag", "2:100,100:300,500:4"}, 10);
    // A single finger gets id 0; the drag gives one began, four moves and one end.
    const std::vector<std::string> expected = {"began:0", "moved:0", "moved:0",
                                               "moved:0", "moved:0", "ended:0"};
    EXPECT_EQ(expected, layer->events);
    EXPECT_NEAR(300, layer->points.back().x, 0.5f);
    EXPECT_NEAR(500, layer->points.back().y, 0.5f);
}

TEST_F(AutoplayTouchesTest, MonkeyFingersAreHeldAndLiftedAtMostThreeAtATime) {
    FingerLayer* layer = runFingerLayer();
    // Each frame has a 0.5 chance of monkey touch activity, over 600 frames.
    play({"--game", "9", "--monkey-touches", "0.5"}, 600);
    std::set<int> down;
    size_t mostDown = 0;
    // Replays the events to keep track of which fingers are down; cancelled events are not
    // counted.
    for (const std::string& event : layer->events) {
        // The id is the text after the colon.
        const int id = std::stoi(event.substr(event.find(':') + 1));
        if (event.rfind("began", 0) == 0) {
            // insert returns false when the id is already down, that is, when it was pressed twice
            // without a release.
            EXPECT_TRUE(down.insert(id).second) << "finger " << id << " pressed twice";
        } else if (event.rfind("ended", 0) == 0) {
            EXPECT_EQ(1u, down.erase(id)) << "finger " << id << " lifted without a press";
        }
        mostDown = std::max(mostDown, down.size());
    }
    // With this chance over 600 frames, the monkey must reach its limit of three fingers at once
    // and never go past it.
    EXPECT_EQ(3u, mostDown);
}

} // namespace
