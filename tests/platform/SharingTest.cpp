// Sharing and rating: the share text, link, image and targets; the desktop share sheet and its record;
// the callback URLs; the rate alert and the store's web pages; no secret in the log.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include <rapidjson/document.h>

#include "platform/AppController.h"
#include "platform/DesktopServices.h"
#include "platform/DesktopSharingClient.h"
#include "platform/OverlayPanel.h"
#include "platform/RootViewController.h"
#include "platform/StoreLinks.h"
#include "shell/Bridge.h"
#include "shell/Config.h"
#include "shell/GameTables.h"
#include "shell/Localization.h"
#include "shell/Settings.h"
#include "tests/platform/PlatformTestSupport.h"

USING_NS_CC;

namespace {

using onetap_test::LogCapture;
using onetap_test::ScopedEnv;

// Stands in for the platform's sharing client: every share sheet the controller asks for is copied
// into sheets instead of being shown, and every URL is reported as not handled.
class RecordingSharingClient final : public SharingClient {
public:
    std::vector<ShareSheetRequest> sheets;
    void presentShareSheet(const ShareSheetRequest& request) override { sheets.push_back(request); }
    bool handleOpenURL(const std::string&) override { return false; }
    void applicationDidBecomeActive() override {}
};

// Records each URL it is asked to open; setting result to false makes every later open report
// failure, which the rate test uses to reach the error log.
class RecordingUrlOpener final : public UrlOpener {
public:
    std::vector<std::string> urls;
    bool result = true;
    bool openURL(const std::string& url) override {
        urls.push_back(url);
        return result;
    }
};

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string, which
// the tests use to mean no file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A PNG of distinct pixels (small by default), written where the share looks for the screenshot; its bytes.
std::string saveTestScreenshot(int width = 4, int height = 4) {
    // Four bytes (RGBA) per pixel, each byte i*4 cut to eight bits: for the default 4x4 image the
    // 64 bytes run 0, 4, 8 … 252, all distinct.
    std::vector<unsigned char> pixels(4 * width * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 4);
    CCImage image;
    // Raw data with the width and height given, so the bytes are taken as pixels, not decoded as a
    // file format.
    image.initWithImageData(pixels.data(), static_cast<int>(pixels.size()), CCImage::kFmtRawData, width,
                            height);
    // The same path the tests later truncate, overwrite or remove to see how a share copes with a
    // changed screenshot.
    const std::string path = CCFileUtils::sharedFileUtils()->getWritablePath() + "screenshot.png";
    // The false argument asks for the image to be saved as it is rather than converted to RGB, so
    // the alpha bytes go into the PNG too.
    image.saveToFile(path.c_str(), false);
    // The file's bytes, not the pixels, so a test can compare them exactly with a share's
    // imageData.
    return readFile(path);
}

/** The text label under node that shows text, or NULL. */
CCLabelTTF* labelShowing(CCNode* node, const std::string& text) {
    // Depth first, the node itself before its children; the first label found wins.
    CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node);
    if (label && text == label->getString())
        return label;
    CCObject* child = NULL;
    // CCARRAY_FOREACH does nothing for a node with no children array, which ends the recursion at
    // leaves.
    CCARRAY_FOREACH(node->getChildren(), child) {
        if (CCLabelTTF* found = labelShowing(static_cast<CCNode*>(child), text))
            return found;
    }
    return NULL;
}

/** The boxes of what the panel shows (its text lines, image and buttons) in the panel's coordinates. */
std::vector<CCRect> partsOf(OverlayPanel* panel) {
    std::vector<CCRect> parts;
    CCObject* child = NULL;
    CCARRAY_FOREACH(panel->getChildren(), child) {
        CCNode* node = static_cast<CCNode*>(child);
        if (node == panel->getTitleBar())
            continue; // the ground the text stands on
        // Sprites and colour layers count as one part each, without looking at their children.
        if (dynamic_cast<CCSprite*>(node) || dynamic_cast<CCLayerColor*>(node)) {
            parts.push_back(node->boundingBox());
            continue;
        }
        // Any other child is taken as a holder of lines: each line's box is moved by the holder's
        // position to put it in the panel's coordinates.
        CCObject* line = NULL;
        CCARRAY_FOREACH(node->getChildren(), line) {
            CCRect box = static_cast<CCNode*>(line)->boundingBox();
            box.origin = ccpAdd(box.origin, node->getPosition());
            parts.push_back(box);
        }
    }
    return parts;
}

