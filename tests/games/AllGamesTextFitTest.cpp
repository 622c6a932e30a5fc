// Every registered game's texts fit the screen in both languages: the game as a first-time player sees
// it (hint on), then its result panel with the prompts it opens, each label inside the visible area.
#include <cctype>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "games/GameList.h"
#include "shell/Config.h"
#include "shell/GameRegistry.h"
#include "shell/Localization.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ShellTestSupport.h"

USING_NS_CC;
using onetap_test::GameFixture;

namespace {

const float s_slack = 1; // design points a label's box may stand past the edge (rounding)

struct Language {
    const char* code;
    ccLanguageType type;
};

const Language s_languages[] = {{"en", kLanguageEnglish}, {"zh_CN", kLanguageChinese}};

std::vector<std::tuple<int, int>> gamesByLanguage() {
    registerAllGames();
    std::vector<std::tuple<int, int>> cases;
    for (const GameRecord& record : registeredGames()) {
        for (int language = 0; language < 2; ++language)
            cases.emplace_back(record.gameId, language);
    }
    return cases;
}

/**
 * Words, in either language: a text with a letter or a non-ASCII character. Bare numbers are left out,
 * since some ride on game pieces that stand partly off the screen by design (the pin game's queue).
 */
bool isWords(const char* text) {
    for (; *text; ++text) {
        if (std::isalpha(static_cast<unsigned char>(*text)) || static_cast<unsigned char>(*text) >= 0x80)
            return true;
    }
    return false;
}

bool shownOnScreen(CCNode* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

/**
 * The shown labels of words under node that stand out of the visible area, each as its text and box.
 * Below a skipped node only its result panels are looked at (they cover it).
 */
void collectLabelsOutside(CCNode* node, const CCRect& visible, CCNode* skipped,
                          std::vector<std::string>& out) {
    if (node == skipped) {
        CCObject* child = NULL;
        CCARRAY_FOREACH(node->getChildren(), child) {
            if (dynamic_cast<GameOverLayer*>(child))
                collectLabelsOutside(static_cast<CCNode*>(child), visible, NULL, out);
        }
        return;
    }
    CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(node);
    const char* text = label ? label->getString() : NULL;
    if (text && isWords(text) && shownOnScreen(node)) {
        const CCSize size = node->getContentSize();
        const CCRect box =
            CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height), node->nodeToWorldTransform());
        if (box.getMinX() < visible.getMinX() - s_slack || box.getMaxX() > visible.getMaxX() + s_slack ||
            box.getMinY() < visible.getMinY() - s_slack || box.getMaxY() > visible.getMaxY() + s_slack) {
            char where[96];
            snprintf(where, sizeof where, " at x %.0f..%.0f, y %.0f..%.0f", box.getMinX(), box.getMaxX(),
                     box.getMinY(), box.getMaxY());
            out.push_back("\"" + std::string(text) + "\"" + where);
        }
    }
    CCObject* child = NULL;
    CCARRAY_FOREACH(node->getChildren(), child) {
        collectLabelsOutside(static_cast<CCNode*>(child), visible, skipped, out);
    }
}

class AllGamesTextFitTest : public GameFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void TearDown() override {
        resetConfigToDefaults();
        GameFixture::TearDown();
    }

    /** The labels of the running scene outside the visible area (below skipped, only its panels). */
    std::vector<std::string> labelsOutside(CCNode* skipped = NULL) {
        CCDirector* director = CCDirector::sharedDirector();
        const CCPoint origin = director->getVisibleOrigin();
        const CCSize size = director->getVisibleSize();
        std::vector<std::string> outside;
        collectLabelsOutside(director->getRunningScene(), CCRect(origin.x, origin.y, size.width, size.height),
                             skipped, outside);
        return outside;
    }
};

TEST_P(AllGamesTextFitTest, EveryLabelLiesInsideTheVisibleArea) {
    const int gameId = std::get<0>(GetParam());
    const Language& language = s_languages[std::get<1>(GetParam())];
    onetap_test::ScopedEnv device("ONETAP_LANGUAGE", language.code);
    loadLocalizedStrings(language.type);
    const GameRecord* record = findGame(gameId);
    ASSERT_TRUE(record);

    ASSERT_TRUE(startGame(gameId, 1)) << record->name;
    for (const std::string& label : labelsOutside())
        ADD_FAILURE() << record->name << " (" << language.code << ", first play): " << label;
    if (!record->endsInPanel)
        return;

    // A won game on the game over that opens the rate prompt, a lost one on the one that opens the
    // share prompt.
    g_configHintShare = 1;
    for (const bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "lost" : "won");
        ASSERT_TRUE(startGame(gameId, 1));
        GameOverLayer::setGameOverCount(failed ? g_sharePromptInterval - 1 : g_ratePromptInterval - 1);
        ASSERT_TRUE(GameOverLayer::showOn(gameLayer(), gameId, failed, 12345));
        stepFrames(1);
        for (const std::string& label : labelsOutside(gameLayer()))
            ADD_FAILURE() << record->name << " (" << language.code << ", panel): " << label;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, AllGamesTextFitTest, ::testing::ValuesIn(gamesByLanguage()),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return "id" + std::to_string(std::get<0>(info.param)) + "_" +
                                    (std::get<1>(info.param) == 0 ? "en" : "zh");
                         });

} // namespace
