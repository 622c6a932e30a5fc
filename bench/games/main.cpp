// Game benchmark: every registered game, and the start screen, run headless by onetap-autoplay in a
// child process of its own (fresh data dir, fixed seed, seeded monkey input), one line each:
//   game=ID frames=N median_ms=... p99_ms=... launch_ms=... peak_rss_mb=...
// launch_ms runs from the moment the child is started to its first drawn frame.
// Usage: bench-games [--frames N] [--game ID]...
#include <sys/wait.h>
#include <unistd.h>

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

namespace {

const int s_defaultFrames = 1800;
const char* const s_seed = "1";
const char* const s_tapChance = "0.05";

std::string autoplayPath(const char* self) {
    return (std::filesystem::absolute(self).parent_path() / "onetap-autoplay").string();
}

long long monotonicNanoseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

/** Runs the runner with arguments; its last stdout line, or "" when it failed. */
std::string runChild(const std::string& program, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::string();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (FILE* quiet = std::freopen("/dev/null", "w", stderr))
            (void)quiet;
        setenv("ONETAP_BENCH_START_NS", std::to_string(monotonicNanoseconds()).c_str(), 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(NULL);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof(buffer))) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::string();
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    const size_t lineStart = output.rfind('\n');
    return lineStart == std::string::npos ? output : output.substr(lineStart + 1);
}

void benchGame(const std::string& program, int gameId, bool severalTouches, int frames) {
    const std::vector<std::string> arguments = {"--game",
                                                std::to_string(gameId),
                                                "--frames",
                                                std::to_string(frames),
                                                "--seed",
                                                s_seed,
                                                severalTouches ? "--monkey-touches" : "--monkey",
                                                s_tapChance,
                                                "--json"};
    const std::string line = runChild(program, arguments);
    rapidjson::Document summary;
    summary.Parse(line.c_str());
    if (line.empty() || summary.HasParseError() || !summary.IsObject() || !summary.HasMember("frame_ms")) {
        std::printf("game=%d failed\n", gameId);
        return;
    }
    const rapidjson::Value& frameMs = summary["frame_ms"];
    std::printf("game=%d frames=%d median_ms=%.3f p99_ms=%.3f launch_ms=%.1f peak_rss_mb=%.1f\n", gameId,
                summary["frames"].GetInt(), frameMs["median"].GetDouble(), frameMs["p99"].GetDouble(),
                summary.HasMember("launch_ms") ? summary["launch_ms"].GetDouble() : -1.0,
                summary["peak_rss_mb"].GetDouble());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    int frames = s_defaultFrames;
    std::vector<int> only;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--frames")
            frames = std::max(1, std::atoi(argv[i + 1]));
        else if (name == "--game")
            only.push_back(std::atoi(argv[i + 1]));
    }
    const std::string program = autoplayPath(argv[0]);
    if (!std::filesystem::exists(program)) {
        std::fprintf(stderr, "bench-games: %s is not built\n", program.c_str());
        return 1;
    }
    registerAllGames();
    std::vector<std::pair<int, bool>> games = {{0, false}}; // the start screen first
    for (const GameRecord& record : registeredGames())
        games.push_back({record.gameId, record.severalTouches});
    for (const auto& game : games) {
        if (only.empty() || std::find(only.begin(), only.end(), game.first) != only.end())
            benchGame(program, game.first, game.second, frames);
    }
    return 0;
}
