// The audio engine on the dummy SDL audio driver (a real device that plays into nothing), on the disk
// driver writing into a FIFO (a device that opens only when someone listens), and with no device at
// all: ids always come back, bad files and missing devices stay silent, and no call waits for the
// device to open.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "SimpleAudioEngine.h"
#include "audio/AudioDevice.h"
#include "audio/AudioMixer.h"
#include "audio/AudioRequests.h"
#include "base/CCFileUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShellTestSupport.h"

using CocosDenshion::SimpleAudioEngine;

namespace {

// Counts lines, not occurrences: a line naming the text twice still adds 1, so two lines each
// mentioning it give 2.
int linesMentioning(const onetap_test::LogCapture& log, const std::string& text) {
    int count = 0;
    for (const std::string& line : log.lines()) {
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

/** The shared engine with its device open (the dummy driver), or NULL when it did not open. */
SimpleAudioEngine* openedEngine() {
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    // Blocks on the device's first open attempt; a NULL result lets a test ASSERT before it trusts
    // Mix_Playing counts.
    return CocosDenshion::waitForAudioDevice() ? audio : NULL;
}

/**
 * Stands for whoever listens to the disk driver's output FIFO: opens it when released (or after ten
 * seconds, so that an engine that waits for its device fails the test instead of hanging it) and reads
 * it until stopped.
 */
class FifoListener {
public:
    // m_thread is declared last, so it is built after the path, mutex, flags and condition
    // variable that run() uses right away.
    explicit FifoListener(const std::string& path) : m_path(path), m_thread([this] { run(); }) {}
    ~FifoListener() { stop(); }

    void release() {
        // The flag is set under the mutex so the waiting predicate cannot test it between its
        // check and its sleep and miss the wakeup.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_wake.notify_all();
    }

    void stop() {
        // m_stopped is set before waking the thread, so a thread still waiting for release skips
        // straight past the read loop once it opens.
        m_stopped = true;
        release();
        // The joinable check makes a second stop, such as the destructor's after an explicit stop,
        // a no-op.
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void run() {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Returns either on release or after ten seconds; in both cases the thread goes on to
            // open the FIFO.
            m_wake.wait_for(lock, std::chrono::seconds(10), [this] { return m_released; });
        }
        // NOTE: read and write, so the open never waits and the writer's open is let through.
        const int fd = open(m_path.c_str(), O_RDWR | O_NONBLOCK);
        char buffer[4096];
        // A failed open leaves fd negative, so the loop never runs and nothing is closed.
        while (fd >= 0 && !m_stopped) {
            pollfd ready = {fd, POLLIN, 0};
            // The 20 ms poll timeout bounds how long stop waits for the loop to notice m_stopped;
            // reading drains the pipe so the writer is not held up by a full FIFO, and a read
            // error ends the loop.
            if (poll(&ready, 1, 20) > 0 && read(fd, buffer, sizeof(buffer)) < 0)
                break;
        }
        if (fd >= 0)
            close(fd);
    }

    std::string m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Guarded by m_mutex and read only inside the wait predicate.
    bool m_released = false;
    // Atomic because the read loop checks it without taking the mutex while stop sets it from the
    // test thread.
    std::atomic<bool> m_stopped{false};
    std::thread m_thread; // last: it starts once the rest is ready
};

class SimpleAudioEngineTest : public ::testing::Test {
protected:
    // Each test starts from a freshly built file-utils singleton.
    void SetUp() override { cocos2d::CCFileUtils::purgeFileUtils(); }

    void TearDown() override {
        // Shutting the engine down lets the next test's sharedEngine open a new device under that
        // test's SDL_AUDIODRIVER setting.
        SimpleAudioEngine::end();
        cocos2d::CCFileUtils::purgeFileUtils();
    }

    onetap_test::TempResourceDir m_dir;
};

TEST_F(SimpleAudioEngineTest, TheDeviceOpensInTheBackgroundAndNoCallWaitsForIt) {
    const std::string output = m_dir.path("device.raw");
    // With the disk driver writing here, opening the device for writing cannot finish until some
    // reader opens the FIFO.
    ASSERT_EQ(0, mkfifo(output.c_str(), 0600));
    const std::string effect = m_dir.linkShippedFile("point.mp3");
    const std::string music = m_dir.linkShippedFile("die1.mp3");
    onetap_test::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    onetap_test::ScopedEnv file("SDL_DISKAUDIOFILE", output.c_str());
    FifoListener listener(output);

    // The device cannot open until someone listens to the FIFO.
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    audio->preloadEffect(effect.c_str());
    EXPECT_NE(0u, audio->playEffect(effect.c_str(), true));
    audio->playBackgroundMusic(music.c_str(), true);
    // Every call above has returned while no reader exists, so if the device were already open a
    // call would have had to wait for it.
    EXPECT_FALSE(CocosDenshion::isAudioDeviceOpen()) << "a call waited for the device to open";

    listener.release();
    EXPECT_TRUE(CocosDenshion::waitForAudioDevice());
    EXPECT_EQ(0, Mix_Playing(-1)) << "the effect asked before the device opened is dropped";
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "music asked meanwhile starts once it is open";
    // With the file gone, the play below can only succeed from the data decoded when the device
    // opened.
    std::remove(effect.c_str());
    audio->playEffect(effect.c_str(), true);
    EXPECT_EQ(1, Mix_Playing(-1)) << "the effect preloaded meanwhile was decoded when the device opened";

    // end comes before stop because closing the device needs the listener still reading.
    SimpleAudioEngine::end(); // closing the device needs the listener still reading
    listener.stop();
}

TEST_F(SimpleAudioEngineTest, SoundFilesNotRegularOrOverTheBoundAreRefusedWithALineNamingThem) {
    onetap_test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    // One byte over kEffectFileMaxBytes, the smallest size that must be refused.
    m_dir.writeFile("over.mp3", std::string(CocosDenshion::AudioMixer::kEffectFileMaxBytes + 1, 'x'));
    // A path that exists but leads to an endless character device rather than a regular file.
    ASSERT_EQ(0, symlink("/dev/zero", m_dir.path("zero.mp3").c_str()));
    ASSERT_EQ(0, mkfifo(m_dir.path("fifo.mp3").c_str(), 0600));
    SimpleAudioEngine* audio = openedEngine();
    ASSERT_TRUE(audio != NULL);

    const struct {
        const char* name;
        bool music;
        const char* why;
    } cases[] = {
        {"over.mp3", false, "over the size limit"}, {"zero.mp3", false, "not a regular file"},
        {"fifo.mp3", false, "not a regular file"}, // NOTE: would block forever if opened for reading
        {"zero.mp3", true, "not a regular file"},   {"fifo.mp3", true, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.music ? " as music" : " as an effect"));
        // A fresh capture per case, so the single-line check below counts only this case's output.
        onetap_test::LogCapture log;
        const std::string path = m_dir.path(c.name);
        if (c.music) {
            audio->playBackgroundMusic(path.c_str());
            EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        } else {
            // Even a refused effect hands back a nonzero id, and nothing starts playing.
            EXPECT_NE(0u, audio->playEffect(path.c_str()));
            EXPECT_EQ(0, Mix_Playing(-1));
        }
        ASSERT_EQ(1u, log.lines().size());
        EXPECT_NE(std::string::npos, log.lines()[0].find(path)) << log.lines()[0];
        EXPECT_NE(std::string::npos, log.lines()[0].find(c.why)) << log.lines()[0];
    }
}

TEST_F(SimpleAudioEngineTest, EffectsOverlapOnTheirOwnChannelsAndStopById) {
    onetap_test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SimpleAudioEngine* audio = openedEngine();
    ASSERT_TRUE(audio != NULL);
    audio->preloadEffect("point.mp3");

    // Both plays loop, so their channels stay busy and the Mix_Playing counts below stay stable.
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
    // Mix_Paused(-1) counts paused channels, so one pause gives 1 and the resume brings it back to
    // 0.
    EXPECT_EQ(1, Mix_Paused(-1));
    audio->resumeEffect(second);
    EXPECT_EQ(0, Mix_Paused(-1));

    // Unloading tap_1.mp3 stops its channel as well, so only second is left playing; stopping
    // third afterwards changes nothing.
    audio->unloadEffect("tap_1.mp3");
    EXPECT_EQ(1, Mix_Playing(-1)) << "unloading stops the effect wherever it plays";
    audio->stopEffect(third);

    audio->stopAllEffects();
    EXPECT_EQ(0, Mix_Playing(-1));
}

TEST_F(SimpleAudioEngineTest, UnplayableFilesReturnMuteIdsAndLogOnce) {
    onetap_test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::string garbage = m_dir.writeFile("garbage.mp3", std::string(64, 'x'));
    SimpleAudioEngine* audio = openedEngine();
    ASSERT_TRUE(audio != NULL);

    // One file that does not exist and one that exists but holds 64 bytes that are not audio.
    for (const std::string& file : {std::string("nosuch.mp3"), garbage}) {
        SCOPED_TRACE(file);
        onetap_test::LogCapture log;
        unsigned int id = audio->playEffect(file.c_str());
        unsigned int again = audio->playEffect(file.c_str());
        EXPECT_NE(0u, id);
        EXPECT_NE(id, again);
        EXPECT_EQ(0, Mix_Playing(-1));
        // Played twice but logged once, so the failure is remembered per file.
        EXPECT_EQ(1, linesMentioning(log, "cannot load effect"));
        // The mute ids must accept stop, pause and resume without effect.
        audio->stopEffect(id);
        audio->pauseEffect(again);
        audio->resumeEffect(again);
    }
}

TEST_F(SimpleAudioEngineTest, BackgroundMusicPlaysPausesAndStops) {
    onetap_test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SimpleAudioEngine* audio = openedEngine();
    ASSERT_TRUE(audio != NULL);
    EXPECT_FALSE(audio->willPlayBackgroundMusic());
    audio->preloadBackgroundMusic("die1.mp3");
    // Preloading alone is enough for willPlayBackgroundMusic to report true, before any play.
    EXPECT_TRUE(audio->willPlayBackgroundMusic());

    audio->playBackgroundMusic("die1.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Stopping with true also releases the loaded music, so nothing is left to play.
    EXPECT_FALSE(audio->willPlayBackgroundMusic());

    audio->playBackgroundMusic("nosuch.mp3");
    // A missing file leaves the music stopped instead of failing the call.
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
    // An unknown driver name makes the device open fail.
    onetap_test::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    onetap_test::LogCapture log;
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    EXPECT_FALSE(CocosDenshion::waitForAudioDevice());
    audio->preloadEffect("point.mp3");
    unsigned int id = audio->playEffect("point.mp3");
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
    // The volume is still stored and read back without a device.
    EXPECT_FLOAT_EQ(0.25f, audio->getEffectsVolume());

    audio->playBackgroundMusic("die1.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->rewindBackgroundMusic();
    audio->stopBackgroundMusic(true);
    // All the calls above together produce a single line saying sound is off.
    EXPECT_EQ(1, linesMentioning(log, "sound is off")) << "one line, not one per call";
}

TEST_F(SimpleAudioEngineTest, TheRequestListenerHearsEverySoundAskedForEvenWithoutADevice) {
    onetap_test::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    std::vector<std::string> heard;
    CocosDenshion::setAudioRequestListener([&heard](CocosDenshion::AudioRequestKind kind, const char* file) {
        static const char* const kinds[] = {"effect:", "music:", "preload:"};
        // kinds is indexed by the kind's integer value, and the expected list below relies on that
        // mapping.
        heard.push_back(kinds[static_cast<int>(kind)] + std::string(file));
    });
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    audio->preloadEffect("point.mp3");
    audio->preloadBackgroundMusic("die1.mp3");
    audio->playEffect("point.mp3");
    audio->playEffect("missing.mp3");
    audio->playBackgroundMusic("die1.mp3", true);
    audio->stopAllEffects();
    // Once the listener is cleared, the play below is not heard; stopAllEffects above is not a
    // request and adds nothing.
    CocosDenshion::setAudioRequestListener(nullptr);
    audio->playEffect("point.mp3");
    // missing.mp3 appears as well: a request is reported whether or not its file exists or a
    // device is open.
    const std::vector<std::string> expected = {"preload:point.mp3", "preload:die1.mp3", "effect:point.mp3",
                                               "effect:missing.mp3", "music:die1.mp3"};
    EXPECT_EQ(expected, heard);
}

} // namespace
