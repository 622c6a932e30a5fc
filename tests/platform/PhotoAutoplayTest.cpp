// A camera's photo picked in the face-age game, headless through onetap-autoplay as a player would: the
// photo alone in the pictures folder, picked from the picker's list, with face analysis off.
// ctest-label: slow
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/PhotoImage.h"
#include "tests/platform/PhotoTestSupport.h"
#include "tests/support/ChildRun.h"
#include "tests/support/PhotoFiles.h"
#include "tests/support/ShellTestSupport.h"

namespace {

// Finds the built onetap-autoplay program, which each run below starts as a child process.
std::string autoplayPath() {
    return onetap_test::builtProgram("onetap-autoplay");
}

class PhotoAutoplayTest : public ::testing::Test {
protected:
    // Frame 5 opens the picker, frame 10 picks the one photo listed.
    rapidjson::Document pickInFaceAgeGame(const std::string& pictures, const std::string& dataDir) {
        // Runs game 25 for 20 frames with the given pictures and data folders and an empty face
        // endpoint. The JSON summary is read from the child's last output line.
        const onetap_test::ChildRunResult run =
            onetap_test::runChild(autoplayPath(),
                                  {"--game", "25", "--frames", "20", "--tap", "5:170,810", "--tap",
                                   "10:320,167", "--data-dir", dataDir, "--json"},
                                  {{"ONETAP_PICTURES_DIR", pictures}, {"ONETAP_FACE_ENDPOINT", ""}});
        rapidjson::Document summary;
        // These are EXPECTs rather than ASSERTs because gtest's fatal assertions only work in
        // functions that return void. A failed run still returns a document, which then fails the
        // IsObject check.
        EXPECT_EQ(0, run.exitCode) << run.lastLine;
        summary.Parse(run.lastLine.c_str());
        EXPECT_TRUE(summary.IsObject()) << run.lastLine;
        return summary;
    }

    bool boxShown(const rapidjson::Document& summary, const std::string& title) {
        // A summary that did not parse, or that lists no boxes, counts as no box shown, so the
        // checks fail instead of reading a missing member.
        if (!summary.IsObject() || !summary.HasMember("boxes"))
            return false;
        for (const rapidjson::Value& box : summary["boxes"].GetArray())
            if (box["title"].GetString() == title)
                return true;
        return false;
    }

    // Declared before the ScopedEnv members so the folder already exists when its path goes into
    // XDG_CONFIG_HOME; members are built in declaration order.
    onetap_test::TempResourceDir m_files;
    onetap_test::ScopedEnv m_configHome{"XDG_CONFIG_HOME", m_files.dir().c_str()};
    onetap_test::ScopedEnv m_noConfigServer{"ONETAP_CONFIG_URL", NULL};
};

TEST_F(PhotoAutoplayTest, ACameraSizedPhotoIsTakenAtTheWorkingSizeAndTheAnalysisSaysItIsNotSetUp) {
    // Each row writes one photo larger than the working side. The portrait field says whether it
    // is taller than wide once upright, which holds only for the 6000 x 4000 camera JPEG that
    // carries EXIF orientation 6.
    const struct {
        const char* file;
        std::function<bool(const std::string&)> write;
        bool portrait;
    } rows[] = {
        {"camera.jpg",
         [](const std::string& path) { return onetap_test::writeQuadrantJpeg(path, 6000, 4000, 6); }, true},
        {"phone.jpg",
         [](const std::string& path) { return onetap_test::writeQuadrantJpeg(path, 8160, 6120); }, false},
        {"screen.png",
         [](const std::string& path) { return onetap_test::writeQuadrantPng(path, 7000, 5000); }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        // Each row gets fresh folders, so the picker lists only this row's photo and any saved
        // test.png comes from this run.
        onetap_test::TempResourceDir pictures, data;
        ASSERT_TRUE(row.write(pictures.path(row.file)));
        const rapidjson::Document summary = pickInFaceAgeGame(pictures.dir(), data.dir());
        // With the endpoint empty, the analysis ends in the Fail box. The library alert would
        // instead mean the photo was never taken.
        EXPECT_TRUE(boxShown(summary, "Fail")) << "the analysis ends: not set up";
        EXPECT_FALSE(boxShown(summary, "failed to access photo library"));
        int width = 0, height = 0;
        // The photo the game saved is read back and its long side must fall within the slack below
        // the working side; the 8160 x 6120 phone JPEG arrives at 4080.
        ASSERT_TRUE(encodedImageSize(onetap_test::fileBytes(data.path("Documents/test.png")), width, height));
        EXPECT_LE(std::max(width, height), kPhotoWorkingSide);
        EXPECT_GE(std::max(width, height), kPhotoWorkingSide - kPhotoScaledSlack);
        EXPECT_EQ(row.portrait, height > width);
    }
}

TEST_F(PhotoAutoplayTest, ATextFileNamedPngGivesThePhotoLibraryAlert) {
    onetap_test::TempResourceDir pictures, data;
    // Only the name ends in .png; the bytes are text, so decoding fails before anything is saved
    // and no analysis starts.
    pictures.writeFile("notes.png", "not a picture, only notes\n");
    const rapidjson::Document summary = pickInFaceAgeGame(pictures.dir(), data.dir());
    EXPECT_TRUE(boxShown(summary, "failed to access photo library"));
    EXPECT_FALSE(boxShown(summary, "Fail"));
    EXPECT_FALSE(std::filesystem::exists(data.path("Documents/test.png")));
}

} // namespace
