// Leave one file out: each file a game reads while it is played into its result panel, taken away on
// its own from a full resource folder, either keeps the game from opening with a line naming it, or is
// one the game plays on without while drawing everything. So no game opens and then draws a black
// rectangle where its player, a burst or a panel button should be.
// ctest-label: slow
#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "base/CCFileRead.h"
#include "platform/ResourceCheck.h"
#include "shell/GameAnimations.h"
#include "shell/GameRegistry.h"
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
const int s_panelFrames = 30;     // the panel drawn a while

// What a log line says when something a game draws could not be had: an image, a burst's texture, a
// sprite frame or animation (a still figure stands in), a bitmap font, a file read.
const char* const s_drawFailures[] = {"cannot load image", "no texture for", "is not in the cache",
                                      "CCLabelBMFont", "Get data from file"};

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Sounds are not drawn: a game plays on without one, which the audio's own tests show.
bool isSound(const std::string& name) {
    const size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    return extension == "mp3" || extension == "wav" || extension == "ogg";
}

/** The resource files read while it lives, in the order of their first read, by their names in folder. */
class FileReads {
public:
    explicit FileReads(const std::string& folder) {
        std::lock_guard<std::mutex> lock(mutex());
        prefix() = folder + "/";
        names().clear();
        ccSetFileReadListener(&note);
    }
    ~FileReads() { ccSetFileReadListener(NULL); }
    FileReads(const FileReads&) = delete;
    FileReads& operator=(const FileReads&) = delete;

    std::vector<std::string> read() const {
        std::lock_guard<std::mutex> lock(mutex());
        return names();
    }

private:
    // NOTE: reads come from worker threads too (the panel's images are decoded while the game plays).
    static void note(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex());
        if (path.compare(0, prefix().size(), prefix()) == 0 &&
            !contains(names(), path.substr(prefix().size())))
            names().push_back(path.substr(prefix().size()));
    }
    static std::mutex& mutex() {
        static std::mutex s_mutex;
        return s_mutex;
    }
    static std::string& prefix() {
        static std::string s_prefix;
        return s_prefix;
    }
    static std::vector<std::string>& names() {
        static std::vector<std::string> s_names;
        return s_names;
    }
};

class LeaveOneFileOutTest : public GameFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        for (const auto& entry : std::filesystem::directory_iterator(ONETAP_RESOURCE_DIR))
            m_folder.linkShippedFile(entry.path().filename().string());
        m_resources = std::make_unique<ScopedEnv>("ONETAP_RESOURCE_DIR", m_folder.dir().c_str());
        forgetReadFiles();
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        m_resources.reset();
        forgetReadFiles();
    }

    /** Empties the caches that keep what was read by file name, so a file taken away is looked for again. */
    static void forgetReadFiles() {
        CCTextureCache::purgeSharedTextureCache();
        CCLabelBMFont::purgeCachedData();
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }

    /**
     * Reads every shared animation sheet again from the folder as it is now: a run reads a sheet once,
     * whichever game opens first, and the frames would outlive a file taken away.
     */
    static void readAnimationSheetsAgain() {
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCAnimationCache::purgeSharedAnimationCache();
        loadGameAnimations();
    }

    /**
     * The files of the shared animation sheets the game names. They are all read again (each sheet's
     * frame list, its image and its animation file, sheet after sheet), and a sheet's files are those
     * from its frame list to the next.
     */
    std::vector<std::string> animationSheetFiles(const GameRecord& record) {
        if (record.animationSheets.empty())
            return {};
        std::vector<std::string> frameLists;
        for (const GameRecord& any : registeredGames())
            frameLists.insert(frameLists.end(), any.animationSheets.begin(), any.animationSheets.end());
        const FileReads reads(m_folder.dir());
        readAnimationSheetsAgain();
        std::vector<std::string> sheetFiles;
        bool inSheet = false;
        for (const std::string& file : reads.read()) {
            if (contains(frameLists, file))
                inSheet = contains(record.animationSheets, file);
            if (inSheet)
                sheetFiles.push_back(file);
        }
        EXPECT_FALSE(sheetFiles.empty()) << "no file of " << record.animationSheets[0] << " read";
        return sheetFiles;
    }

    /** Every file the game reads from its opening to its panel, sounds left out. */
    std::vector<std::string> filesReadPlaying(const GameRecord& record) {
        std::vector<std::string> files = animationSheetFiles(record);
        const FileReads reads(m_folder.dir());
        EXPECT_TRUE(startGame(record.gameId, 1));
        monkeyPlayUntilPanel(record, s_playFrames);
        stepFrames(s_panelFrames);
        for (const std::string& file : reads.read()) {
            if (!isSound(file) && !contains(files, file))
                files.push_back(file);
        }
        return files;
    }

    void expectRefusedNaming(const GameRecord& record, const std::string& file) {
        LogCapture log;
        EXPECT_EQ(NULL, makeGameScene(record, 1));
        const std::string line =
            "game " + std::to_string(record.gameId) + " (" + record.name + ") cannot open: " + file;
        EXPECT_TRUE(log.contains(line)) << "no line \"" << line << "\"";
    }

    void expectPlayedDrawingEverything(const GameRecord& record) {
        LogCapture log;
        readAnimationSheetsAgain();
        ASSERT_TRUE(startGame(record.gameId, 1)) << "not listed, yet the game does not open without it";
        monkeyPlayUntilPanel(record, s_playFrames);
        stepFrames(s_panelFrames);
        for (const std::string& line : log.lines()) {
            for (const char* failure : s_drawFailures)
                EXPECT_EQ(std::string::npos, line.find(failure)) << line;
        }
    }

    TempResourceDir m_folder;

private:
    std::unique_ptr<ScopedEnv> m_resources;
};

TEST_P(LeaveOneFileOutTest, EveryFileItReadsIsRequiredOrDoneWithout) {
    const GameRecord* found = findGame(GetParam());
    ASSERT_TRUE(found);
    const GameRecord record = *found;
    std::vector<std::string> files = filesReadPlaying(record);
    for (const std::string& listed : record.requiredFiles) {
        if (!contains(files, listed))
            files.push_back(listed);
    }
    for (const std::string& file : files) {
        SCOPED_TRACE(record.name + (": without " + file));
        std::filesystem::remove(m_folder.path(file));
        forgetReadFiles();
        if (contains(record.requiredFiles, file)) {
            expectRefusedNaming(record, file);
        } else if (contains(GameStart::requiredResources(), file)) {
            LogCapture log; // the launch stops before any game opens
            EXPECT_FALSE(launchResourcesPresent());
            EXPECT_TRUE(log.contains(file));
        } else {
            expectPlayedDrawingEverything(record);
        }
        m_folder.linkShippedFile(file);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, LeaveOneFileOutTest,
                         ::testing::ValuesIn(onetap_test::registeredGameIds()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "id" + std::to_string(info.param);
                         });

} // namespace
