// The worker's part of a pick: "test.png" and the analysis's JPEG as the photo's pixels, and a stop that
// calls every step off and leaves the files as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/PhotoDecode.h"
#include "platform/PickedPhotoWork.h"
#include "tests/platform/PhotoTestSupport.h"
#include "tests/support/PhotoFiles.h"
#include "tests/support/ShellTestSupport.h"

namespace {

// A single folder serves both rows, and each row overwrites test.png.
TEST(PickedPhotoWorkTest, TheSavedPhotoAndTheAnalysisJpegHoldThePhotosPixels) {
    onetap_test::TempResourceDir folder;
    PhotoImage translucent = onetap_test::solidPhoto(30, 20);
    // Alpha bytes sit at every fourth index starting at 3 and take the index mod 256. For a 30x20
    // image (2400 bytes), index 3 gets alpha 3, index 7 gets 7, and index 259 gets 3 again, so
    // many translucency levels are covered.
    for (size_t i = 3; i < translucent.rgba.size(); i += 4)
        translucent.rgba[i] = static_cast<unsigned char>(i % 256);
    const struct {
        const char* name;
        PhotoImage photo;
    } rows[] = {{"opaque", onetap_test::solidPhoto(50, 40)}, {"translucent", translucent}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The documents folder is passed with a trailing slash, and nullptr means no stop.
        ASSERT_TRUE(writeSavedPhoto(row.photo, folder.dir() + "/", nullptr));
        // Read back as the engine reads the same pixels saved by its own PNG writer.
        PhotoImage saved, expected;
        ASSERT_TRUE(decodePhoto(onetap_test::fileBytes(folder.path("test.png")), saved));
        ASSERT_TRUE(decodePhoto(
            onetap_test::fileBytes(onetap_test::writePng(folder.path("engine.png"), row.photo)), expected));
        EXPECT_EQ(row.photo.width, saved.width);
        EXPECT_EQ(row.photo.height, saved.height);
        // Decoded pixels are compared rather than file bytes, since two PNG writers may compress
        // the same pixels differently.
        EXPECT_TRUE(saved.rgba == expected.rgba);
        // The saved photo must not leave its temporary name behind.
        EXPECT_FALSE(std::filesystem::exists(folder.path("test.tmp.png")));

        PhotoImage sent;
        // JPEG is lossy, so only the dimensions of the analysis image are checked.
        ASSERT_TRUE(decodePhoto(analysisJpeg(row.photo, nullptr), sent));
        EXPECT_EQ(row.photo.width, sent.width);
        EXPECT_EQ(row.photo.height, sent.height);
    }
}

// Each row uses a different format or size, so the stop is checked along each decode path that the
// files reach.
TEST(PickedPhotoWorkTest, AStopCallsOffEveryStepAndLeavesTheSavedPhotoAsItWas) {
    onetap_test::TempResourceDir folder;
    const std::string documents = folder.dir() + "/";
    const std::string before = folder.writeFile("test.png", "the photo saved before");
    const struct {
        const char* name;
        std::function<bool(const std::string&)> write;
    } files[] = {
        {"large JPEG",
         [](const std::string& path) { return onetap_test::writeQuadrantJpeg(path, 5000, 400); }},
        {"large PNG", [](const std::string& path) { return onetap_test::writeQuadrantPng(path, 5000, 400); }},
        {"WebP", [](const std::string& path) { return onetap_test::writeQuadrantWebp(path, 600, 400); }},
        {"small PNG", [](const std::string& path) { return onetap_test::writeQuadrantPng(path, 60, 40); }},
    };
    // The stop is created already set and shared by every row, so it stays set throughout the
    // loop.
    PhotoStop stop(true);
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const std::string path = folder.path("picked");
        ASSERT_TRUE(file.write(path));
        PhotoImage image;
        PhotoProblem problem;
        // A failed decode must leave the image empty rather than partly filled.
        EXPECT_FALSE(decodePhotoFile(path, image, problem, &stop));
        EXPECT_EQ(PhotoFault::Stopped, problem.fault);
        EXPECT_TRUE(image.empty());
        // The same file then decodes without the stop. This shows the failure above came from the
        // stop, and it gives the later steps a real image, so their refusals can come only from
        // the stop.
        ASSERT_TRUE(decodePhotoFile(path, image, problem)) << "the same file decodes unstopped";

        PickedPhoto picked;
        picked.file = path;
        const PreparedPhoto prepared = preparePickedPhoto(picked, &stop);
        EXPECT_FALSE(prepared.display);
        EXPECT_EQ(PhotoFault::Stopped, prepared.problem.fault);

        // The earlier test.png keeps its content and no temporary file is left, so a stopped save
        // changes nothing on disk.
        EXPECT_FALSE(writeSavedPhoto(image, documents, &stop));
        EXPECT_EQ("the photo saved before", onetap_test::fileBytes(before));
        EXPECT_FALSE(std::filesystem::exists(folder.path("test.tmp.png"))) << "no temporary file is left";
        EXPECT_TRUE(analysisJpeg(image, &stop).empty());
    }
}

} // namespace
