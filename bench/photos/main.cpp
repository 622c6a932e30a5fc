// Photo benchmark: camera-sized photos made on the spot, each decoded to its working photo in this
// process (the worker's decode), then picked in the face-age game by onetap-autoplay in a child process
// of its own (the photo alone in the pictures folder, face analysis off), one line each:
//   photo=NAME size=WxH file_mb=... decode_ms=... working=WxH peak_rss_mb=...
// decode_ms is the best of three decodes; peak_rss_mb is the run's peak resident memory. A first line
// gives the same run with nothing to pick.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "platform/PhotoDecode.h"
#include "tests/support/ChildRun.h"
#include "tests/support/PhotoFiles.h"
#include "tests/support/TempDir.h"

namespace {

struct BenchPhoto {
    const char* name;
    const char* file;
    int width, height;
    std::function<bool(const std::string&)> write;
};

// The face-age game with a pick of the one listed photo; false when the run fails.
bool pickInChild(const std::string& program, const std::string& pictures, double& peakMb) {
    const onetap_test::ChildRunResult run = onetap_test::runChild(
        program, {"--game", "25", "--frames", "20", "--tap", "5:170,810", "--tap", "10:320,167", "--json"},
        {{"ONETAP_PICTURES_DIR", pictures}, {"ONETAP_FACE_ENDPOINT", ""}}, onetap_test::ChildErrors::Dropped);
    rapidjson::Document summary;
    summary.Parse(run.lastLine.c_str());
    if (run.exitCode != 0 || summary.HasParseError() || !summary.IsObject() || !summary.HasMember("frame_ms"))
        return false;
    peakMb = summary["peak_rss_mb"].GetDouble();
    return true;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main() {
    const std::string program = onetap_test::builtProgram("onetap-autoplay");
    const std::string scratch = onetap_test::makeTempDir("bench-photos");
    if (scratch.empty()) {
        std::fprintf(stderr, "bench-photos: no scratch folder\n");
        return 1;
    }
    int failures = 0;
    double peakMb = 0;
    std::filesystem::create_directory(scratch + "/none");
    if (pickInChild(program, scratch + "/none", peakMb))
        std::printf("photo=none peak_rss_mb=%.1f\n", peakMb);
    else
        ++failures;

    const BenchPhoto photos[] = {
        {"24mp-jpeg-exif6", "camera.jpg", 6000, 4000,
         [](const std::string& path) { return onetap_test::writeQuadrantJpeg(path, 6000, 4000, 6); }},
        {"50mp-jpeg", "phone.jpg", 8160, 6120,
         [](const std::string& path) { return onetap_test::writeQuadrantJpeg(path, 8160, 6120); }},
        {"35mp-png", "screen.png", 7000, 5000,
         [](const std::string& path) { return onetap_test::writeQuadrantPng(path, 7000, 5000); }},
    };
    for (const BenchPhoto& photo : photos) {
        const std::string folder = scratch + "/" + photo.name;
        std::filesystem::create_directory(folder);
        const std::string path = folder + "/" + photo.file;
        if (!photo.write(path)) {
            std::printf("photo=%s failed to write\n", photo.name);
            ++failures;
            continue;
        }
        double decodeMs = 0;
        PhotoImage working;
        PhotoProblem problem;
        for (int run = 0; run < 3; ++run) {
            const auto started = std::chrono::steady_clock::now();
            const bool decoded = decodePhotoFile(path, working, problem);
            const double ms = millisecondsSince(started);
            decodeMs = run == 0 ? ms : std::min(decodeMs, ms);
            if (!decoded)
                break;
        }
        if (working.empty() || !pickInChild(program, folder, peakMb)) {
            std::printf("photo=%s failed: %s\n", photo.name, problem.describe().c_str());
            ++failures;
            continue;
        }
        std::printf("photo=%s size=%dx%d file_mb=%.1f decode_ms=%.0f working=%dx%d peak_rss_mb=%.1f\n",
                    photo.name, photo.width, photo.height, std::filesystem::file_size(path) / 1e6, decodeMs,
                    working.width, working.height, peakMb);
        std::fflush(stdout);
        std::filesystem::remove(path);
    }
    onetap_test::removeTempDir(scratch);
    return failures == 0 ? 0 : 1;
}
