// The audio engine on the dummy SDL audio driver (a real device that plays into nothing), and
// with no device at all: ids always come back, bad files and missing devices stay silent, and no device
// is opened before the first sound plays.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "SimpleAudioEngine.h"
#include "audio/AudioRequests.h"
#include "tests/support/ShellTestSupport.h"
#include "base/CCFileUtils.h"
#include "base/CCLog.h"

using CocosDenshion::SimpleAudioEngine;

namespace {

std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}

void captureLog(const char* line) {
    logLines().push_back(line);
}

int linesMentioning(const std::string& text) {
    int count = 0;
    for (const std::string& line : logLines()) {
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

class SimpleAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        logLines().clear();
        cocos2d::ccSetLogSink(captureLog);
        cocos2d::CCFileUtils::purgeFileUtils();
    }

    void TearDown() override {
        SimpleAudioEngine::end();
        cocos2d::ccSetLogSink(NULL);
        cocos2d::CCFileUtils::purgeFileUtils();
    }

    onetap_test::TempResourceDir m_dir;
};

TEST_F(SimpleAudioEngineTest, EffectsOverlapOnTheirOwnChannelsAndStopById) {
    onetap_test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    audio->preloadEffect("point.mp3");

    unsigned int first = audio->playEffect("point.mp3", true);
    unsigned int second = audio->playEffect("point.mp3", true);
    EXPECT_NE(0u, first);
    EXPECT_NE(first, second);
    EXPECT_EQ(2, Mix_Playing(-1)) << "the same effect overlaps itself";

    // Not preloaded: loaded on first play.
    unsigned int third = audio->playEffect("tap_1.mp3", true);
    EXPECT_EQ(3, Mix_Playing(-1));

    audio->stopEffect(first);
    EXPECT_EQ(2, Mix_Playing(-1));
    audio->stopEffect(first); // already stopped: nothing else stops
    EXPECT_EQ(2, Mix_Playing(-1));

    audio->pauseEffect(second);
    EXPECT_EQ(1, Mix_Paused(-1));
    audio->resumeEffect(second);
    EXPECT_EQ(0, Mix_Paused(-1));

    audio->unloadEffect("tap_1.mp3");
    EXPECT_EQ(1, Mix_Playing(-1)) << "unloading stops the effect wherever it plays";
    audio->stopEffect(third);

    audio->stopAllEffects();
    EXPECT_EQ(0, Mix_Playing(-1));
}

TEST_F(SimpleAudioEngineTest, UnplayableFilesReturnMuteIdsAndLogOnce) {
    onetap_test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::string garbage = m_dir.writeFile("garbage.mp3", std::string(64, 'x'));
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();

    for (const std::string& file : {std::string("nosuch.mp3"), garbage}) {
        SCOPED_TRACE(file);
        logLines().clear();
        unsigned int id = audio->playEffect(file.c_str());
        unsigned int again = audio->playEffect(file.c_str());
        EXPECT_NE(0u, id);
        EXPECT_NE(id, again);
        EXPECT_EQ(0, Mix_Playing(-1));
        EXPECT_EQ(1, linesMentioning("cannot load effect"));
        audio->stopEffect(id);
        audio->pauseEffect(again);
        audio->resumeEffect(again);
    }
}

TEST_F(SimpleAudioEngineTest, BackgroundMusicPlaysPausesAndStops) {
    onetap_test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    EXPECT_FALSE(audio->willPlayBackgroundMusic());
    audio->preloadBackgroundMusic("die1.mp3");
    EXPECT_TRUE(audio->willPlayBackgroundMusic());

    audio->playBackgroundMusic("die1.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio->willPlayBackgroundMusic());

    audio->playBackgroundMusic("nosuch.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioEngineTest, VolumesAreClampedToZeroToOne) {
    onetap_test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    EXPECT_FLOAT_EQ(1.0f, audio->getEffectsVolume());
    EXPECT_FLOAT_EQ(1.0f, audio->getBackgroundMusicVolume());

    const struct {
        float set;
        float expected;
    } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        audio->setEffectsVolume(c.set);
        audio->setBackgroundMusicVolume(c.set);
        EXPECT_FLOAT_EQ(c.expected, audio->getEffectsVolume()) << c.set;
        EXPECT_FLOAT_EQ(c.expected, audio->getBackgroundMusicVolume()) << c.set;
    }
}

TEST_F(SimpleAudioEngineTest, WithoutADeviceEveryCallIsASilentNoOp) {
    onetap_test::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    audio->preloadEffect("point.mp3");
    EXPECT_EQ(0, linesMentioning("sound is off")) << "no device is opened before a sound plays";
    EXPECT_EQ(0u, SDL_WasInit(SDL_INIT_AUDIO));

    unsigned int id = audio->playEffect("point.mp3");
    EXPECT_EQ(1, linesMentioning("sound is off"));
    EXPECT_NE(0u, id);
    EXPECT_NE(id, audio->playEffect("point.mp3", true));
    audio->pauseEffect(id);
    audio->resumeEffect(id);
    audio->stopEffect(id);
    audio->pauseAllEffects();
    audio->resumeAllEffects();
    audio->stopAllEffects();
    audio->unloadEffect("point.mp3");
    audio->setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(0.25f, audio->getEffectsVolume());

    audio->playBackgroundMusic("die1.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->rewindBackgroundMusic();
    audio->stopBackgroundMusic(true);
    EXPECT_EQ(1, linesMentioning("sound is off")) << "one line, not one per call";
}

TEST_F(SimpleAudioEngineTest, TheRequestListenerHearsEverySoundAskedForEvenWithoutADevice) {
    onetap_test::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    std::vector<std::string> heard;
    CocosDenshion::setAudioRequestListener([&heard](CocosDenshion::AudioRequestKind kind, const char* file) {
        static const char* const kinds[] = {"effect:", "music:", "preload:"};
        heard.push_back(kinds[static_cast<int>(kind)] + std::string(file));
    });
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    audio->preloadEffect("point.mp3");
    audio->preloadBackgroundMusic("die1.mp3");
    audio->playEffect("point.mp3");
    audio->playEffect("missing.mp3");
    audio->playBackgroundMusic("die1.mp3", true);
    audio->stopAllEffects();
    CocosDenshion::setAudioRequestListener(nullptr);
    audio->playEffect("point.mp3");
    const std::vector<std::string> expected = {"preload:point.mp3", "preload:die1.mp3", "effect:point.mp3",
                                               "effect:missing.mp3", "music:die1.mp3"};
    EXPECT_EQ(expected, heard);
}

} // namespace