/** Whether the boxes share more than their edges. */
bool overlap(const CCRect& a, const CCRect& b) {
    // Half a point of slack lets boxes that touch count as apart: a box ending at x 100 and one
    // starting at 99.6 give 99.6 + 0.5 = 100.1, not below 100, so no overlap.
    const float slack = 0.5f;
    return a.getMinX() + slack < b.getMaxX() && b.getMinX() + slack < a.getMaxX() &&
           a.getMinY() + slack < b.getMaxY() && b.getMinY() + slack < a.getMaxY();
}

/** The files under folder whose name holds part, as paths relative to folder. */
std::vector<std::string> filesNamed(const std::string& folder, const std::string& part) {
    // Walks every subfolder too; a missing folder makes the iterator throw, and the order of the
    // results is the directory's, not sorted.
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().filename().string().find(part) != std::string::npos)
            found.push_back(std::filesystem::relative(entry.path(), folder).string());
    return found;
}

/**
 * Runs work in a child process in which no file may grow past limit bytes, as on a full disk: a write
 * beyond it fails (EFBIG) instead of ending the process. The child's exit code, or -1.
 */
int runWithFileSizeLimit(rlim_t limit, const std::function<int()>& work) {
    // Flushes stdio first so output buffered before the fork is not also written by the child.
    std::fflush(NULL);
    const pid_t child = fork();
    if (child == 0) {
        // Without this, passing the limit would raise SIGXFSZ and kill the child, WIFEXITED would
        // be false, and the caller would get -1 instead of work's answer.
        signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit alike, so the child cannot raise its own bound.
        const struct rlimit bound = {limit, limit};
        // Exit code 100 marks a failed setrlimit, apart from work's own codes; _exit skips atexit
        // handlers and static destructors the child copied from the test process.
        _exit(setrlimit(RLIMIT_FSIZE, &bound) == 0 ? work() : 100);
    }
    int status = 0;
    // -1 covers a failed fork, a failed wait and a child ended by a signal.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

/** The image's size and pixels, to compare two images by. */
std::string pixelsOf(CCImage* image) {
    // The size prefix keeps two images with the same bytes but another shape apart, e.g. "4x4:"
    // followed by 64 pixel bytes.
    return std::to_string(image->getWidth()) + "x" + std::to_string(image->getHeight()) + ":" +
           std::string(reinterpret_cast<const char*>(image->getData()), image->getDataLen());
}

// The link the share text carries after one space, as the first test expects.
std::string shareLink() {
    return std::string("https://") + g_defaultStoreWebHost + "/app/id" + g_appStoreId + "?mt=8";
}

class SharingTest : public onetap_test::ScriptedAdsFixture {
protected:
    // Order matters: the launch fills the string table, which is kept before useStrings replaces
    // it with the test's copy.
    void SetUp() override {
        ScriptedAdsFixture::SetUp();
        fillGameTables();
        launchAds({}, {});
        m_savedStrings = g_localizedStrings;
        // Retained because useStrings and TearDown release whatever g_localizedStrings holds;
        // without it the launch's table would be freed while kept here.
        if (m_savedStrings)
            m_savedStrings->retain();
        useStrings({{"sharetext", "My best is %d! %%"}, {"sharetexthowold", "How old am I? %d"}});
    }
    // Releases the test's table and gives the launch's back, handing the SetUp retain back to the
    // global.
    void TearDown() override {
        if (g_localizedStrings)
            g_localizedStrings->release();
        g_localizedStrings = m_savedStrings;
        ScriptedAdsFixture::TearDown();
    }

    /** The launch's table (the overlays' words) with these texts put in. */
    void useStrings(const std::vector<std::pair<std::string, std::string>>& texts) {
        // Created with new, so its one reference belongs to g_localizedStrings until the next
        // useStrings or TearDown releases it.
        CCDictionary* dictionary = new CCDictionary();
        CCDictElement* element = NULL;
        // Each call starts again from the launch's table, not from the previous call's texts: a
        // key left out of texts goes back to the launch's value.
        if (m_savedStrings) {
            CCDICT_FOREACH(m_savedStrings, element) {
                dictionary->setObject(element->getObject(), element->getStrKey());
            }
        }
        // The given texts go in last and replace launch entries of the same key.
        for (const auto& text : texts)
            dictionary->setObject(CCString::create(text.second), text.first);
        if (g_localizedStrings)
            g_localizedStrings->release();
        g_localizedStrings = dictionary;
    }

    // A fresh client on each call replaces the previous one in the services, so a loop row sees
    // only its own sheets; the shared pointer keeps the returned client alive.
    std::shared_ptr<RecordingSharingClient> recordShares() {
        auto client = std::make_shared<RecordingSharingClient>();
        PlatformServices::instance().setSharingClient(client);
        return client;
    }

    // NULL when no modal is up or the top modal is not an OverlayPanel.
    OverlayPanel* topPanel() const { return dynamic_cast<OverlayPanel*>(viewController()->topModal()); }

    CCDictionary* m_savedStrings = NULL;
};

TEST_F(SharingTest, TheShareTextFollowsTheGameAndItsStoredBest) {
    struct Row {
        int gameId;
        const char* shareText; // NULL: the fixture's
        int storedBest;        // -1: none stored
        std::string expected;
    };
    // Traced: game 12 with best 7 turns "%d" into 7 and "%%" into "%"; game 10 with nothing stored
    // shows 0; games 25 and 31 use the second text with its "%d" left as is; in a custom text only
    // the first "%d" is filled, "%s" and a lone "%" stay.
    const Row rows[] = {
        {12, NULL, 7, "My best is 7! %"},       {10, NULL, -1, "My best is 0! %"},
        {25, NULL, 9, "How old am I? %d"},      {31, NULL, 9, "How old am I? %d"},
        {12, "best %s %d %", 7, "best %s 7 %"}, {12, "%d and %d", 3, "3 and %d"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.gameId);
        auto client = recordShares();
        // The replacement lasts for later rows, which is why every row that keeps the fixture's
        // text comes before the rows that set their own.
        if (row.shareText)
            useStrings({{"sharetext", row.shareText}, {"sharetexthowold", "How old am I? %d"}});
        // A NULL key means the game has no best to store, and the row's best is then not written.
        const char* key = g_maxLevelKeys[row.gameId];
        if (key && row.storedBest >= 0)
            CCUserDefault::sharedUserDefault()->setIntegerForKey(key, row.storedBest);
        controller()->displayShare(row.gameId);
        // One displayShare, one sheet, since each row records with a new client.
        ASSERT_EQ(1u, client->sheets.size());
        EXPECT_EQ(row.expected + " " + shareLink(), client->sheets[0].text);
    }
}

TEST_F(SharingTest, EveryShareHidesTheBannerMarksTheShareAndCarriesTheScreenshotJustSaved) {
    auto client = recordShares();
    // The banner is shown first so that the share can be seen hiding it.
    controller()->displayAdmob();
    const std::string screenshot = saveTestScreenshot();
    ASSERT_FALSE(screenshot.empty());

    controller()->displayShare(12);
    ASSERT_EQ(1u, client->sheets.size());
    const ShareSheetRequest& sheet = client->sheets[0];
    EXPECT_TRUE(m_banner->isBannerHidden());
    EXPECT_EQ(1, CCUserDefault::sharedUserDefault()->getIntegerForKey("isSharedKey100"));
    EXPECT_EQ((std::vector<std::string>{"facebook", "twitter", "wxtimeline", "sina", "qzone", "wxsession"}),
              sheet.targets);
    EXPECT_EQ(screenshot, sheet.imageData);

    const std::string path = CCFileUtils::sharedFileUtils()->getWritablePath() + "screenshot.png";
    // Overwrites the screenshot with bytes that are no PNG, for the second share.
    std::ofstream(path, std::ios::trunc) << "not an image";
    controller()->displayShare(12);
    std::filesystem::remove(path);
    controller()->displayShare(12);
    // Three sheets: the share still goes out without an image.
    ASSERT_EQ(3u, client->sheets.size());
    EXPECT_EQ("", client->sheets[1].imageData) << "a file that is no image gives none";
    EXPECT_EQ("", client->sheets[2].imageData) << "a missing file gives none";
}

TEST_F(SharingTest, TheDesktopSheetRecordsTheChosenTargetWithTextAndImageAndPausesTheGame) {
    // No recording client is installed here, so the share comes up as a panel on the screen.
    const std::string screenshot = saveTestScreenshot();
    CCUserDefault::sharedUserDefault()->setIntegerForKey(g_maxLevelKeys[12], 7);
    startAnimatedScene();

    controller()->displayShare(12);
    OverlayPanel* sheet = topPanel();
    ASSERT_TRUE(sheet);
    EXPECT_EQ("My best is 7! % " + shareLink(), sheet->getLines().at(0));
    EXPECT_TRUE(sheet->getImage());
    // Six targets in the order of the sheet's targets, then Cancel as the seventh button.
    ASSERT_EQ(7, sheet->getButtonCount());
    EXPECT_EQ("twitter", sheet->getButtonCaption(1));
    EXPECT_EQ("Cancel", sheet->getButtonCaption(6));
    // Two frames after the sheet opened, the director must have stopped animating.
    stepFrames(2);
    EXPECT_FALSE(director()->isAnimating());

    const CCPoint twitter = sheet->getButtonCenter(1);
    tap(twitter.x, twitter.y);
    EXPECT_EQ(0, viewController()->modalCount());
    EXPECT_TRUE(director()->isAnimating());

    rapidjson::Document record;
    // The record file holds one JSON object per share; the image field names a file relative to
    // the data directory.
    const std::string line = readFile(DesktopSharingClient::sharesFilePath());
    record.Parse(line.c_str());
    ASSERT_TRUE(record.IsObject()) << line;
    EXPECT_STREQ("twitter", record["target"].GetString());
    EXPECT_EQ("My best is 7! % " + shareLink(), record["text"].GetString());
    ASSERT_TRUE(record["image"].IsString());
    EXPECT_EQ(screenshot, readFile(CCFileUtils::getDataDirectory() + "/" + record["image"].GetString()));

    controller()->displayShare(12);
    topPanel()->pressButton(6);
    EXPECT_EQ(0, viewController()->modalCount());
    // The whole file is compared with the line read before, so a cancel must append nothing.
    EXPECT_EQ(line, readFile(DesktopSharingClient::sharesFilePath())) << "a cancelled sheet records nothing";
}

TEST_F(SharingTest, AWriteThatFailsForWantOfSpaceIsLoggedAtOnceAndLeavesNoPartOfItsFile) {
    const std::string data = CCFileUtils::getDataDirectory();
    const std::string screenshot = CCFileUtils::sharedFileUtils()->getWritablePath() + "screenshot.png";
    const std::string earlierShare = "{\"target\":\"sina\",\"text\":\"earlier\",\"image\":null}\n";
    const struct {
        const char* file;
        std::function<void()> write; // in the child, with the file size bounded
        const char* line;
    } cases[] = {
        {"shares.jsonl", [this] { topPanel()->pressButton(0); }, "share: not recorded"},
        {"screenshot.png", [] { saveScreenshot(); }, "saveScreenshot: screenshot.png not written"},
    };
    startAnimatedScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Every case starts from a record file holding just the earlier share and a fresh
        // screenshot.
        std::ofstream(DesktopSharingClient::sharesFilePath(), std::ios::trunc) << earlierShare;
        saveTestScreenshot();
        const std::string screenshotBefore = readFile(screenshot);
        controller()->displayShare(12);
        // The sheet is opened in this process before the fork, so the child starts with it up.
        ASSERT_TRUE(topPanel());

        // NOTE: room for a few bytes more than the earlier share, so a write starts and is cut short.
        const int exitCode = runWithFileSizeLimit(earlierShare.size() + 10, [&c] {
            // The log is checked inside the child and the answer returned as its exit code, the
            // only result that reaches this process.
            LogCapture log;
            c.write();
            return log.contains(c.line) ? 0 : 1;
        });
        EXPECT_EQ(0, exitCode) << "the failed write is logged when it happens";
        EXPECT_EQ(earlierShare, readFile(DesktopSharingClient::sharesFilePath())) << "no share recorded";
        // Neither a numbered share image nor a temporary file may be left in the data directory.
        EXPECT_EQ(std::vector<std::string>(), filesNamed(data, "share-")) << "nor its image kept";
        EXPECT_EQ(std::vector<std::string>(), filesNamed(data, ".tmp-"));
        if (std::string(c.file) == "screenshot.png")
            EXPECT_FALSE(std::filesystem::exists(screenshot)) << "neither a cut nor an earlier screenshot";
        else
            EXPECT_EQ(screenshotBefore, readFile(screenshot));
        // The press happened only in the child, so this process still shows the sheet; its last
        // button, Cancel, closes it before the next case opens another.
        if (topPanel())
            topPanel()->pressButton(topPanel()->getButtonCount() - 1);
    }
}

