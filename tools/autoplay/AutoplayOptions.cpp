#include "tools/autoplay/AutoplayOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

const char* const g_autoplayUsage =
    "usage: onetap-autoplay --game ID [--level N] [--frames N] [--dt S] [--seed N] [--tap FRAME:X,Y]...\n"
    "                       [--monkey P] [--shot FRAME:FILE.png]... [--data-dir DIR] [--json]\n"
    "  --game 0 starts from launch (the start screen); any other id opens that game through the\n"
    "  result panel's replay dispatch. Taps are at design coordinates (640x960, y up).\n";

namespace {

bool parseInt(const std::string& text, long minimum, long maximum, long& value) {
    if (text.empty())
        return false;
    char* end = NULL;
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < minimum || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

bool parseFloat(const std::string& text, double& value) {
    if (text.empty())
        return false;
    char* end = NULL;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

// "FRAME:REST" -> frame and rest.
bool splitFrame(const std::string& text, int& frame, std::string& rest) {
    const size_t colon = text.find(':');
    long parsed = 0;
    if (colon == std::string::npos || !parseInt(text.substr(0, colon), 0, 100000000, parsed))
        return false;
    frame = static_cast<int>(parsed);
    rest = text.substr(colon + 1);
    return true;
}

bool parseTap(const std::string& text, ScheduledTap& tap) {
    std::string point;
    if (!splitFrame(text, tap.frame, point))
        return false;
    const size_t comma = point.find(',');
    double x = 0, y = 0;
    if (comma == std::string::npos || !parseFloat(point.substr(0, comma), x) ||
        !parseFloat(point.substr(comma + 1), y))
        return false;
    tap.x = static_cast<float>(x);
    tap.y = static_cast<float>(y);
    return true;
}

} // namespace

bool parseAutoplayOptions(int argc, char** argv, AutoplayOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--json") {
            options.json = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = name == "--help" || name == "-h" ? "" : "missing value or unknown option: " + name;
            return false;
        }
        const std::string value = argv[++i];
        long number = 0;
        bool ok = true;
        if (name == "--game") {
            ok = parseInt(value, 0, 99, number);
            options.game = static_cast<int>(number);
        } else if (name == "--level") {
            ok = parseInt(value, 1, 1000000, number);
            options.level = static_cast<int>(number);
        } else if (name == "--frames") {
            ok = parseInt(value, 1, 100000000, number);
            options.frames = static_cast<int>(number);
        } else if (name == "--dt") {
            ok = parseFloat(value, options.dt) && options.dt > 0 && options.dt <= 1;
        } else if (name == "--seed") {
            ok = parseInt(value, 0, 4294967295L, number);
            options.hasSeed = true;
            options.seed = static_cast<unsigned int>(number);
        } else if (name == "--tap") {
            ScheduledTap tap;
            ok = parseTap(value, tap);
            options.taps.push_back(tap);
        } else if (name == "--monkey") {
            ok = parseFloat(value, options.monkey) && options.monkey >= 0 && options.monkey <= 1;
        } else if (name == "--shot") {
            ScheduledShot shot;
            ok = splitFrame(value, shot.frame, shot.file) && !shot.file.empty();
            options.shots.push_back(shot);
        } else if (name == "--data-dir") {
            ok = !value.empty();
            options.dataDir = value;
        } else {
            error = "unknown option: " + name;
            return false;
        }
        if (!ok) {
            error = "bad value for " + name + ": " + value;
            return false;
        }
    }
    if (options.game < 0) {
        error = "--game is required";
        return false;
    }
    return true;
}
