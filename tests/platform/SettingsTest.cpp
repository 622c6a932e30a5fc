// Settings: harmless defaults, the file's values, environment overrides, a bad file; the log sink
// that masks every secret.
#include "shell/Config.h"
#include "tests/platform/PlatformTestSupport.h"
#include "platform/LogSink.h"
#include "shell/Settings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "cocos2d.h"

namespace {

using onetap_test::ScopedEnv;
using onetap_test::TempResourceDir;

// Reloading before and after each test keeps cached settings from passing between tests.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { reloadSettings(); }
    void TearDown() override { reloadSettings(); }

    // Writes the settings file under the temp config home and forgets the file read so far.
    void writeSettings(const std::string& json,
                       std::filesystem::perms perms = std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::owner_write) {
        // The folder is created before the file is written, and the permissions are set on the
        // written path, since one test checks mode bits.
        std::filesystem::create_directories(m_configHome.path("onetap"));
        std::filesystem::permissions(m_configHome.writeFile("onetap/settings.json", json), perms);
        // Reloading makes the next currentSettings() read the new file.
        reloadSettings();
    }

    onetap_test::CleanSettingsEnvironment m_environment;
    // This reference is bound after m_environment in declaration order, so it points at a folder
    // that already exists.
    const TempResourceDir& m_configHome = m_environment.configHome();
};

const char* const s_fullFile = R"({
    "config_url": "http://config.example.test:8080/",
    "store_id": "1234567890",
    "banner_ad_unit": "banner-unit",
    "interstitial_ad_unit": "interstitial-unit",
    "second_ad_app_id": "second-app",
    "second_ad_signature": "second-signature-value",
    "share_key": "0123456789abcdef01234567",
    "messaging_app_id": "wx0123456789abcdef",
    "face_endpoint": "http://127.0.0.1:9/",
    "face_api_key": "face-key-0123456789abcdef0123456",
    "face_api_secret": "face_secret_ABCDEFGHIJKLMNOPQRSTU"
})";

TEST_F(SettingsTest, WithoutAFileEveryValueIsEmptyAndEveryServiceOff) {
    // The path is derived from XDG_CONFIG_HOME, which the environment points at the temp folder.
    EXPECT_EQ(m_configHome.dir() + "/onetap/settings.json", settingsFilePath());
    const Settings settings = currentSettings();
    EXPECT_EQ("", settings.configServerUrl);
    EXPECT_EQ("", settings.storeId);
    EXPECT_EQ("", settings.shareKey);
    EXPECT_EQ("", settings.faceApiSecret);
    EXPECT_FALSE(settings.faceAnalysisEnabled());
    EXPECT_FALSE(settings.sharingEnabled());
    // An empty secrets list means the log sink has nothing to mask.
    EXPECT_TRUE(settings.secrets().empty());
    EXPECT_EQ("", configServerBaseUrl()) << "no configuration request without a server";
}

TEST_F(SettingsTest, TheFileGivesEveryValueAndTheEnvironmentOverridesIt) {
    writeSettings(s_fullFile);
    Settings settings = currentSettings();
    EXPECT_EQ("http://config.example.test:8080/", settings.configServerUrl);
    EXPECT_EQ("1234567890", settings.storeId);
    EXPECT_EQ("banner-unit", settings.bannerAdUnitId);
    EXPECT_EQ("interstitial-unit", settings.interstitialAdUnitId);
    EXPECT_EQ("second-app", settings.secondAdAppId);
    EXPECT_EQ("wx0123456789abcdef", settings.messagingAppId);
    EXPECT_TRUE(settings.faceAnalysisEnabled());
    EXPECT_TRUE(settings.sharingEnabled());
    // The secrets come in a fixed order: ad signature, share key, face key, then face secret.
    EXPECT_EQ(
        (std::vector<std::string>{"second-signature-value", "0123456789abcdef01234567",
                                  "face-key-0123456789abcdef0123456", "face_secret_ABCDEFGHIJKLMNOPQRSTU"}),
        settings.secrets());
    EXPECT_EQ("http://config.example.test:8080", configServerBaseUrl()) << "the start-up reads the settings";

    ScopedEnv url("ONETAP_CONFIG_URL", "http://127.0.0.1:1234");
    ScopedEnv store("ONETAP_STORE_ID", "42");
    // An empty variable counts as unset, so the file's secret stays.
    ScopedEnv emptySecret("ONETAP_FACE_API_SECRET", "");
    settings = currentSettings();
    EXPECT_EQ("http://127.0.0.1:1234", settings.configServerUrl);
    EXPECT_EQ("42", settings.storeId);
    EXPECT_EQ("face_secret_ABCDEFGHIJKLMNOPQRSTU", settings.faceApiSecret)
        << "an empty variable overrides nothing";
    EXPECT_EQ("http://127.0.0.1:1234", configServerBaseUrl());
}