TEST_F(SharingTest, TheShareShowsTheScreenshotAsSavedWhileTheFileIsUnchangedAndTheFileOtherwise) {
    startAnimatedScene();
    // A translucent colour layer over the running scene, present in every screenshot
    // saveScreenshot takes.
    CCLayerColor* colour = CCLayerColor::create(ccc4(200, 120, 40, 128), 100, 100);
    director()->getRunningScene()->addChild(colour);
    const std::string path = CCFileUtils::sharedFileUtils()->getWritablePath() + "screenshot.png";
    const struct {
        const char* after; // what happens to the file after it is saved
        std::function<void()> change;
        bool kept;  // the saved pixels are handed on, not decoded again
        bool image; // the share carries an image
    } cases[] = {
        {"nothing", [] {}, true, true},
        {"replaced by another image", [] { saveTestScreenshot(); }, false, true},
        {"rewritten in place", [&path] { std::ofstream(path, std::ios::trunc) << "not an image"; }, false,
         false},
        {"removed", [&path] { std::filesystem::remove(path); }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        auto client = recordShares();
        // Save, share, change the file, share again: the first sheet's pixels are compared by
        // pointer with the second's.
        saveScreenshot();
        controller()->displayShare(12);
        c.change();
        controller()->displayShare(12);
        ASSERT_EQ(2u, client->sheets.size());
        const ShareSheetRequest& saved = client->sheets[0];
        const ShareSheetRequest& later = client->sheets[1];
        ASSERT_TRUE(saved.imagePixels);
        // The same pixels object only when the file was left alone; any change means the second
        // share decodes again or carries nothing.
        EXPECT_EQ(c.kept, saved.imagePixels == later.imagePixels);
        EXPECT_EQ(c.image, later.imagePixels != nullptr);
        EXPECT_EQ(c.image, !later.imageData.empty());
        if (!c.image)
            continue;
        // The expected bytes: the first share's when the file is unchanged, else the file as it
        // now is.
        const std::string file = c.kept ? saved.imageData : readFile(path);
        EXPECT_EQ(file, later.imageData);
        // A copy, since initWithImageData takes a non-const pointer.
        std::string bytes = file;
        CCImage decoded;
        ASSERT_TRUE(decoded.initWithImageData(&bytes[0], static_cast<int>(bytes.size())));
        EXPECT_EQ(pixelsOf(&decoded), pixelsOf(later.imagePixels.get())) << "the file's own pixels";
    }
}

TEST_F(SharingTest, OnlyTheLastFewDozenShareImagesAreKeptAndNoLineShowsTheDocumentsFolder) {
    saveTestScreenshot();
    const std::string folder = CCFileUtils::getDataDirectory();
    const int earlier = 50;
    // Fifty empty lines stand for fifty earlier shares, so the new share is expected to be number
    // 51.
    std::ofstream(DesktopSharingClient::sharesFilePath()) << std::string(earlier, '\n');
    for (int n = 1; n <= earlier; ++n)
        std::ofstream(folder + "/share-" + std::to_string(n) + ".png") << "old";
    // A name that is not share- followed by a number, which the pruning must leave.
    std::ofstream(folder + "/share-x.png") << "not one of ours";
    startAnimatedScene();

    LogCapture log;
    controller()->displayShare(12);
    ASSERT_TRUE(topPanel());
    topPanel()->pressButton(0);

    const int newest = earlier + 1;
    for (int n = 1; n <= newest; ++n) {
        // Only the newest kKeptShareImages numbers remain: with K kept, share-(52-K) up to
        // share-51 exist and all lower numbers are gone.
        const bool kept = n > newest - DesktopSharingClient::kKeptShareImages;
        EXPECT_EQ(kept, std::filesystem::exists(folder + "/share-" + std::to_string(n) + ".png")) << n;
    }
    EXPECT_TRUE(std::filesystem::exists(folder + "/share-x.png"));
    // No log line written during the share may contain the writable folder's path.
    const std::string documents = CCFileUtils::sharedFileUtils()->getWritablePath();
    for (const std::string& line : log.lines())
        EXPECT_EQ(std::string::npos, line.find(documents)) << line;
}

TEST_F(SharingTest, TheDesktopSheetWrapsAtSpacesAndBreaksAWordOnlyWhenItCannotFitALine) {
    const std::string link = shareLink();
    const struct {
        std::string line;
        int lines;            // the label's lines
        bool smallerFontSize; // than the sheet's usual one
    } cases[] = {
        {"My best in One Tap is 0. Can you beat it? " + link, 2, true},
        {"Share your best result with your friends and see who does better than you", 2, false},
        {std::string(80, 'W'), 3, true},
    };
    const float usualFontSize = 28;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The panel is never added to a scene; the label is measured on its own.
        OverlayPanel* panel = OverlayPanel::create(ccc4(255, 255, 255, 255));
        panel->addLine(c.line);
        CCLabelTTF* label = labelShowing(panel, c.line);
        ASSERT_TRUE(label);
        // Half the height of a two-line label at the same font size gives one line's height; the
        // label's height over it, rounded, gives its line count.
        const float lineHeight =
            CCLabelTTF::create("A\nA", "Arial", label->getFontSize())->getContentSize().height / 2;
        // The 80 W's hold no space, so they can only be broken inside the word, and take three
        // lines.
        EXPECT_EQ(c.lines, std::lround(label->getContentSize().height / lineHeight));
        EXPECT_EQ(c.smallerFontSize, label->getFontSize() < usualFontSize) << label->getFontSize();
    }
}

