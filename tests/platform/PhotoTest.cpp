// Photos: redrawing upright, the EXIF orientation with every offset checked, the picker's checks, and
// the hand-over of a picked photo to the running game layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/AppController.h"
#include "platform/DesktopPhotoPicker.h"
#include "platform/OverlayPanel.h"
#include "platform/PhotoDecode.h"
#include "platform/PhotoEncode.h"
#include "platform/PhotoImage.h"
#include "platform/PhotoRows.h"
#include "platform/RootViewController.h"
#include "shell/FaceResults.h"
#include "shell/GameStart.h"
#include "shell/Localization.h"
#include "shell/PickedPhotoTarget.h"
#include "tests/platform/PhotoTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PhotoFiles.h"
#include "touch/CCNavigationDispatcher.h"

// cocos2d's macro that brings its namespace in, so CCImage, CCSprite and the other engine types
// are used unqualified.
USING_NS_CC;

namespace {

using onetap_test::fileBytes;
using onetap_test::PhotoFixture;
using onetap_test::solidPhoto;
using onetap_test::TestPhotoLayer;

// ------------------------------------------------------------------------------------------------ images

// A 2 x 3 image whose pixels are the letters a..f (in the red channel), row by row.
PhotoImage letters() {
    PhotoImage image;
    image.width = 2;
    image.height = 3;
    for (char c : std::string("abcdef"))
        image.rgba.insert(image.rgba.end(), {static_cast<unsigned char>(c), 0, 0, 255});
    return image;
}

// Reads the red channel back row by row and joins the rows with '/', so a 3-wide, 2-high result
// reads like "eca/fdb".
std::string lettersOf(const PhotoImage& image) {
    std::string rows;
    for (int y = 0; y < image.height; ++y) {
        if (y > 0)
            rows += '/';
        for (int x = 0; x < image.width; ++x)
            rows += static_cast<char>(image.rgba[(size_t(y) * image.width + x) * 4]);
    }
    return rows;
}

TEST(PhotoImageTest, EveryOrientationIsRedrawnUpright) {
    // Right turns the image clockwise: the 2 x 3 image becomes 3 x 2, and its first row is the
    // left column read upward, e, c, a. Left reads the right column downward, b, d, f.
    const struct {
        ImageOrientation orientation;
        const char* upright;
    } rows[] = {
        {ImageOrientation::Up, "ab/cd/ef"},          {ImageOrientation::UpMirrored, "ba/dc/fe"},
        {ImageOrientation::Down, "fe/dc/ba"},        {ImageOrientation::DownMirrored, "ef/cd/ab"},
        {ImageOrientation::Right, "eca/fdb"},        {ImageOrientation::Left, "bdf/ace"},
        {ImageOrientation::LeftMirrored, "ace/bdf"}, {ImageOrientation::RightMirrored, "fdb/eca"},
    };
    // A maxSide of 0 leaves the size alone, so only the orientation moves pixels.
    for (const auto& row : rows)
        EXPECT_EQ(row.upright, lettersOf(uprightPhoto(letters(), row.orientation, 0))) << row.upright;
}

// A width x height image of the given RGBA pixels.
PhotoImage pixelsOf(int width, int height, const std::vector<unsigned char>& rgba) {
    PhotoImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(rgba.begin(), rgba.end());
    return image;
}

TEST(PhotoImageTest, AReductionAveragesEachAreaWithItsShareOfEveryPixelAndItsAlpha) {
    // For "2 x 2 into 1", the 4 x 2 image reduced to a long side of 2 averages each 2 x 2 block:
    // (0 + 100 + 20 + 60) / 4 = 45 and (200 + 40 + 0 + 80) / 4 = 80. For "3 into 2", each output
    // pixel covers 1.5 inputs: (0 + 90 / 2) / 1.5 = 30 and (90 / 2 + 180) / 1.5 = 150.
    const struct {
        const char* name;
        PhotoImage image;
        int maxSide;
        PhotoImage reduced;
    } rows[] = {
        {"2 x 2 into 1", pixelsOf(4, 2, {0,  0, 0, 255, 100, 0, 0, 255, 200, 0, 0, 255, 40, 0, 0, 255, //
                                         20, 0, 0, 255, 60,  0, 0, 255, 0,   0, 0, 255, 80, 0, 0, 255}),
         2, pixelsOf(2, 1, {45, 0, 0, 255, 80, 0, 0, 255})},
        {"3 into 2: the middle pixel shared", pixelsOf(3, 1, {0, 0, 0, 255, 90, 0, 0, 255, 180, 0, 0, 255}),
         2, pixelsOf(2, 1, {30, 0, 0, 255, 150, 0, 0, 255})},
        {"a transparent pixel gives no colour", pixelsOf(2, 1, {255, 0, 0, 255, 0, 0, 255, 0}), 1,
         pixelsOf(1, 1, {255, 0, 0, 128})},
    };
    // Colour is weighted by alpha, so the clear blue pixel adds nothing and the result stays 255,
    // 0, 0. Alpha itself averages (255 + 0) / 2 = 127.5, rounded to 128.
    for (const auto& row : rows) {
        const PhotoImage reduced = uprightPhoto(row.image, ImageOrientation::Up, row.maxSide);
        EXPECT_EQ(row.reduced.width, reduced.width) << row.name;
        EXPECT_EQ(row.reduced.height, reduced.height) << row.name;
        EXPECT_TRUE(row.reduced.rgba == reduced.rgba) << row.name;
    }
}

// A JPEG head: SOI, one APP1 "Exif" segment holding tiff, then EOI.
std::string jpegWithExif(const std::string& tiff) {
    // The explicit length keeps the embedded zero bytes of the six-byte header in the string.
    std::string app1 = std::string("Exif\0\0", 6) + tiff;
    // A JPEG segment length counts its own two length bytes and is written high byte first. For
    // the default 22-byte TIFF below it is 6 + 22 + 2 = 30.
    const size_t length = app1.size() + 2;
    return std::string("\xFF\xD8\xFF\xE1", 4) + static_cast<char>(length >> 8) +
           static_cast<char>(length & 0xFF) + app1 + std::string("\xFF\xD9", 2);
}

// A little-endian TIFF with IFD0 at ifdOffset holding `count` entries, the first being the orientation.
std::string tiffWithOrientation(unsigned value, unsigned ifdOffset = 8, unsigned count = 1) {
    // The TIFF header, then the IFD offset as four little-endian bytes; an offset of 8 puts IFD0
    // straight after them.
    std::string tiff("II\x2A\x00", 4);
    for (int i = 0; i < 4; ++i)
        tiff += static_cast<char>((ifdOffset >> (8 * i)) & 0xFF);
    // The entry count is written as two little-endian bytes, but exactly one entry follows
    // whatever the count says.
    tiff += static_cast<char>(count & 0xFF);
    tiff += static_cast<char>(count >> 8);
    // The entry's fixed eight-byte head, then its value in one byte padded by three zeros, so only
    // values below 256 can be written. The whole TIFF is 8 + 2 + 12 = 22 bytes.
    tiff += std::string("\x12\x01\x03\x00\x01\x00\x00\x00", 8);
    tiff += static_cast<char>(value);
    tiff += std::string("\0\0\0", 3);
    return tiff;
}

// The second channel holds y cast to a byte, so rows 256 to 299 repeat 0 to 43. Neighbouring rows
// still differ, so a row decoded into the wrong place is seen.
TEST(PhotoImageTest, AJpegDecodesToThePixelsTheEngineDecodesEveryRowWhole) {
    // Tall enough for many pages of decoded rows to be given back while later ones are converted.
    PhotoImage photo = solidPhoto(700, 300);
    for (int y = 0; y < photo.height; ++y)
        for (int x = 0; x < photo.width; ++x)
            photo.rgba[(size_t(y) * photo.width + x) * 4 + 1] = static_cast<unsigned char>(y);
    std::string jpeg = encodeJpeg(photo, 90);
    ASSERT_FALSE(jpeg.empty());
    PhotoImage decoded;
    ASSERT_TRUE(decodePhoto(jpeg, decoded));
    CCImage engine;
    ASSERT_TRUE(engine.initWithImageData(&jpeg[0], static_cast<int>(jpeg.size())));
    ASSERT_EQ(700, decoded.width);
    ASSERT_EQ(300, decoded.height);
    ASSERT_EQ(size_t(700) * 300 * 4, decoded.rgba.size());
    const unsigned char* expected = engine.getData();
    // Both decoders read the same bytes, and every row must match the engine byte for byte with no
    // tolerance.
    for (int y = 0; y < decoded.height; ++y) {
        const size_t row = size_t(y) * decoded.width * 4;
        ASSERT_TRUE(std::equal(decoded.rgba.begin() + row, decoded.rgba.begin() + row + decoded.width * 4,
                               expected + row))
            << "row " << y;
    }
}

TEST(PhotoImageTest, APhotoWithinTheWorkingSizeKeepsThePixelsTheEngineDecodes) {
    // Every size here is within 4096 on both sides, so nothing is reduced and the pixels must
    // equal the engine's exactly in all three formats.
    onetap_test::TempResourceDir folder;
    const struct {
        const char* name;
        std::function<bool(const std::string&)> write;
    } rows[] = {
        {"JPEG", [](const std::string& path) { return onetap_test::writeQuadrantJpeg(path, 4096, 300); }},
        {"PNG", [](const std::string& path) { return onetap_test::writeQuadrantPng(path, 300, 4096); }},
        {"WebP", [](const std::string& path) { return onetap_test::writeQuadrantWebp(path, 333, 222); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = folder.path(row.name);
        ASSERT_TRUE(row.write(path));
        PhotoImage photo;
        PhotoProblem problem;
        ASSERT_TRUE(decodePhotoFile(path, photo, problem)) << problem.describe();
        std::string bytes = fileBytes(path);
        CCImage engine;
        ASSERT_TRUE(engine.initWithImageData(&bytes[0], static_cast<int>(bytes.size())));
        ASSERT_EQ(engine.getWidth(), photo.width);
        ASSERT_EQ(engine.getHeight(), photo.height);
        EXPECT_TRUE(std::equal(photo.rgba.begin(), photo.rgba.end(), engine.getData()));
    }
}

TEST(PhotoImageTest, TheExifOrientationIsReadOnlyWhereEveryOffsetFits) {
    const std::string valid = jpegWithExif(tiffWithOrientation(6));
    // Byte 5 is the low byte of the APP1 length. The valid segment says 30, and 0x7F = 127 claims
    // far more than the file holds.
    std::string lyingLength = valid;
    lyingLength[5] = '\x7F'; // the segment claims more bytes than there are
    // Every rejected case falls back to 1, the upright default. A count of 0xFFFF still yields 6
    // because the first entry lies whole in the bytes. Cutting the TIFF to 16 bytes stops inside
    // that entry, which ends at byte 22.
    const struct {
        const char* name;
        std::string bytes;
        int orientation;
    } rows[] = {
        {"valid", valid, 6},
        {"value out of range", jpegWithExif(tiffWithOrientation(9)), 1},
        {"IFD beyond the data", jpegWithExif(tiffWithOrientation(6, 0xFFFFFFF0u)), 1},
        {"more entries than bytes", jpegWithExif(tiffWithOrientation(6, 8, 0xFFFF) + "xx"), 6},
        {"entries cut short", jpegWithExif(tiffWithOrientation(6).substr(0, 16)), 1},
        {"segment length past the end", lyingLength, 1},
        {"no EXIF", std::string("\xFF\xD8\xFF\xD9", 4), 1},
        {"not a JPEG", "hello", 1},
        {"empty", "", 1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.orientation, jpegExifOrientation(row.bytes)) << row.name;
    // EXIF value 6 maps to Right, the clockwise turn seen in the redraw test.
    EXPECT_EQ(ImageOrientation::Right, orientationFromExif(6));
}

// ------------------------------------------------------------------------------------------------ picker

class PhotoPickerTest : public PhotoFixture {};

// A PNG header (signature and IHDR) declaring width x height, and nothing after it.
// The start of an animated WebP: its extended header says so, and an animation chunk follows.
std::string animatedWebpHeader() {
    // Only these two chunks follow the RIFF header and no frame data does, so refusing the file as
    // animated rests on its header alone.
    std::string chunks("VP8X\x0a\0\0\0\x02\0\0\0\x3f\0\0\x3f\0\0", 18);
    chunks += std::string("ANIM\x06\0\0\0\0\0\0\0\0\0", 14);
    // The RIFF size counts everything after the size field, the four WEBP bytes plus the chunks,
    // written little-endian.
    const unsigned size = static_cast<unsigned>(chunks.size() + 4);
    std::string riff("RIFF", 4);
    for (int shift = 0; shift < 32; shift += 8)
        riff += static_cast<char>(size >> shift & 0xFF);
    return riff + "WEBP" + chunks;
}

std::string pngHeader(unsigned width, unsigned height) {
    // The width and height are written big-endian after the fixed start.
    std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (unsigned value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header += static_cast<char>(value >> shift & 0xFF);
    // Nine more bytes and then nothing: no image data, so only the declared size is there to
    // judge.
    return header + std::string("\x08\x02\x00\x00\x00\x00\x00\x00\x00", 9);
}

TEST_F(PhotoPickerTest, AFileThatCannotBeUsedIsSaidInTheLibraryAlertAndTheGameStopsWaiting) {
    onetap_test::TempResourceDir folder;
    const std::string png = onetap_test::writePng(folder.path("good.png"), solidPhoto(64, 64));
    const std::string pngBytes = fileBytes(png);
    ASSERT_TRUE(onetap_test::writeQuadrantJpeg(folder.path("good.jpg"), 64, 64));
    const std::string jpegBytes = fileBytes(folder.path("good.jpg"));
    std::string damaged = pngBytes;
    damaged[damaged.size() - 20] ^= 0x55; // inside the image data: its checksum no longer matches
    const std::string tooLarge = folder.writeFile("big.png", "");
    // One byte over the limit, with no data written, so the size alone must decide.
    ASSERT_EQ(0, truncate(tooLarge.c_str(), static_cast<off_t>(kPhotoMaxFileBytes) + 1)); // sparse
    // A link to a device, a named pipe and a directory, each named .png, so only the kind of file
    // can make the picker refuse it.
    ASSERT_EQ(0, symlink("/dev/zero", folder.path("zero.png").c_str()));
    ASSERT_EQ(0, mkfifo(folder.path("fifo.png").c_str(), 0600));
    std::filesystem::create_directory(folder.path("folder.png"));
    const std::string locked = folder.writeFile("locked.png", pngBytes);
    chmod(locked.c_str(), 0);
    const bool rootReadsAnyway = geteuid() == 0; // no permission keeps root out

    // huge.png exceeds the 16384-pixel side. wide.png stays under it on both sides but is 12000 x
    // 9000 = 108 megapixels, over the 100 allowed.
    const struct {
        std::string path;
        std::string message;
    } rows[] = {
        {folder.writeFile("notes.png", "shopping: milk, eggs\n"),
         "notes.png is not a PNG, JPEG or WebP image."},
        {folder.writeFile("empty.png", ""), "empty.png is empty."},
        {folder.writeFile("cut.png", pngBytes.substr(0, pngBytes.size() / 2)),
         "cut.png is cut short: the image in it is not whole."},
        {folder.writeFile("cut.jpg", jpegBytes.substr(0, jpegBytes.size() / 2)),
         "cut.jpg is cut short: the image in it is not whole."},
        {folder.writeFile("damaged.png", damaged), "damaged.png is damaged and cannot be shown."},
        {folder.writeFile("moving.webp", animatedWebpHeader()),
         "moving.webp is an animated image: only still photos can be used."},
        {folder.writeFile("huge.png", pngHeader(20000, 20000)),
         "huge.png is 20000 x 20000 pixels: a photo can have at most 100 megapixels and 16384 pixels on a "
         "side."},
        {folder.writeFile("wide.png", pngHeader(12000, 9000)),
         "wide.png is 12000 x 9000 pixels: a photo can have at most 100 megapixels and 16384 pixels on a "
         "side."},
        {tooLarge, "big.png is larger than 400 MB."},
        {rootReadsAnyway ? std::string() : locked, "locked.png cannot be read."},
        {folder.path("zero.png"), "zero.png cannot be read."},
        {folder.path("fifo.png"), "fifo.png cannot be read."},
        {folder.path("folder.png"), "folder.png cannot be read."},
        {folder.path("missing.png"), "missing.png is no longer there: it was moved or deleted."},
    };
    auto picker = std::make_shared<DesktopPhotoPicker>(folder.dir());
    PlatformServices::instance().setPhotoPicker(picker);
    showGameLayer(kFaceAgeGameId);
    for (const auto& row : rows) {
        // The locked row is left empty when running as root, and empty rows are skipped.
        if (row.path.empty())
            continue;
        SCOPED_TRACE(row.path);
        onetap_test::LogCapture log;
        // Each pick clears the failure flag; asserting 0 before the drop means a 1 afterwards
        // comes from this file.
        controller()->pickPhoto();
        ASSERT_EQ(0, g_photoPickerFailed);
        picker->fileDropped(row.path);
        // The decode runs on a worker. Waiting for it and then advancing one frame lets the main
        // thread take the result and raise the alert.
        controller()->waitForPickedPhotos();
        advance(0);
        OverlayPanel* alert = dynamic_cast<OverlayPanel*>(viewController()->topModal());
        ASSERT_TRUE(alert);
        EXPECT_EQ("failed to access photo library", alert->getTitle());
        EXPECT_EQ(std::vector<std::string>{row.message}, alert->getLines());
        ASSERT_EQ(1, alert->getButtonCount());
        EXPECT_EQ("OK!", alert->getButtonCaption(0));
        EXPECT_EQ(1, g_photoPickerFailed) << "the game leaves its waiting state";
        EXPECT_TRUE(log.contains("photo: " + row.path + ": ")) << "and the log says why";
        // Closing the alert leaves no modal, so the next row's alert is its own.
        alert->pressButton(0);
        EXPECT_FALSE(viewController()->topModal());
    }
    // No refused file ever reached the face analysis client.
    EXPECT_EQ(0, m_client->calls);

    // In the device's language; and the analysis is free again: the next photo is taken.
    loadLocalizedStrings(kLanguageChinese);
    // Chinese is loaded before the frame that builds the alert, so the alert line comes out in
    // Chinese.
    controller()->pickPhoto();
    picker->fileDropped(rows[0].path);
    controller()->waitForPickedPhotos();
    advance(0);
    OverlayPanel* alert = dynamic_cast<OverlayPanel*>(viewController()->topModal());
    // English is restored right after the alert is read and before any ASSERT. A failing ASSERT
    // would end the test early and leave later tests in Chinese.
    loadLocalizedStrings(kLanguageEnglish);
    ASSERT_TRUE(alert);
    EXPECT_EQ(std::vector<std::string>{"notes.png 不是 PNG、JPEG 或 WebP 图片。"}, alert->getLines());
    alert->pressButton(0);
    controller()->pickPhoto();
    // After all the refusals, a good PNG is still taken and analysed exactly once.
    picker->fileDropped(png);
    controller()->waitForPickedPhotos();
    advance(0);
    controller()->waitForFaceAnalyses();
    EXPECT_EQ(1, m_client->calls);
    EXPECT_TRUE(m_layer->photo());
}

TEST_F(PhotoPickerTest, PickingListsThePicturesFolderAndAFileThatCannotBeTakenIsDropped) {
    onetap_test::TempResourceDir folder;
    onetap_test::writePng(folder.path("b.png"), solidPhoto(8, 8));
    folder.writeFile("a.jpg", "broken");
    folder.writeFile("notes.txt", "not listed");
    onetap_test::writePng(folder.path(".thumbnail.png"), solidPhoto(8, 8)); // hidden: not listed
    auto picker = std::make_shared<DesktopPhotoPicker>(folder.dir());
    PlatformServices::instance().setPhotoPicker(picker);
    showGameLayer(kFaceAgeGameId);
    // Set to 1 first, so the 0 seen after pickPhoto shows that opening the picker clears it.
    g_photoPickerFailed = 1;

    controller()->pickPhoto();
    EXPECT_EQ(0, g_photoPickerFailed);
    ASSERT_TRUE(picker->overlay());
    // Only a.jpg and b.png appear among the names, sorted, plus one other button; the .txt file
    // and the dot-named file are not listed.
    ASSERT_EQ(3, picker->overlay()->getButtonCount());
    EXPECT_EQ("a.jpg", picker->overlay()->getButtonCaption(0));
    EXPECT_EQ("b.png", picker->overlay()->getButtonCaption(1));

    picker->overlay()->pressButton(0); // the broken one
    EXPECT_EQ(NULL, picker->overlay()) << "the picker goes";
    // The broken file is read only after the pick, on the worker, so its refusal shows after the
    // wait and one frame.
    controller()->waitForPickedPhotos();
    advance(0);
    EXPECT_EQ(1, m_layer->waitingShown) << "the game waits from the hand-over on";
    EXPECT_EQ(1, g_photoPickerFailed) << "the photo is dropped: the game stops waiting";
    EXPECT_EQ(0, m_client->calls);
    OverlayPanel* alert = dynamic_cast<OverlayPanel*>(viewController()->topModal());
    ASSERT_TRUE(alert) << "and says why";
    EXPECT_EQ(std::vector<std::string>{"a.jpg is not a PNG, JPEG or WebP image."}, alert->getLines());
    alert->pressButton(0);

    controller()->pickPhoto();
    // A dropped file closes the open list at once, just as pressing a name does.
    picker->fileDropped(folder.path("b.png"));
    EXPECT_EQ(NULL, picker->overlay());
    controller()->waitForPickedPhotos();
    advance(0);
    EXPECT_EQ(2, m_layer->waitingShown) << "a dropped file is a pick";
    controller()->waitForFaceAnalyses();
    EXPECT_EQ(1, m_client->calls);
}

// Checking the size first keeps the compare's start position from wrapping below zero when end is
// longer than text.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(PhotoPickerTest, EveryOneOf25LongNamesIsReachedInNameOrderByTheWheelTheKeysAndADrag) {
    onetap_test::TempResourceDir folder;
    std::vector<std::string> names;
    // Names are built in reverse order with scrambled numbers from i * 37 % 100 (i = 3 gives
    // 1011), so the folder's own order gives no help. The expected order is the sorted list.
    for (int i = 25; i >= 1; --i) {
        const std::string name =
            "IMG_2026" + std::to_string(1000 + i * 37 % 100) + "_holiday_" + std::to_string(i) + ".jpg";
        // The content is not an image, so listing and paging must never read a file.
        folder.writeFile(name, "not an image: nothing is read before a pick");
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    auto picker = std::make_shared<DesktopPhotoPicker>(folder.dir());
    PlatformServices::instance().setPhotoPicker(picker);
    showGameLayer(kFaceAgeGameId);
    controller()->pickPhoto();
    OverlayPanel* panel = picker->overlay();
    ASSERT_TRUE(panel);
    // More than one page is needed for paging to be tested at all.
    ASSERT_GT(picker->pageCount(), 1);

    // The names on the page showing, each checked to show inside its button with its extension.
    const std::set<std::string> all(names.begin(), names.end());
    // Captions that are not photo names are skipped. Each name must show whole, or shortened with
    // the marker while keeping its IMG_ start and .jpg end, and its label's scaled width must fit
    // inside its button.
    const auto namesShowing = [&]() {
        std::vector<std::string> showing;
        for (int i = 0; i < panel->getButtonCount(); ++i) {
            const std::string name = panel->getButtonCaption(i);
            if (!all.count(name))
                continue;
            showing.push_back(name);
            CCLabelTTF* label = panel->getButtonLabel(i);
            const CCRect box = panel->getButtonBox(i);
            if (!label) {
                ADD_FAILURE() << name << " has no label";
                continue;
            }
            const std::string shown = label->getString();
            EXPECT_TRUE(shown == name || (shown.find("\xE2\x80\xA6") != std::string::npos &&
                                          endsWith(shown, ".jpg") && shown.compare(0, 4, "IMG_") == 0))
                << shown;
            EXPECT_LE(label->getContentSize().width * label->getScaleX(), box.size.width) << shown;
        }
        return showing;
    };

    CCNavigationDispatcher* input = CCNavigationDispatcher::sharedDispatcher();
    // While the picker is open the director is not animating, yet a page turn must still draw
    // exactly one frame so the new page appears.
    stepFrames(2);
    ASSERT_FALSE(director()->isAnimating()) << "the picker holds the game";
    const unsigned int drawn = director()->getTotalFrames();
    input->dispatchKey(kCCNavigationKeyPageDown);
    EXPECT_EQ(1, picker->page());
    EXPECT_EQ(drawn + 1, director()->getTotalFrames()) << "the new page is drawn while the game is held";
    EXPECT_FALSE(director()->isAnimating());

    // A touch at x 320 that moves through the midpoint. Going from 300 to 600 counts as forward,
    // and the reverse as back.
    const auto drag = [this](float fromY, float toY) {
        touchDown(0, 320, fromY);
        touchMove(0, 320, (fromY + toY) / 2);
        touchUp(0, 320, toY);
    };
    // In the Next and Previous way, Next is the second-last button and Previous the third-last.
    const struct {
        const char* name;
        std::function<void()> forward, back;
    } ways[] = {
        {"wheel", [&] { input->dispatchWheel(-1); }, [&] { input->dispatchWheel(1); }},
        {"page keys", [&] { input->dispatchKey(kCCNavigationKeyPageDown); },
         [&] { input->dispatchKey(kCCNavigationKeyPageUp); }},
        {"arrows down and up", [&] { input->dispatchKey(kCCNavigationKeyDown); },
         [&] { input->dispatchKey(kCCNavigationKeyUp); }},
        {"arrows right and left", [&] { input->dispatchKey(kCCNavigationKeyRight); },
         [&] { input->dispatchKey(kCCNavigationKeyLeft); }},
        {"drag up and down", [&] { drag(300, 600); }, [&] { drag(600, 300); }},
        {"Next and Previous", [&] { panel->pressButton(panel->getButtonCount() - 2); },
         [&] { panel->pressButton(panel->getButtonCount() - 3); }},
    };
    // Each way starts from Home, walks forward page by page collecting names, and must see every
    // name once in sorted order. It then stays on the last page, walks back to 0 and stays there,
    // with the same panel still open.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        input->dispatchKey(kCCNavigationKeyHome);
        ASSERT_EQ(0, picker->page());
        std::vector<std::string> seen = namesShowing();
        while (picker->page() < picker->pageCount() - 1) {
            const int before = picker->page();
            way.forward();
            ASSERT_EQ(before + 1, picker->page());
            const std::vector<std::string> page = namesShowing();
            seen.insert(seen.end(), page.begin(), page.end());
        }
        EXPECT_EQ(names, seen) << "every name once, in name order";
        way.forward();
        EXPECT_EQ(picker->pageCount() - 1, picker->page()) << "the last page stays";
        // pageCount - 1 backward steps from the last page must land exactly on page 0.
        for (int turns = picker->pageCount() - 1; turns > 0; --turns)
            way.back();
        EXPECT_EQ(0, picker->page());
        way.back();
        EXPECT_EQ(0, picker->page()) << "the first page stays";
        EXPECT_EQ(panel, picker->overlay()) << "nothing was picked";
    }
    // End jumps to the last page, whose last name is the last in sort order.
    input->dispatchKey(kCCNavigationKeyEnd);
    EXPECT_EQ(picker->pageCount() - 1, picker->page());
    EXPECT_EQ(names.back(), namesShowing().back());
}

TEST_F(PhotoPickerTest, AnEmptyOrUnreadableFolderSaysSoInOneLineWithItsName) {
    onetap_test::TempResourceDir folder;
    folder.writeFile("notes.txt", "no image");
    const std::string file = folder.writeFile("a-file.png", "a file, not a folder");
    onetap_test::TempResourceDir empty;
    empty.writeFile("notes.txt", "no image");
    // Each line names the folder it tried. A path that is a plain file is reported the same way as
    // a missing folder.
    const struct {
        std::string folder;
        std::string line;
    } rows[] = {
        {empty.dir(), "No pictures in " + empty.dir() + ". Drop an image file on the window."},
        {folder.path("missing"),
         "Cannot read the folder " + folder.path("missing") + ". Drop an image file on the window."},
        {file, "Cannot read the folder " + file + ". Drop an image file on the window."},
    };
    showGameLayer(kFaceAgeGameId);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.folder);
        // A fresh picker for each folder, each closed with its only button before the next one
        // opens.
        auto picker = std::make_shared<DesktopPhotoPicker>(row.folder);
        PlatformServices::instance().setPhotoPicker(picker);
        controller()->pickPhoto();
        ASSERT_TRUE(picker->overlay());
        EXPECT_EQ(std::vector<std::string>{row.line}, picker->overlay()->getLines());
        ASSERT_EQ(1, picker->overlay()->getButtonCount());
        EXPECT_EQ("Cancel", picker->overlay()->getButtonCaption(0));
        picker->overlay()->pressButton(0);
        EXPECT_EQ(NULL, picker->overlay());
    }
}

TEST_F(PhotoPickerTest, WithoutACameraTakePhotoAlertsAndSetsTheFlag) {
    // The picker is given an empty folder path. takePhoto raises the camera alert and sets the
    // flag.
    PlatformServices::instance().setPhotoPicker(std::make_shared<DesktopPhotoPicker>(""));
    controller()->takePhoto();
    OverlayPanel* alert = dynamic_cast<OverlayPanel*>(viewController()->topModal());
    ASSERT_TRUE(alert);
    EXPECT_EQ("failed to camera", alert->getTitle());
    EXPECT_EQ(1, alert->getButtonCount());
    EXPECT_EQ("OK!", alert->getButtonCaption(0));
    EXPECT_EQ(1, g_photoPickerFailed);
}

// ------------------------------------------------------------------------------------------------ hand-over

class PhotoHandOverTest : public PhotoFixture {};

TEST_F(PhotoHandOverTest, APhotoIsSavedPlacedAndScaledForTheGameThatWaitsForIt) {
    const struct {
        int gameId;
        float scale;
    } rows[] = {{25, 0.2025f}, {30, 0.10125f}, {29, 0.162f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.gameId);
        showGameLayer(row.gameId);
        PickedPhoto photo;
        photo.image = solidPhoto(1000, 2000);
        handOver(photo);
        CCSprite* sprite = m_layer->photo();
        ASSERT_TRUE(sprite);
        EXPECT_EQ(kPickedPhotoTag, sprite->getTag());
        EXPECT_EQ(CCPoint(320, 480), sprite->getPosition());
        // Shown from a smaller copy, at the size the whole photo has at that scale.
        EXPECT_NEAR(1000 * row.scale, sprite->getContentSize().width * sprite->getScale(), 1e-3);
        EXPECT_NEAR(2000 * row.scale, sprite->getContentSize().height * sprite->getScale(), 1e-3);
        EXPECT_LE(sprite->getContentSize().height, 810) << "no larger than twice the box";
        // Only game 25 shows the waiting state and sends the photo for analysis. The counter is
        // reset so each row counts only its own call.
        EXPECT_EQ(row.gameId == 25 ? 1 : 0, m_layer->waitingShown);
        controller()->waitForFaceAnalyses();
        EXPECT_EQ(row.gameId == 25 ? 1 : 0, m_client->calls) << "only the face-age game's photo is analysed";
        m_client->calls = 0;
    }
    // Every row saves test.png in turn. The last one is kept at 1000 x 2000 because both sides are
    // within the working size.
    PhotoImage saved;
    const std::string bytes = fileBytes(CCFileUtils::sharedFileUtils()->getWritablePath() + "test.png");
    ASSERT_TRUE(decodePhoto(bytes, saved));
    EXPECT_EQ(1000, saved.width);
    EXPECT_EQ(2000, saved.height);
}

TEST_F(PhotoHandOverTest, TheWorkOnAPickedPhotoIsDoneBeforeTheMainThreadTakesItsImage) {
    showGameLayer(30);
    const std::string saved = CCFileUtils::sharedFileUtils()->getWritablePath() + "test.png";
    // Removed first, so its existence afterwards proves this pick wrote it.
    std::remove(saved.c_str());
    PickedPhoto photo;
    photo.file = onetap_test::writePng(CCFileUtils::getDataDirectory() + "/picked.png", solidPhoto(60, 40));
    // The call returns before the layer has anything; the image only arrives when a frame runs on
    // the main thread.
    controller()->imagePickerDidFinishPicking(photo);
    EXPECT_FALSE(m_layer->photo()) << "no frame waits for the photo";
    controller()->waitForPickedPhotos();
    EXPECT_TRUE(std::filesystem::exists(saved)) << "decoded and written on the worker";
    EXPECT_FALSE(m_layer->photo());
    advance(0);
    ASSERT_TRUE(m_layer->photo()) << "the main thread takes the finished image";
    EXPECT_FLOAT_EQ(60, m_layer->photo()->getContentSize().width);
}

TEST_F(PhotoHandOverTest, AnOrientedPhotoArrivesUprightAndABigOneIsScaledDownForDisplay) {
    showGameLayer(30);
    PickedPhoto photo;
    // 5000 x 100 turned Right stands as 100 x 5000. The display copy is at most 810 high, so it is
    // 100 * 810 / 5000 = 16.2, shown as 16, wide. Its scale of 5000 * 0.0405 / 810 = 0.25 shows it
    // at the size of the whole photo.
    photo.image = solidPhoto(5000, 100);
    photo.orientation = ImageOrientation::Right;
    handOver(photo);
    ASSERT_TRUE(m_layer->photo());
    const CCSize copy = m_layer->photo()->getContentSize();
    EXPECT_FLOAT_EQ(16, copy.width) << "upright: the long side is the height";
    EXPECT_FLOAT_EQ(810, copy.height);
    EXPECT_FLOAT_EQ(5000 * 0.0405f, copy.height * m_layer->photo()->getScale()) << "as the whole photo";
    PhotoImage saved;
    const std::string bytes = fileBytes(CCFileUtils::sharedFileUtils()->getWritablePath() + "test.png");
    ASSERT_TRUE(decodePhoto(bytes, saved));
    // Saved at the working size: 100 * 4096 / 5000 = 81.92, rounded to 82.
    EXPECT_EQ(82, saved.width) << "saved upright at the working size";
    EXPECT_EQ(4096, saved.height);
}

TEST_F(PhotoHandOverTest, WithoutTheLayerTheIdExpectsThePhotoIsDroppedAndNothingIsAnalysed) {
    struct Row {
        const char* name;
        std::function<void()> scene;
    };
    // None of these scenes holds the layer the face-age game expects, so each photo must be
    // dropped unanalysed with the flag set.
    const Row rows[] = {
        {"no layer", [this]() { showScene(CCScene::create()); }},
        {"a plain layer with tag 10",
         [this]() {
             CCScene* scene = CCScene::create();
             scene->addChild(CCLayer::create(), 0, kPickedPhotoLayerTag);
             showScene(scene);
         }},
        {"another game's layer", [this]() { showGameLayer(30, kFaceAgeGameId); }},
        {"the face-age layer without its holder", [this]() { showGameLayer(25, 25, false); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.scene();
        // In every row the current game becomes the face-age game after the scene is shown, and
        // the flag is cleared, so the 1 afterwards comes from the dropped hand-over.
        g_currentGameId = kFaceAgeGameId;
        g_photoPickerFailed = 0;
        PickedPhoto photo;
        photo.image = solidPhoto(10, 10);
        handOver(photo);
        controller()->waitForFaceAnalyses();
        EXPECT_EQ(0, m_client->calls);
        EXPECT_EQ(1, g_photoPickerFailed) << "the game does not wait";
    }

    showGameLayer(kFaceAgeGameId);
    // A PickedPhoto with neither an image nor a file. The game starts waiting at the hand-over,
    // then the save fails, the photo is dropped and the flag is set.
    PickedPhoto empty;
    handOver(empty);
    EXPECT_EQ(1, m_layer->waitingShown) << "the game waits from the hand-over on";
    EXPECT_EQ(1, g_photoPickerFailed)
        << "an image that cannot be saved is dropped too, and the game stops waiting";
    controller()->waitForFaceAnalyses();
    EXPECT_EQ(0, m_client->calls);
}

} // namespace
