// Game benchmark: every registered game, and the start screen, run headless by onetap-autoplay in a
// child process of its own (fresh data dir, fixed seed, seeded monkey input) on the software renderer,
// one line each:
//   game=ID frames=N median_ms=... p99_ms=... cpu_median_ms=... cpu_p99_ms=... launch_ms=... peak_rss_mb=...
// median_ms and p99_ms are wall time over the frames drawn (a full-window advertisement stops the frame
// loop); cpu_median_ms and cpu_p99_ms are the main thread's CPU time over the same frames, which a busy
// machine does not inflate. launch_ms runs from the moment the child is started to its first drawn frame.
// Frames are 640 x 960 pixels, or with --design-size each game's own design size (a line before the
// games says which).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "games/GameList.h"
#include "shell/GameRegistry.h"
#include "tests/support/ChildRun.h"

namespace {

const int s_defaultFrames = 1800;
const char* const s_seed = "1";
const char* const s_tapChance = "0.05";
const char* const s_usage =
    "usage: bench-games [--frames N] [--game ID]... [--design-size]\n"
    "  Runs every registered game (or the ids given) and the start screen (id 0) headless and prints\n"
    "  one line of frame times, launch time and peak memory for each. --design-size draws each game at\n"
    "  its own design size instead of 640 x 960.\n";

std::string autoplayPath(const char* self) {
    return (std::filesystem::absolute(self).parent_path() / "onetap-autoplay").string();
}

long long monotonicNanoseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

/** The arguments with "--window WxH" added when window is not empty. */
std::vector<std::string> withWindow(std::vector<std::string> arguments, const std::string& window) {
    if (!window.empty())
        arguments.insert(arguments.end(), {"--window", window});
    return arguments;
}

void benchGame(const std::string& program, int gameId, bool severalTouches, int frames,
               const std::string& window) {
    const std::vector<std::string> benchArgs = {"--game",
                                                std::to_string(gameId),
                                                "--frames",
                                                std::to_string(frames),
                                                "--seed",
                                                s_seed,
                                                severalTouches ? "--monkey-touches" : "--monkey",
                                                s_tapChance,
                                                "--json"};
    const std::vector<std::string> arguments = withWindow(benchArgs, window);
    const onetap_test::ChildRunResult run = onetap_test::runChild(
        program, arguments, {{"ONETAP_BENCH_START_NS", std::to_string(monotonicNanoseconds())}},
        onetap_test::ChildErrors::Dropped);
    const std::string line = run.exitCode == 0 ? run.lastLine : std::string();
    rapidjson::Document summary;
    summary.Parse(line.c_str());
    if (line.empty() || summary.HasParseError() || !summary.IsObject() || !summary.HasMember("frame_ms")) {
        std::printf("game=%d failed\n", gameId);
        return;
    }
    const rapidjson::Value& frameMs = summary["frame_ms"];
    std::printf(
        "game=%d frames=%d median_ms=%.3f p99_ms=%.3f cpu_median_ms=%.3f cpu_p99_ms=%.3f launch_ms=%.1f "
        "peak_rss_mb=%.1f\n",
        gameId, summary["frames"].GetInt(), frameMs["median"].GetDouble(), frameMs["p99"].GetDouble(),
        frameMs["cpu_median"].GetDouble(), frameMs["cpu_p99"].GetDouble(),
        summary.HasMember("launch_ms") ? summary["launch_ms"].GetDouble() : -1.0,
        summary["peak_rss_mb"].GetDouble());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    int frames = s_defaultFrames;
    bool atDesignSize = false;
    std::vector<int> only;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const bool hasValue = i + 1 < argc;
        if (name == "--design-size") {
            atDesignSize = true;
        } else if (name == "--frames" && hasValue) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else if (name == "--game" && hasValue) {
            only.push_back(std::atoi(argv[++i]));
        } else {
            if (name != "--help" && name != "-h")
                std::fprintf(stderr, "bench-games: unknown option or missing value: %s\n", name.c_str());
            std::fputs(s_usage, name == "--help" || name == "-h" ? stdout : stderr);
            return name == "--help" || name == "-h" ? 0 : 2;
        }
    }
    const std::string program = autoplayPath(argv[0]);
    if (!std::filesystem::exists(program)) {
        std::fprintf(stderr, "bench-games: %s is not built\n", program.c_str());
        return 1;
    }
    registerAllGames();
    struct Benched {
        int gameId;
        bool severalTouches;
        std::string designSize; // "WxH"
    };
    std::vector<Benched> games = {{0, false, "640x960"}}; // the start screen first
    for (const GameRecord& record : registeredGames()) {
        const cocos2d::CCSize size = record.setsResolution ? record.designSize : cocos2d::CCSize(640, 960);
        games.push_back({record.gameId, record.severalTouches,
                         std::to_string(static_cast<int>(size.width)) + "x" +
                             std::to_string(static_cast<int>(size.height))});
    }
    std::printf(atDesignSize ? "# frames at each game's design size\n" : "# frames of 640 x 960\n");
    for (const Benched& game : games) {
        if (only.empty() || std::find(only.begin(), only.end(), game.gameId) != only.end())
            benchGame(program, game.gameId, game.severalTouches, frames, atDesignSize ? game.designSize : "");
    }
    return 0;
}