TEST_F(SharingTest, TheDesktopSheetsPartsLieInsideTheWindowWithoutOverlapping) {
    startAnimatedScene();
    const struct {
        float width, height;
        const char* shareText;
    } cases[] = {
        {640, 960, "My best in One Tap is %d. Can you beat it?"},
        {640, 960, "我在「轻轻一点」的最好成绩是%d，你能超过我吗？"},
        {750, 1334, "My best in One Tap is %d. Can you beat it?"},
        {750, 1334, "我在「轻轻一点」的最好成绩是%d，你能超过我吗？"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " " + c.shareText);
        // Each case sets its own design resolution, so the sheet is laid out for that size.
        director()->getOpenGLView()->setDesignResolutionSize(c.width, c.height, kResolutionNoBorder);
        const CCSize visible = director()->getVisibleSize();
        // The screenshot has the visible area's size, so the image on the sheet has the screen's
        // shape.
        saveTestScreenshot(static_cast<int>(visible.width), static_cast<int>(visible.height));
        // Only the share text is set; the other texts go back to the launch's.
        useStrings({{"sharetext", c.shareText}});
        controller()->displayShare(12);
        OverlayPanel* sheet = topPanel();
        ASSERT_TRUE(sheet);
        const CCRect window(0, 0, sheet->getContentSize().width, sheet->getContentSize().height);
        const std::vector<CCRect> parts = partsOf(sheet);
        // Ten boxes in all; a missing or extra part fails here before the checks.
        ASSERT_EQ(2u + 1u + 7u, parts.size()) << "title, line, image and buttons";
        for (size_t i = 0; i < parts.size(); ++i) {
            const CCRect& part = parts[i];
            // Each part must lie inside the panel's content size, and no two parts may share more
            // than the overlap slack.
            EXPECT_TRUE(part.getMinX() >= 0 && part.getMinY() >= 0 && part.getMaxX() <= window.getMaxX() &&
                        part.getMaxY() <= window.getMaxY())
                << "part " << i << " leaves the window";
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(overlap(part, parts[j])) << "parts " << i << " and " << j;
        }
        // The last button, Cancel, closes the sheet before the next size.
        sheet->pressButton(sheet->getButtonCount() - 1);
    }
}

