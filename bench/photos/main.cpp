// Photo benchmark: photos as cameras write them (texture and sensor noise, the same on every run), made
// on the spot. For each, in this process, the CPU time (best of three) of the worker's steps of a pick:
//   decode_ms    the bare decode to the working photo
//   shown_ms     until the copy on screen is ready (decoded, upright, the shown copy made)
//   handover_ms  until "test.png" is written and the analysis's JPEG made as well
// and the two as multiples of the bare decode; stop_ms, the wall time a worker takes to give up once
// told to stop a quarter of a second into the hand-over. Then the photo is picked in the face-age game
// by onetap-autoplay in a child process (the photo alone in the pictures folder, face analysis off):
// pick_cpu_s is that run's CPU time beyond the same run with nothing to pick (best of two each), and
// peak_rss_mb its peak resident memory. One line each:
//   photo=NAME size=WxH file_mb=... decode_ms=... shown_ms=... handover_ms=... shown_x=... handover_x=...
//   stop_ms=... working=WxH pick_cpu_s=... peak_rss_mb=...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <rapidjson/document.h>

#include "platform/PhotoDecode.h"
#include "platform/PickedPhotoWork.h"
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

struct PickRun {
    double cpuSeconds = 0;
    double peakMb = 0;
};

// The face-age game with a pick of the one listed photo, best of two; false when a run fails.
bool pickInChild(const std::string& program, const std::string& pictures, PickRun& best) {
    for (int run = 0; run < 2; ++run) {
        const onetap_test::ChildRunResult child = onetap_test::runChild(
            program,
            {"--game", "25", "--frames", "20", "--tap", "5:170,810", "--tap", "10:320,167", "--json"},
            {{"ONETAP_PICTURES_DIR", pictures}, {"ONETAP_FACE_ENDPOINT", ""}},
            onetap_test::ChildErrors::Dropped);
        rapidjson::Document summary;
        summary.Parse(child.lastLine.c_str());
        if (child.exitCode != 0 || summary.HasParseError() || !summary.IsObject() ||
            !summary.HasMember("peak_rss_mb"))
            return false;
        if (run == 0 || child.cpuSeconds < best.cpuSeconds)
            best.cpuSeconds = child.cpuSeconds;
        best.peakMb = summary["peak_rss_mb"].GetDouble();
    }
    return true;
}

double cpuMilliseconds() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct StepTimes {
    double decode = 0, shown = 0, handover = 0;
    int width = 0, height = 0;
};

// The worker's steps on the file, each the best of three; false when a step fails.
bool timeSteps(const std::string& path, const std::string& folder, StepTimes& best) {
    for (int run = 0; run < 3; ++run) {
        PhotoImage working;
        PhotoProblem problem;
        double started = cpuMilliseconds();
        if (!decodePhotoFile(path, working, problem)) {
            std::printf("photo=%s failed: %s\n", path.c_str(), problem.describe().c_str());
            return false;
        }
        const double decode = cpuMilliseconds() - started;
        working = PhotoImage();

        started = cpuMilliseconds();
        PickedPhoto photo;
        photo.file = path;
        PreparedPhoto prepared = preparePickedPhoto(photo, nullptr);
        const double shown = cpuMilliseconds() - started;
        if (!prepared.display)
            return false;
        const bool written = writeSavedPhoto(*prepared.upright, folder, nullptr);
        const bool encoded = !analysisJpeg(*prepared.upright, nullptr).empty();
        const double handover = cpuMilliseconds() - started;
        if (!written || !encoded)
            return false;
        best.decode = run == 0 ? decode : std::min(best.decode, decode);
        best.shown = run == 0 ? shown : std::min(best.shown, shown);
        best.handover = run == 0 ? handover : std::min(best.handover, handover);
        best.width = prepared.width;
        best.height = prepared.height;
    }
    return true;
}

// Wall milliseconds from the stop to the worker's end, a quarter of a second into a hand-over; negative
// when the stop left a file behind or changed "test.png".
double timeStop(const std::string& path, const std::string& folder) {
    const std::string saved = folder + "test.png";
    const auto before = std::filesystem::last_write_time(saved);
    PhotoStop stop(false);
    std::thread worker([&]() {
        PickedPhoto photo;
        photo.file = path;
        PreparedPhoto prepared = preparePickedPhoto(photo, &stop);
        if (prepared.upright)
            writeSavedPhoto(*prepared.upright, folder, &stop);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const auto stopped = std::chrono::steady_clock::now();
    stop = true;
    worker.join();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stopped).count();
    const bool untouched = std::filesystem::last_write_time(saved) == before &&
                           !std::filesystem::exists(folder + "test.tmp.png");
    return untouched ? ms : -1;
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
    PickRun none;
    std::filesystem::create_directory(scratch + "/none");
    if (pickInChild(program, scratch + "/none", none))
        std::printf("photo=none cpu_s=%.2f peak_rss_mb=%.1f\n", none.cpuSeconds, none.peakMb);
    else
        ++failures;
    std::fflush(stdout);

    const BenchPhoto photos[] = {
        {"24mp-camera-jpeg-exif6", "camera.jpg", 6000, 4000,
         [](const std::string& path) { return onetap_test::writeCameraJpeg(path, 6000, 4000, 90, 24, 6); }},
        {"50mp-camera-jpeg", "phone.jpg", 8160, 6120,
         [](const std::string& path) { return onetap_test::writeCameraJpeg(path, 8160, 6120, 90, 50); }},
        {"35mp-camera-png", "screen.png", 7000, 5000,
         [](const std::string& path) { return onetap_test::writeCameraPng(path, 7000, 5000, 35); }},
    };
    for (const BenchPhoto& photo : photos) {
        const std::string folder = scratch + "/" + photo.name + "/";              // the pictures folder
        const std::string documents = scratch + "/" + photo.name + "-documents/"; // "test.png" goes here
        std::filesystem::create_directory(folder);
        std::filesystem::create_directory(documents);
        const std::string path = folder + photo.file;
        if (!photo.write(path)) {
            std::printf("photo=%s failed to write\n", photo.name);
            ++failures;
            continue;
        }
        StepTimes steps;
        PickRun pick;
        if (!timeSteps(path, documents, steps) || !pickInChild(program, folder, pick)) {
            std::printf("photo=%s failed\n", photo.name);
            ++failures;
            continue;
        }
        const double stopMs = timeStop(path, documents);
        if (stopMs < 0) {
            std::printf("photo=%s: a stopped hand-over changed test.png or left a file\n", photo.name);
            ++failures;
        }
        std::printf("photo=%s size=%dx%d file_mb=%.1f decode_ms=%.0f shown_ms=%.0f handover_ms=%.0f "
                    "shown_x=%.2f handover_x=%.2f stop_ms=%.1f working=%dx%d pick_cpu_s=%.2f "
                    "peak_rss_mb=%.1f\n",
                    photo.name, photo.width, photo.height, std::filesystem::file_size(path) / 1e6,
                    steps.decode, steps.shown, steps.handover, steps.shown / steps.decode,
                    steps.handover / steps.decode, stopMs, steps.width, steps.height,
                    pick.cpuSeconds - none.cpuSeconds, pick.peakMb);
        std::fflush(stdout);
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(documents);
    }
    onetap_test::removeTempDir(scratch);
    return failures == 0 ? 0 : 1;
}