// Group and others read bits make the file readable by other users, so every secret in it is
// dropped. Non-secret values are still read, and an environment variable can still supply a
// secret.
TEST_F(SettingsTest, AFileOthersCanReadGivesNoSecrets) {
    writeSettings(s_fullFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    const Settings settings = currentSettings();
    EXPECT_TRUE(settings.secrets().empty());
    EXPECT_EQ("", settings.shareKey);
    EXPECT_EQ("1234567890", settings.storeId) << "the other values still count";
    ScopedEnv secret("ONETAP_FACE_API_SECRET", "from-the-environment");
    EXPECT_EQ("from-the-environment", currentSettings().faceApiSecret);
}

TEST_F(SettingsTest, AnUnsetSecretTurnsItsServiceOff) {
    // Endpoint and key alone do not enable face analysis; all three values are needed.
    writeSettings(R"({"face_endpoint":"http://127.0.0.1:9","face_api_key":"face-key-0123"})");
    EXPECT_FALSE(currentSettings().faceAnalysisEnabled());
    ScopedEnv secret("ONETAP_FACE_API_SECRET", "s3cr3t-value");
    EXPECT_TRUE(currentSettings().faceAnalysisEnabled());
}

// Empty, non-positive, non-numeric, and trailing-garbage texts give the default 30 without a log
// line. Finite values outside 1 to 300 are clamped and logged: 0.001 becomes 1 and 1e16 becomes
// 300. Infinities clamp to the matching end, and NaN forms fall back to 30 but are logged.
TEST(SettingsFaceTimeout, APositiveNumberClampedToOneToThreeHundredSecondsOrTheDefault) {
    const struct {
        const char* text;
        double seconds;
        bool logged; // a line naming the setting: the value given is not the one used
    } cases[] = {
        {"", 30, false},      {"-2", 30, false},   {"0", 30, false},    {"ten", 30, false},
        {"2.5x", 30, false},  {"2.5", 2.5, false}, {"300", 300, false}, {"1", 1, false},
        {"0.001", 1, true},   {"301", 300, true},  {"1e16", 300, true}, {"1e300", 300, true},
        {"inf", 300, true},   {"-inf", 1, true},   {"nan", 30, true},   {"-nan", 30, true},
        {"NAN(1)", 30, true},
    };
    for (const auto& c : cases) {
        Settings settings;
        settings.faceTimeoutSeconds = c.text;
        onetap_test::LogCapture log;
        // EXPECT_DOUBLE_EQ tolerates rounding in the parsed value, for example 2.5.
        EXPECT_DOUBLE_EQ(c.seconds, settings.faceTimeout()) << c.text;
        EXPECT_EQ(c.logged, log.contains("face time-out (face_timeout_seconds)")) << c.text;
    }
}

TEST_F(SettingsTest, OnlyARegularFileWithinTheBoundIsReadWithOneLineNamingIt) {
    namespace fs = std::filesystem;
    const std::string path = m_configHome.path("onetap/settings.json");
    // remove_all clears whatever the last case left, whether a link, FIFO, or folder, before the
    // next one is made.
    const auto replaceFile = [&](const std::function<void()>& make) {
        fs::create_directories(m_configHome.path("onetap"));
        fs::remove_all(path);
        make();
        reloadSettings();
    };
    const std::string padded = R"({"store_id": "77", "pad": ")";
    const auto ofSize = [&](size_t bytes) {
        // The file is padded to exactly the given size. The prefix is 27 characters and the
        // closing quote and brace are 2, so ofSize(100) adds 71 spaces.
        return padded + std::string(bytes - padded.size() - 2, ' ') + "\"}";
    };
    const struct {
        const char* what;
        std::function<void()> make;
        const char* logged; // NULL: read
    } cases[] = {
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }, "not a regular file"},
        {"a FIFO", [&] { ASSERT_EQ(0, mkfifo(path.c_str(), 0600)); }, "not a regular file"},
        {"a folder", [&] { fs::create_directory(path); }, "not a regular file"},
        {"one byte over",
         [&] { m_configHome.writeFile("onetap/settings.json", ofSize(kSettingsFileMaxBytes + 1)); },
         "over the size limit"},
        {"at the bound",
         [&] { m_configHome.writeFile("onetap/settings.json", ofSize(kSettingsFileMaxBytes)); }, NULL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        replaceFile(c.make);
        onetap_test::LogCapture log;
        const Settings settings = currentSettings();
        if (!c.logged) {
            EXPECT_EQ("77", settings.storeId);
            continue;
        }
        EXPECT_EQ("", settings.storeId);
        // A refused file gives exactly one log line, naming both the path and the reason.
        ASSERT_EQ(1u, log.lines().size());
        EXPECT_NE(std::string::npos, log.lines()[0].find(path)) << log.lines()[0];
        EXPECT_NE(std::string::npos, log.lines()[0].find(c.logged)) << log.lines()[0];
    }
}

