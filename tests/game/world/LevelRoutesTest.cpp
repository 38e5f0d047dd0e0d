// The levels' routes, played by the route player (u3_playroute) on the built game twice, each
// run a process of its own: every route wins its level, within the level's par time and above
// half of it, with all the apples it asks for (a bonus level with all its sweets); no two routes
// take the same time; and the second run ends in exactly the state of the first. Every route is
// also what its level's plan records, so that a plan changed without recording fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <future>
#include <sys/wait.h>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "LevelDescriptions.h"

namespace {

struct Outcome {
    bool won = false;
    double time = 0.0;
    double par = 0.0;
    int applesGot = 0;
    int applesNeeded = 0;
    int sweetsGot = 0;
    int sweetsTotal = 0;
    std::string hash;
};

struct PlayerRun {
    int exitCode = -1;
    std::map<std::string, Outcome> levels;
    bool benchmark = false;
    std::string output;
};

// The levels whose worlds have their routes: a world is designed, and routed, as a whole.
std::vector<std::string> routedLevels() {
    std::vector<std::string> names;
    for (const levelgen::LevelDescription& level : levelgen::levelDescriptions())
        if (level.route && *level.route)
            names.push_back(level.name);
    return names;
}

PlayerRun playRoutes(const std::vector<std::string>& names) {
    std::string command = std::string(U3_PLAYROUTE) + " --details " + U3_GAME_DIR;
    for (const std::string& name : names)
        command += " " + name;
    PlayerRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> line{};
    const std::regex result(R"(([a-h][1239]): (won|not won) in ([0-9.]+) s \(par ([0-9.]+) s\), apples )"
                            R"(([0-9]+)/([0-9]+), state ([0-9a-f]+))");
    const std::regex details(R"(  sweets ([0-9]+)/([0-9]+), secrets .*)");
    std::string last;
    while (fgets(line.data(), static_cast<int>(line.size()), pipe)) {
        const std::string text(line.data());
        run.output += text;
        std::smatch m;
        if (std::regex_search(text, m, result)) {
            Outcome& o = run.levels[m[1]];
            o.won = m[2] == "won";
            o.time = std::stod(m[3]);
            o.par = std::stod(m[4]);
            o.applesGot = std::stoi(m[5]);
            o.applesNeeded = std::stoi(m[6]);
            o.hash = m[7];
            last = m[1];
        } else if (std::regex_search(text, m, details) && !last.empty()) {
            run.levels[last].sweetsGot = std::stoi(m[1]);
            run.levels[last].sweetsTotal = std::stoi(m[2]);
        } else if (text.rfind("benchmark: ", 0) == 0) {
            run.benchmark = true;
        }
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(LevelRoutes, EveryWorldIsRoutedAsAWhole) {
    const std::vector<std::string> names = routedLevels();
    for (const std::string& name : names)
        for (const char stage : {'1', '2', '3', '9'})
            EXPECT_NE(std::find(names.begin(), names.end(), std::string{name[0], stage}), names.end())
                << name << " has a route but " << name[0] << stage << " has none";
}

// What the route player says when run with these arguments, and its exit code (-1 when it did
// not run or did not exit).
std::string runPlayer(const std::string& arguments, int& exitCode) {
    exitCode = -1;
    FILE* pipe = popen((std::string(U3_PLAYROUTE) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe)
        return "";
    std::string output;
    std::array<char, 4096> line{};
    while (fgets(line.data(), static_cast<int>(line.size()), pipe))
        output += line.data();
    const int status = pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

// Every plan recorded at 60, 100 and 30 frames a second: the levels in four shares, each checked
// by a process of its own at the same time (every level is played three times).
TEST(LevelRoutes, EveryRouteIsWhatItsPlanRecords) {
    constexpr size_t SHARES = 4;
    const auto& levels = levelgen::levelDescriptions();
    std::vector<std::string> names[SHARES];
    for (size_t i = 0; i < levels.size(); ++i)
        names[i % SHARES].push_back(levels[i].name);
    std::future<std::pair<std::string, int>> runs[SHARES];
    for (size_t k = 0; k < SHARES; ++k) {
        std::string arguments = std::string("--check-all ") + U3_GAME_DIR;
        for (const std::string& name : names[k])
            arguments += " " + name;
        runs[k] = std::async(std::launch::async, [arguments] {
            int exitCode = -1;
            std::string output = runPlayer(arguments, exitCode);
            return std::pair{output, exitCode};
        });
    }
    for (size_t k = 0; k < SHARES; ++k) {
        const auto [output, exitCode] = runs[k].get();
        EXPECT_EQ(exitCode, 0) << "record the routes again with u3_playroute --record-all:\n" << output;
        const std::string count = std::to_string(names[k].size());
        EXPECT_NE(output.find(count + " of " + count + " levels' routes are what their plans record"),
                  std::string::npos)
            << output;
    }
}

// A climbing walk (">X^") backs off and jumps at what it stands stuck against; a pig that gathers
// speed slowly, as from a standstill on ice, makes little way in its first frames but is not
// stuck: on g1's rink, where the pig starts, it walks left and never turns back or jumps.
TEST(LevelRoutes, AClimbingWalkOnIceGathersSpeedRatherThanJumping) {
    int exitCode = -1;
    const std::string output = runPlayer(std::string("--record \"<-2000^\" ") + U3_GAME_DIR + " g1", exitCode);
    std::smatch route;
    ASSERT_TRUE(std::regex_search(output, route, std::regex("route: ([^\n]*)"))) << output;
    EXPECT_TRUE(std::regex_match(route[1].str(), std::regex("L0-[0-9]+"))) << route[1];
}

// A plan played at another frame rate (as a slower or faster machine runs the game) counts its
// frames in sixtieths of a second: a second of walking is 30 frames at 30 a second and 100 at 100;
// the route printed counts the frames of that rate. A rate outside what players can set is no
// rate.
TEST(LevelRoutes, APlanAtAnotherFrameRateKeepsItsTimes) {
    struct Case {
        const char* rate;
        const char* route; // empty: refused
    };
    const Case cases[] = {{"30", "R0-30"}, {"100", "R0-100"}, {"125", "R0-125"}, {"19", ""}, {"126", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        int exitCode = -1;
        const std::string output =
            runPlayer(std::string("--rate ") + c.rate + " --record \"r60 .30\" " + U3_GAME_DIR + " a1", exitCode);
        std::smatch route;
        if (!*c.route) {
            EXPECT_EQ(exitCode, 2) << output;
            continue;
        }
        ASSERT_TRUE(std::regex_search(output, route, std::regex("route: ([^\n]*)"))) << output;
        EXPECT_EQ(route[1].str(), c.route);
    }
}

// "P" pushes its apple home; one that the push rolls part way up a step too steep for the pig
// rolls back to the step's foot whenever the pig backs off for a run-up, and is kicked up the
// step by a jump without Use. b1's apple at 500 rolls into the hollow before the shelf at 1000,
// whose end is such a step (some 115 high over 60 across): the push takes it over the shelf and
// home in one go, in under 10 s (worked to and fro at the step's foot, it took 17 s).
TEST(LevelRoutes, APushKicksItsAppleUpAStepTooSteepForThePig) {
    int exitCode = -1;
    const std::string output = runPlayer(std::string("--trace 1 --record \"A500 P\" ") + U3_GAME_DIR + " b1", exitCode);
    EXPECT_NE(output.find("b1: not won in"), std::string::npos) << output;
    EXPECT_NE(output.find("apples 1/5"), std::string::npos) << "the apple is home";
    const std::regex pushing("\nP +([0-9]+) ");
    std::vector<int> frames;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), pushing); it != std::sregex_iterator(); ++it)
        frames.push_back(std::stoi((*it)[1]));
    ASSERT_FALSE(frames.empty()) << output;
    EXPECT_LT(frames.back() - frames.front(), 600);
}

// The frame in which the route recorded from the plan on the level first holds the control (its
// letter in the route: L, R, J, C or U), or -1.
int firstFrameHolding(char control, const std::string& plan, const std::string& level) {
    int exitCode = -1;
    const std::string output = runPlayer("--record \"" + plan + "\" " + U3_GAME_DIR + " " + level, exitCode);
    std::smatch press;
    const std::string letter(1, control);
    if (!std::regex_search(output, press, std::regex("route: [^" + letter + "\\n]*" + letter + "([0-9]+)")))
        return -1;
    return std::stoi(press[1]);
}
int firstRightFrame(const std::string& plan, const std::string& level) { return firstFrameHolding('R', plan, level); }
int firstJumpFrame(const std::string& plan, const std::string& level) { return firstFrameHolding('J', plan, level); }

// "G" waits for a geyser to end an eruption: d9's geysers rest 3 s and erupt 1.5 s in turns, so
// the first wait ends within one round of them and each wait more takes one round, whatever the
// pig does.
TEST(LevelRoutes, AWaitForAGeyserEndsWithEachEruption) {
    const int one = firstRightFrame("G-1300 r1", "d9");
    const int two = firstRightFrame("G-1300 G-1300 r1", "d9");
    const int three = firstRightFrame("G-1300 G-1300 G-1300 r1", "d9");
    constexpr int ROUND = 270; // 4.5 s of frames
    EXPECT_GT(one, 0);
    EXPECT_LE(one, ROUND);
    EXPECT_NEAR(two - one, ROUND, 3);
    EXPECT_EQ(three - two, two - one);
}

// "F" waits for a creature to walk off to the far end of its beat, "N" for it to come to the near
// one: d2's first bear walks from -850 (nearer the pig's start) to -690 and back, and each wait
// ends with the bear at its end, as the trace of the step after it shows (its body, which the
// trace gives, leans a few units down the trench's slope: -848 and -684). "N-850:60" ends already
// once the bear, coming, is within 60 of -850; walking away within that reach ends nothing.
TEST(LevelRoutes, AWaitForACreatureEndsAtTheEndOfItsBeat) {
    const struct {
        const char* plan;
        float bearX;
    } cases[] = {{"N-850 r1", -848.0f},
                 {"F-850 r1", -684.0f},
                 {"N-850 F-850 N-850 r1", -848.0f},
                 {"N-850:60 r1", -788.0f},
                 {"N-850 N-850:60 r1", -788.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plan);
        int exitCode = -1;
        const std::string output =
            runPlayer("--trace 1 --record \"" + std::string(c.plan) + "\" " + U3_GAME_DIR + " d2", exitCode);
        std::smatch bear;
        ASSERT_TRUE(std::regex_search(output, bear, std::regex("\nr1 [^\n]*creatures: (-?[0-9]+),")));
        EXPECT_NEAR(std::stof(bear[1]), c.bearX, 5.0f);
    }
}

// "~" boards a lift that waits for its lever's first pull and ends aboard it, where it stands
// still at the foot of its way; pulled from there ("U"), the lever sends it up, and a "~" begun
// aboard rides it to the top. h3's lift rests at y 709 under the arch and rises to 1141.
TEST(LevelRoutes, ALiftThatWaitsForItsLeverIsBoardedThenRiddenOnceItIsPulled) {
    const std::string toTheLift = "<3189.10 U .60 <2581.80 ^ _ <2300.00 G1960 <2180.05 ^ _ <1872.90 ^ _ <928.80 ^ _ "
                                  "<-618.70 ^ _ <-1220.10 ^ _ <-2100 ";
    const struct {
        const char* steps;
        float liftY;
    } cases[] = {{"~ r1", 709.0f}, {"~ <-1905 U ~ r1", 1141.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        int exitCode = -1;
        const std::string output =
            runPlayer("--trace 1 --record \"" + toTheLift + c.steps + "\" " + U3_GAME_DIR + " h3", exitCode);
        std::smatch at;
        ASSERT_TRUE(std::regex_search(
            output, at,
            std::regex(
                "\nr1 +[0-9]+ +[0-9.]+ s  pig +(-?[0-9.]+) +([0-9.]+) [^\n]* ground [^\n]*platforms: -1884,([0-9]+)")))
            << output;
        EXPECT_NEAR(std::stof(at[1]), -1884.0f, 64.0f) << "the pig stands on the lift";
        EXPECT_NEAR(std::stof(at[3]), c.liftY, 3.0f);
        EXPECT_NEAR(std::stof(at[2]), c.liftY + 12.0f, 3.0f);
    }
}

// "W" waits until the apples sent off have settled: on d2 the pig kicks the two apples off the
// springboard's ledge and they roll far down the hill. Where the wait ends, every loose apple
// lies where it lay half a second before; with nothing rolling, as at a1's start, it ends after
// that half second: its 30 frames are the first ones of the plan, the jump comes in the last.
TEST(LevelRoutes, AWaitForTheApplesEndsOnceTheyLieStill) {
    EXPECT_EQ(firstJumpFrame("W ^", "a1"), 29);
    int exitCode = -1;
    const std::string output =
        runPlayer(std::string("--trace 1 --record \"<-2828.30 .24 >-2447.80u W ^\" ") + U3_GAME_DIR + " d2", exitCode);
    std::smatch jump;
    ASSERT_TRUE(std::regex_search(output, jump, std::regex("route: [^\n]* J([0-9]+)"))) << output;
    const int frame = std::stoi(jump[1]);
    const auto apples = [&](int f) {
        std::smatch line;
        const std::regex at("\n[^\n]* " + std::to_string(f) +
                            " +[0-9.]+ s  pig [^\n]*apples [0-9]+/[0-9]+:([^\n]*)  platforms");
        return std::regex_search(output, line, at) ? line[1].str() : std::string("none");
    };
    EXPECT_EQ(apples(frame - 1), apples(frame - 30));
    EXPECT_NE(apples(frame - 1), "none");
    // The walk that kicked them ended well before they stopped rolling.
    EXPECT_GT(frame, firstJumpFrame("<-2828.30 .24 >-2447.80u ^", "d2") + 60);
}

// "^^" jumps again at the top of the flight (the winged hat's second jump): a jump from the ground
// at 768 units a second under a gravity of 2048 stops rising after 0.375 s, some 23 frames; a pig
// standing on the ground is at no height to wait for and jumps at once (after the frame that lets
// go of the keys).
TEST(LevelRoutes, AJumpAtTheTopWaitsUntilThePigStopsRising) {
    int exitCode = -1;
    std::smatch jumps;
    const std::string rising = runPlayer(std::string("--record \"^ ^^\" ") + U3_GAME_DIR + " a1", exitCode);
    ASSERT_TRUE(std::regex_search(rising, jumps, std::regex("route: J0 J([0-9]+)\n"))) << rising;
    EXPECT_GE(std::stoi(jumps[1]), 22);
    EXPECT_LE(std::stoi(jumps[1]), 26);
    const std::string standing = runPlayer(std::string("--record \".10 ^^\" ") + U3_GAME_DIR + " a1", exitCode);
    EXPECT_NE(standing.find("route: J11\n"), std::string::npos) << standing;
}

// "@X" flies to X: on f9 the pig, holding the umbrella, jumps straight up at the edge of the cliff
// and must steer its float right through the two rows of sweets that hang over the meadow below
// (ten of them; the eight on the cliff top are taken on the way to the umbrella), then come down
// at X; told to come down at -2400 it leaves the sweets past X and stands there. Up f9's stair of
// crates, where the pig bounces as it lands against the next crate, each jump waits for the landing
// before it, or it would be lost in the bounce and the pig would walk at the crate for good.
TEST(LevelRoutes, AFlightSteersThroughTheSweetsOnTheWayAndComesDownAtItsPlace) {
    const std::string toTheCliff = ".360 <-3820.90 =C1 >-3000 .30 ^ ";
    const std::string toTheStair =
        ".360 <-3820.90 =C1 >-2953.70 ^ @-2000 >-1521.40 =U1 .100 >-87.30 =U1 @907.50 >1000^ ";
    const struct {
        std::string plan;
        float x, y;
        int sweets;
    } cases[] = {{toTheCliff + "@-2000", -2000.0f, 258.0f, 18},
                 {toTheCliff + "@-2400", -2400.0f, 253.0f, 15},
                 {toTheStair + "@1050 ^ @1178 ^ @1306", 1306.0f, 506.0f, 33}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plan);
        int exitCode = -1;
        const std::string output =
            runPlayer("--trace 1 --record \"" + c.plan + " r1\" " + U3_GAME_DIR + " f9", exitCode);
        std::smatch at;
        ASSERT_TRUE(std::regex_search(
            output, at,
            std::regex("\nr1 +[0-9]+ +[0-9.]+ s  pig +(-?[0-9.]+) +([0-9.]+) [^\n]* ground [^\n]* sweets ([0-9]+) ")))
            << output;
        EXPECT_NEAR(std::stof(at[1]), c.x, 12.0f);
        EXPECT_NEAR(std::stof(at[2]), c.y, 3.0f);
        EXPECT_EQ(std::stoi(at[3]), c.sweets);
    }
}

// One test for both runs: the routes are the longest part of the suite, and each run plays them
// all; the two play side by side.
TEST(LevelRoutes, EveryRouteWinsItsLevelWithinItsParTimeAndReplaysExactly) {
    const std::vector<std::string> names = routedLevels();
    ASSERT_FALSE(names.empty());
    // The second play, which must replay the first exactly, runs beside it in a process of its own.
    std::future<PlayerRun> again = std::async(std::launch::async, playRoutes, names);
    const PlayerRun first = playRoutes(names);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(first.benchmark) << "no benchmark figure:\n" << first.output;
    ASSERT_EQ(first.levels.size(), names.size()) << first.output;
    std::vector<std::pair<double, std::string>> times;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Outcome& o = first.levels.at(name);
        const bool bonus = name[1] == '9';
        EXPECT_TRUE(o.won);
        EXPECT_LT(o.time, o.par) << "the route is slower than the par time";
        EXPECT_GT(o.time, 0.5 * o.par) << "the par time is more than twice the route's time";
        EXPECT_GE(o.applesGot, o.applesNeeded);
        if (bonus) {
            EXPECT_EQ(o.applesNeeded, 0);
            EXPECT_GT(o.sweetsTotal, 0);
            EXPECT_EQ(o.sweetsGot, o.sweetsTotal) << "a bonus route leaves sweets";
        } else {
            EXPECT_GT(o.applesNeeded, 0);
        }
        times.push_back({o.time, name});
    }
    std::sort(times.begin(), times.end());
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GT(times[i].first - times[i - 1].first, 0.005)
            << times[i - 1].second << " and " << times[i].second << " are won in the same time";

    const PlayerRun second = again.get();
    ASSERT_EQ(second.exitCode, first.exitCode) << second.output;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_EQ(second.levels.count(name), 1u) << second.output;
        EXPECT_FALSE(first.levels.at(name).hash.empty());
        EXPECT_EQ(second.levels.at(name).hash, first.levels.at(name).hash);
        EXPECT_EQ(second.levels.at(name).time, first.levels.at(name).time);
    }
}

} // namespace