TEST_F(SharingTest, OnlyTheMessagingCallbackSchemeIsAnswered) {
    DesktopSharingClient client;
    // Before setUp no scheme is known, so even the later matching URL is refused.
    EXPECT_FALSE(client.handleOpenURL("wx0123abc://oauth?code=1")) << "no scheme set up";
    SharingSetUp setUp;
    setUp.messagingAppId = "wx0123ABC";
    client.setUp(setUp);
    const struct {
        const char* url;
        bool handled;
    } rows[] = {
        {"wx0123abc://oauth?code=1", true},
        {"WX0123ABC://platformId=wechat", true},
        {"wx0123abc:/x", false},
        {"other://wx0123abc://", false},
        {"wx0123abcd://x", false},
        {"", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.handled, client.handleOpenURL(row.url)) << row.url;
}

TEST_F(SharingTest, TheRateAlertGoesToTheStorePageOnGoAndOnNoOnlyWhenConfigRateIsSet) {
    auto opener = std::make_shared<RecordingUrlOpener>();
    PlatformServices::instance().setUrlOpener(opener);
    // The store page has no "?mt=8", unlike the share link.
    const std::string page = std::string("https://") + g_defaultStoreWebHost + "/app/id" + g_appStoreId;

    controller()->popAlertRank(0);
    OverlayPanel* alert = topPanel();
    ASSERT_TRUE(alert);
    // The rate alert carries tag 101, the tag the direct call below answers.
    EXPECT_EQ(101, alert->getTag());
    EXPECT_EQ("", alert->getTitle()) << "the platform's own table has no \"rateit\"";
    EXPECT_EQ("No", alert->getButtonCaption(0));
    EXPECT_EQ("Go!", alert->getButtonCaption(1));
    alert->pressButton(0);
    EXPECT_EQ(0, viewController()->modalCount());
    EXPECT_TRUE(opener->urls.empty()) << "\"No\" opens nothing while configrate is unset";

    controller()->popAlertRank(0);
    topPanel()->pressButton(1);
    EXPECT_EQ(std::vector<std::string>{page}, opener->urls);

    CCUserDefault::sharedUserDefault()->setBoolForKey("configrate", true);
    // The button handler is called directly with no alert shown; with configrate set, button 0 on
    // tag 101 opens the page, and tag 7 is ignored.
    controller()->alertViewClickedButtonAtIndex(101, 0);
    controller()->alertViewClickedButtonAtIndex(7, 1);
    EXPECT_EQ(2u, opener->urls.size()) << "\"No\" rates with configrate; other alerts are ignored";

    LogCapture log;
    // From here every open fails, and goRate must log the error.
    opener->result = false;
    controller()->goRate();
    EXPECT_TRUE(log.contains("Error the store page could not be opened with User Info {id = "));
}

TEST_F(SharingTest, TheDesktopOpensOnlyStoreWebPagesRebuiltFromADigitsOnlyId) {
    const struct {
        const char* link;
        const char* page; // "" refused
    } rows[] = {
        {"itms-apps://store.example/WebObjects/MZStore.woa/wa/"
         "viewContentsUserReviews?type=Purple+Software&id=123",
         "https://shop.test/app/id123?action=write-review"},
        {"itms-apps://store.example/us/app/onetap/id98765", "https://shop.test/app/id98765"},
        {"https://elsewhere.test/app/id42?mt=8", "https://shop.test/app/id42"},
        {"itms-apps://store.example/us/app/onetap/id12;rm", ""},
        {"itms-apps://store.example/us/app/onetap/id", ""},
        {"file:///etc/passwd/id1", ""},
        {"javascript:alert(1)//id1", ""},
    };
    std::vector<std::string> launched;
    DesktopUrlOpener opener("shop.test", [&launched](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    for (const auto& row : rows) {
        launched.clear();
        EXPECT_EQ(row.page, webPageForStoreLink(row.link, "shop.test")) << row.link;
        // A non-empty expected page means the open succeeds and launches exactly that page.
        EXPECT_EQ(*row.page != 0, opener.openURL(row.link)) << row.link;
        EXPECT_EQ(*row.page ? std::vector<std::string>{row.page} : std::vector<std::string>(), launched);
    }
    // A host value that holds a path or query falls back to the default host; a bare host is kept.
    EXPECT_EQ(g_defaultStoreWebHost, storeWebHostFrom("evil.test/path?x="));
    EXPECT_EQ("shop.test", storeWebHostFrom("shop.test"));
}

// --------------------------------------------------------------------------------------------------- secrets

class SharingSecretsTest : public onetap_test::LaunchedFixture {
protected:
    // Each value is set in the environment for as long as the fixture lives; the test then looks
    // for all three in what was written to stderr.
    ScopedEnv m_shareKey{"ONETAP_SHARE_KEY", "0123456789abcdef01234567"};
    ScopedEnv m_messagingSecret{"ONETAP_MESSAGING_APP_SECRET", "messaging-secret-value"};
    ScopedEnv m_signature{"ONETAP_SECOND_AD_SIGNATURE", "0123456789abcdef0123456789abcdef01234567"};
    ScopedEnv m_ads{"ONETAP_SIMULATED_ADS", "1"};
};

TEST_F(SharingSecretsTest, NoSecretReachesTheLog) {
    // Capturing starts before prepareLaunch so the launch's own lines are checked too.
    testing::internal::CaptureStderr();
    AppController::LaunchOptions options;
    options.headless = true;
    ASSERT_TRUE(controller()->prepareLaunch(options));
    controller()->displayShare(12);
    // A URL carrying the key's value, handled like any callback URL.
    controller()->handleOpenURL("wx://0123456789abcdef01234567");
    // Even a line that quotes a secret outright must reach stderr without it.
    CCLOG("a line that quotes messaging-secret-value");
    const std::string log = testing::internal::GetCapturedStderr();
    for (const char* secret :
         {"0123456789abcdef01234567", "messaging-secret-value", "0123456789abcdef0123456789abcdef01234567"})
        EXPECT_EQ(std::string::npos, log.find(secret)) << log;
}

} // namespace
