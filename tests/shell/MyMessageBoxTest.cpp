// The modal box: what OK and Cancel do by tag, that it closes the box pressed, and that it blocks
// every touch under it.
#include <gtest/gtest.h>

#include "shell/Config.h"
#include "shell/GameOverLayer.h"
#include "shell/Localization.h"
#include "shell/MyMessageBox.h"
#include "tests/shell/ShellPanelSupport.h"

USING_NS_CC;

namespace {

/** An opener whose handlers use the shared body, as every screen that opens a box does. */
class Opener : public CCObject {
public:
    // Both handlers pass the sender straight to MyMessageBox's shared handlers, so every press in
    // these tests runs the same code a real screen's box would run.
    void onOk(CCObject* sender) { MyMessageBox::handleOk(sender); }
    void onCancel(CCObject* sender) { MyMessageBox::handleCancel(sender); }

    // The opener becomes the box's target for both selectors, and the tag picks what the box does,
    // including the OK caption checked further down.
    MyMessageBox* open(int tag) {
        return MyMessageBox::create("text", this, menu_selector(Opener::onOk),
                                    menu_selector(Opener::onCancel), tag);
    }
};

class MyMessageBoxTest : public onetap_test::ShellPanelFixture {
protected:
    // The first test clears this flag before each row and reads it after the press to see whether
    // that button rated.
    bool rated() { return CCUserDefault::sharedUserDefault()->getBoolForKey("hasrate100"); }
    Opener m_opener;
};

TEST_F(MyMessageBoxTest, ButtonsCloseTheBoxAndRateByTag) {
    // Each row gives a tag, whether OK is pressed, the value for g_configRate, and whether the
    // press should rate. Rating means the flag is set and exactly one openURL call is recorded.
    struct Row {
        int tag;
        bool ok;
        int configRate;
        bool rates;
    };
    // Unlock and Rate rate on OK whatever g_configRate holds, but on Cancel only when it is 1. For
    // example, {kMessageBoxRate, false, 1, true} still rates on Cancel. Share never rates, even
    // with the flag at 1.
    const Row rows[] = {
        {kMessageBoxUnlock, true, 0, true},  {kMessageBoxUnlock, false, 0, false},
        {kMessageBoxUnlock, false, 1, true}, {kMessageBoxRate, true, 0, true},
        {kMessageBoxRate, false, 0, false},  {kMessageBoxRate, false, 1, true},
        {kMessageBoxShare, true, 0, false},  {kMessageBoxShare, true, 1, false},
        {kMessageBoxShare, false, 1, false},
    };
    runTinyGame(10);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "tag " << row.tag << (row.ok ? " OK" : " Cancel") << ", rate flag "
                                        << row.configRate);
        // The flag, the config value and the recorder are reset for each row, so one row's press
        // cannot satisfy the next row's expectations.
        CCUserDefault::sharedUserDefault()->setBoolForKey("hasrate100", false);
        g_configRate = row.configRate;
        m_recorder->clear();
        MyMessageBox* box = m_opener.open(row.tag);
        ASSERT_TRUE(box);
        // A frame passes before the box is counted and pressed, just as for a box the player would
        // see.
        stepFrames(1);
        ASSERT_EQ(1, boxesWithTag(row.tag));

        pressBoxButton(box, row.ok);
        // After a press on either button, no box with that tag is left on the running scene.
        EXPECT_EQ(0, boxesWithTag(row.tag));
        EXPECT_EQ(row.rates, rated());
        EXPECT_EQ(row.rates ? 1 : 0, m_recorder->count("openURL"));
    }
}

TEST_F(MyMessageBoxTest, OkCaptionFollowsTheTag) {
    runTinyGame(10);
    const struct {
        int tag;
        const char* caption;
    } rows[] = {{kMessageBoxShare, "shareok"}, {kMessageBoxRate, "rateok"}, {kMessageBoxUnlock, "rateok"}};
    for (const auto& row : rows) {
        MyMessageBox* box = m_opener.open(row.tag);
        std::vector<CCMenuItemLabel*> items;
        onetap_test::collectNodes<CCMenuItemLabel>(box, items);
        // Items are collected depth first, so items[0] is OK and items[1] is Cancel, in the order
        // the box's menu holds them.
        ASSERT_EQ(2u, items.size());
        CCLabelTTF* ok = dynamic_cast<CCLabelTTF*>(items[0]->getLabel());
        CCLabelTTF* cancel = dynamic_cast<CCLabelTTF*>(items[1]->getLabel());
        ASSERT_TRUE(ok && cancel);
        // Share shows "shareok", while Rate and Unlock both show "rateok". The Cancel caption is
        // "ratecancel" for every tag.
        EXPECT_STREQ(localizedString(row.caption), ok->getString()) << row.tag;
        EXPECT_STREQ(localizedString("ratecancel"), cancel->getString());
        // Each row removes its box, so boxes do not pile up on the running scene.
        box->removeFromParent();
    }
}

// Regression: the handler used to remove the first child with the box's tag, so with two boxes open the
// Cancel of the upper one closed the lower one.
TEST_F(MyMessageBoxTest, ClosesTheBoxThatWasPressedNotTheFirstWithItsTag) {
    runTinyGame(10);
    MyMessageBox* lower = m_opener.open(kMessageBoxShare);
    // Both boxes carry the same tag. The upper one is the later child of the scene.
    MyMessageBox* upper = m_opener.open(kMessageBoxShare);
    stepFrames(1);
    ASSERT_EQ(2, boxesWithTag(kMessageBoxShare));

    pressBoxButton(upper, false);
    ASSERT_EQ(1, boxesWithTag(kMessageBoxShare));
    // topBoxWithTag returns the last matching child, so getting lower back shows the upper box was
    // the one removed.
    EXPECT_EQ(lower, topBoxWithTag(kMessageBoxShare));
}

TEST_F(MyMessageBoxTest, BlocksTouchesOnThePanelUnderIt) {
    onetap_test::TinyGame* game = runTinyGame(10);
    // Ending the game shows the game-over panel, and the frame step lets its share button be found
    // on the layer.
    game->endGame(false, 3);
    stepFrames(1);
    ui::Button* share = onetap_test::findNodeByTag<ui::Button>(game, kGameOverShareButton);
    ASSERT_TRUE(share);
    // The Rate box opens over the panel. The recorder is cleared afterwards, so only calls caused
    // by the tap are counted.
    m_opener.open(kMessageBoxRate);
    stepFrames(1);
    m_recorder->clear();

    tapNode(share);
    // No displayShare call, and the box still open, shows the tap on the share button underneath
    // was swallowed.
    EXPECT_EQ(0, m_recorder->count("displayShare"));
    EXPECT_EQ(1, boxesWithTag(kMessageBoxRate));
}

TEST_F(MyMessageBoxTest, IsShownAtFourFifthsScaleAboveThePanel) {
    runTinyGame(10);
    MyMessageBox* box = m_opener.open(kMessageBoxRate);
    // The box is shown at 0.8 scale with z order 200.
    EXPECT_FLOAT_EQ(0.8f, box->getScale());
    EXPECT_EQ(200, box->getZOrder());
}

} // namespace
