#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <unistd.h>

namespace wf {
namespace {

// Runs the real program; returns its exit status with everything it wrote in output.
int RunGame(const std::string& arguments, std::string& output) {
    const std::string command = std::string("\"") + WF_GAME_PROGRAM + "\" " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> chunk{};
    while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) output.append(chunk.data(), n);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The catalogue played twice in one process through the start-up flow, the scene loads and the
// rope cutter: every sub-level is won by its hint order both times, and each round says so.
TEST(HintAutoplay, PlaysTheWholeCatalogueByItsHintsRoundAfterRound) {
    const std::filesystem::path data =
        std::filesystem::path(testing::TempDir()) / ("wf-autoplay-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::string output;
    EXPECT_EQ(RunGame("--headless --autoplay-hints 2 --assets \"" WF_ASSETS_DIR "\" --data-dir \"" + data.string() + "\"",
                  output),
              0)
        << output;
    std::regex round(R"(autoplay: round (\d) of 2: (\d+) levels, (\d+) sub-levels won, 0 lost, 0 undecided; memory)");
    int rounds = 0;
    for (std::sregex_iterator it(output.begin(), output.end(), round), end; it != end; ++it) {
        ++rounds;
        EXPECT_EQ(std::stoi((*it)[1]), rounds);
        EXPECT_GT(std::stoi((*it)[3]), std::stoi((*it)[2])) << "more sub-levels than levels";
    }
    EXPECT_EQ(rounds, 2) << output;
    EXPECT_NE(output.find("autoplay: memory after round 1"), std::string::npos) << output;
    std::filesystem::remove_all(data);
}

TEST(HintAutoplay, RefusesRoundsItCannotPlay) {
    for (const char* arguments : {"--headless --autoplay-hints 0", "--headless --autoplay-hints many",
                                  "--headless --autoplay-hints 1 --demo", "--headless --autoplay-hints 1 --level-file x.drawio"}) {
        std::string output;
        EXPECT_EQ(RunGame(arguments, output), 2) << arguments;
    }
}

}  // namespace
}  // namespace wf