TEST_F(SettingsTest, ASecretShorterThanEightCharactersIsRefusedWithOneLineWithoutIt) {
    const struct {
        const char* secret;
        bool fromFile;
        bool taken;
    } cases[] = {
        {"s", true, false},       {"s", false, false},       {"1234567", true, false},
        {"12345678", true, true}, {"abcdefgh", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secret);
        writeSettings(
            std::string(R"({"face_endpoint":"http://127.0.0.1:9","face_api_key":"face-key-0123",)") +
            R"("face_api_secret":")" + (c.fromFile ? c.secret : "") + R"("})");
        // The empty variable in file cases overrides nothing, since empty counts as unset.
        ScopedEnv secret("ONETAP_FACE_API_SECRET", c.fromFile ? "" : c.secret);
        onetap_test::LogCapture log;
        for (int call = 0; call < 2; ++call) {
            const Settings settings = currentSettings();
            EXPECT_EQ(c.taken ? c.secret : "", settings.faceApiSecret);
            EXPECT_EQ(c.taken, settings.faceAnalysisEnabled()) << "the service stays off";
        }
        EXPECT_EQ(c.taken ? 0u : 1u, log.lines().size()) << "one line, however often the settings are read";
        for (const std::string& line : log.lines()) {
            EXPECT_NE(std::string::npos, line.find("\"face_api_secret\" is shorter than 8")) << line;
            // The one-character "s" is skipped in this check, because words in the message itself
            // contain that letter.
            if (std::string(c.secret).size() > 1) {
                EXPECT_EQ(std::string::npos, line.find(c.secret)) << line;
            }
        }
    }
}

TEST_F(SettingsTest, ABadFileGivesDefaultsAndALogLineWithoutItsText) {
    // The secret comes before 20000 nested objects, to show that a nesting failure still keeps the
    // earlier member out of the log.
    std::string deepObjects = R"({"share_key": "leaky-secret-1", "a":)";
    for (int i = 0; i < 20000; ++i)
        deepObjects += R"({"a":)";
    const struct {
        std::string json;
        const char* logged;
    } cases[] = {
        {R"({"share_key": "leaky-secret-1", )", "not valid JSON"},
        {R"(["leaky-secret-1"])", "not a JSON object"},
        {"", "not valid JSON"},
        {std::string(100000, '['), "nested deeper than 64 levels"},
        {deepObjects, "nested deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        writeSettings(c.json);
        // Stderr is captured around only the read, so the line counted is the one this read logs.
        testing::internal::CaptureStderr();
        const Settings settings = currentSettings();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ("", settings.shareKey) << c.json.substr(0, 40);
        EXPECT_NE(std::string::npos, log.find(c.logged)) << log;
        // Counting newlines checks for exactly one line per bad file.
        EXPECT_EQ(1, std::count(log.begin(), log.end(), '\n')) << "one line: " << log;
        EXPECT_EQ(std::string::npos, log.find("leaky-secret-1")) << log;
    }

    // A member of the wrong type is dropped on its own, while valid members in the same file are
    // kept.
    writeSettings(R"({"share_key": 12, "store_id": "77"})");
    testing::internal::CaptureStderr();
    const Settings settings = currentSettings();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ("", settings.shareKey);
    EXPECT_EQ("77", settings.storeId) << "the good members stay";
    EXPECT_NE(std::string::npos, log.find("\"share_key\" is not a string")) << log;
}

// ------------------------------------------------------------------------------------------------ log sink

TEST(LogSink, MasksEverySecretWhereverItStands) {
    // The empty secret is ignored. "zzzz" holds "zz" twice without overlap, giving two masks, and
    // "abc123def" is masked whole rather than leaving "def" after the shorter "abc123".
    const std::vector<std::string> secrets = {"abc123", "abc123def", "", "zz"};
    const struct {
        const char* line;
        std::string expected;
    } cases[] = {
        {"nothing secret here", "nothing secret here"},
        {"key=abc123", std::string("key=") + g_logSecretMask},
        {"abc123def and abc123", std::string(g_logSecretMask) + " and " + g_logSecretMask},
        {"zzzz", std::string(g_logSecretMask) + g_logSecretMask},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, redactSecrets(c.line, secrets)) << c.line;
}

TEST(LogSink, ALogLineHoldingASecretPrintsItMasked) {
    // This is a plain test with no fixture, so it installs the sink itself and must uninstall it.
    installLogSink({"face_secret_ABCDEFGHIJKLMNOPQRSTU"});
    testing::internal::CaptureStderr();
    CCLOG("face: request signed with face_secret_ABCDEFGHIJKLMNOPQRSTU for %s", "upload");
    cocos2d::CCLog("%s", "plain line");
    const std::string log = testing::internal::GetCapturedStderr();
    // Uninstalling before the checks keeps later output, including failure messages, unmasked.
    uninstallLogSink();

    EXPECT_EQ(std::string::npos, log.find("face_secret_ABCDEFGHIJKLMNOPQRSTU")) << log;
    EXPECT_NE(std::string::npos, log.find(std::string("signed with ") + g_logSecretMask + " for upload"))
        << log;
    EXPECT_NE(std::string::npos, log.find("plain line")) << log;
}

} // namespace
