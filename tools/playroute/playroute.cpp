// Plays levels of the built game by their routes (tools/levelgen/Routes.cpp) headless, and says
// whether each was won:
//
//   u3_playroute <game folder> <level name>...  the levels named, e.g. build/game a1 a2
//   u3_playroute <game folder> --all            the 32 levels in order
//   u3_playroute --record <plan> <game folder> <level name>
//                                               plays the level by a plan (PlanHands.h) and
//                                               prints the route that the plan's hands pressed
//   u3_playroute --rate <n> --record <plan> ... the same at n frames a second (20 to 125; the
//                                               routes' own rate is 60), as a slower or faster
//                                               machine plays it; the route printed counts those
//                                               frames
//   u3_playroute --record-all <game folder>     plays every level by its own plan (its
//                                               description's), and writes the routes recorded
//                                               into tools/levelgen/Routes.cpp (a level whose
//                                               plan does not win it within its par time, above
//                                               half of it and, on a bonus level, with all its
//                                               sweets, keeps its route and fails the command);
//                                               each plan is also played at the other frame
//                                               rates of OTHER_RATES, and must win within par
//                                               there too
//   u3_playroute --check-all <game folder> [<level name>...]
//                                               records every plan (or those of the levels
//                                               named) as --record-all does but writes nothing:
//                                               fails when a level's committed route is not what
//                                               its plan records
//   u3_playroute --details <game folder> ...    also, under each level's line, the sweets, secrets
//                                               and lives the route took or lost
//   u3_playroute --trace <n> <game folder> ...  also every n frames of play, on standard error:
//                                               the frame, the level clock, the pig (position,
//                                               velocity, on the ground or not, the x of its
//                                               respawn point, what it carries), every apple (position and a letter:
//                                               h hanging, f free, b in a basket, s spoiled),
//                                               every platform, every other thing that
//                                               travels a path (creatures) and every piglet
//
// One line a level: "<level>: won in <seconds> s (par <seconds> s), apples <got>/<needed>,
// state <hash>" ("not won" in place of "won" when the route does not win it); the hash is taken
// of the level's whole state once play ended, so two runs of one route must agree. A last line
// gives the benchmark: the wall time of the whole run and of a frame of play. The exit code is 0
// when every level played was won (and, recording them all, every plan recorded), 1 when one
// was not, 2 on a wrong command line or game folder.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "LevelDescriptions.h"
#include "PlanHands.h"
#include "RoutePlayer.h"
#include "RoutesFile.h"
#include "game/pig/Apple.h"
#include "game/pig/Basket.h"
#include "game/pig/Cargo.h"
#include "game/pig/Pig.h"
#include "game/pig/Piglet.h"
#include "game/pig/Umbrella.h"
#include "game/pig/WingedHat.h"
#include "game/world/GameController.h"
#include "game/mechanisms/Platform.h"
#include "game/world/PathFollower.h"
#include "object/BasicLink.h"

namespace {

int usage(const char* program) {
    fprintf(stderr,
            "usage: %s [--details] [--trace <frames>] [--record <plan> [--rate <frames a second>]] <game folder> "
            "<level name>...|--all\n"
            "       %s --record-all <game folder>\n"
            "       %s --check-all <game folder> [<level name>...]\n",
            program, program, program);
    return 2;
}

// Keeps what the hands held in each frame, and writes it as a route.
class RecordingHands : public playroute::Hands {
public:
    explicit RecordingHands(playroute::Hands& hands) : hands(hands) {}
    unsigned controls(int frame, GameController& level) override {
        const unsigned held = hands.controls(frame, level);
        frames.resize(static_cast<size_t>(frame) + 1, 0u);
        frames[static_cast<size_t>(frame)] = held;
        return held;
    }
    bool finished(int frame) const override { return hands.finished(frame); }

    std::string route() const {
        struct Run {
            int from, until;
            char letter;
        };
        std::vector<Run> runs;
        const char letters[] = "LRJCU";
        for (unsigned c = 0; c < 5; ++c)
            for (size_t f = 0; f < frames.size();) {
                if (!(frames[f] & (1u << c))) {
                    ++f;
                    continue;
                }
                size_t end = f;
                while (end < frames.size() && frames[end] & (1u << c))
                    ++end;
                runs.push_back({static_cast<int>(f), static_cast<int>(end), letters[c]});
                f = end;
            }
        std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.from < b.from; });
        std::string text;
        for (const Run& run : runs) {
            if (!text.empty())
                text += ' ';
            text += run.letter + std::to_string(run.from);
            if (run.until > run.from + 1)
                text += '-' + std::to_string(run.until);
        }
        return text;
    }

private:
    playroute::Hands& hands;
    std::vector<unsigned> frames;
};

// The plan being recorded, whose step the trace shows.
const playroute::PlanHands* tracedPlan = nullptr;

void trace(int frame, GameController& level) {
    const Pig* pig = static_cast<const Pig*>(level.findPig());
    if (tracedPlan)
        fprintf(stderr, "%-8s", tracedPlan->currentStep().c_str());
    fprintf(stderr, "%5d %7.2f s  pig %7.1f %7.1f  v %6.1f %6.1f %s", frame, level.levelStats.time,
            pig->physPoint.position.x, pig->physPoint.position.y, pig->velocity.x, pig->velocity.y,
            pig->state == Pig::STATE_FAINTED ? "fainted"
            : pig->groundSegment.get()       ? "ground"
                                             : "air   ");
    fprintf(stderr, "  respawn %.0f", pig->respawnPoint.x);
    if (const Cargo* carried = pig->pCarried.get())
        fprintf(stderr, "  carries %s",
                dynamic_cast<const Basket*>(carried)      ? "a basket"
                : dynamic_cast<const WingedHat*>(carried) ? "the hat"
                : dynamic_cast<const Umbrella*>(carried)  ? "the umbrella"
                                                          : "the compass");
    fprintf(stderr, "  sweets %d  apples %d/%d:", level.levelStats.sweetsGot, level.levelStats.applesGot,
            level.levelStats.applesTotal);
    for (BasicLink* node = level.appleList->firstChild; node; node = node->next) {
        const Apple* apple = static_cast<const Apple*>(static_cast<QelBase*>(node));
        const char mark = apple->bSpoiled ? 's' : apple->pSlot ? 'b' : apple->bResting ? 'h' : 'f';
        fprintf(stderr, " %.0f,%.0f%c", apple->physPoint.position.x, apple->physPoint.position.y, mark);
    }
    fprintf(stderr, "  platforms:");
    for (BasicLink* node = level.objectList->firstChild; node; node = node->next)
        if (const Platform* platform = dynamic_cast<const Platform*>(static_cast<QelBase*>(node)))
            fprintf(stderr, " %.0f,%.0f", platform->position.x, platform->position.y);
    fprintf(stderr, "  creatures:");
    for (BasicLink* node = level.objectList->firstChild; node; node = node->next)
        if (const PathFollower* walker = dynamic_cast<const PathFollower*>(static_cast<QelBase*>(node));
            walker && !dynamic_cast<const Platform*>(walker))
            fprintf(stderr, " %.0f,%.0f", walker->position.x, walker->position.y);
    fprintf(stderr, "  piglets:");
    for (BasicLink* node = level.pigletList->firstChild; node; node = node->next) {
        const Piglet* piglet = static_cast<const Piglet*>(static_cast<QelBase*>(node));
        fprintf(stderr, " %.0f,%.0f", piglet->physPoint.position.x, piglet->physPoint.position.y);
    }
    fprintf(stderr, "\n");
}

// The frame rates, besides the routes' own, at which every plan must win its level: the game's
// default of 100 frames a second and a slow machine's 30 (players may set 25 to 125).
constexpr int OTHER_RATES[] = {100, 30};
// The frame rates the route tool plays at.
constexpr int SLOWEST_RATE = 20;
constexpr int FASTEST_RATE = 125;

// Two routes won closer in time than this are won in the same time.
constexpr double SAME_TIME = 0.005;

// Why a recorded plan does not make a level's route, or null when it does: a route wins its
// level within its par time and above half of it, with all the apples it asks for, and on a
// bonus level with all its sweets.
const char* fault(const playroute::RouteResult& result) {
    if (!result.won)
        return "the plan does not win the level";
    if (result.time >= result.parTime)
        return "the plan is slower than the par time";
    if (result.time <= 0.5 * result.parTime)
        return "the par time is more than twice the plan's time";
    if (result.applesNeeded == 0 && result.sweetsGot < result.sweetsTotal)
        return "the plan leaves sweets";
    return nullptr;
}

// The numbers of the levels the arguments name ("--all" names every level), in their order. False,
// said on the error stream, when an argument names no level.
bool levelNumbers(const char* program, char** from, char** to, std::vector<int>& numbers) {
    const auto& levels = levelgen::levelDescriptions();
    for (char** a = from; a != to; ++a) {
        const std::string which = *a;
        const size_t before = numbers.size();
        for (size_t i = 0; i < levels.size(); ++i)
            if (which == "--all" || which == levels[i].name)
                numbers.push_back(static_cast<int>(i));
        if (numbers.size() == before) {
            fprintf(stderr, "%s: no level is named '%s'\n", program, which.c_str());
            return false;
        }
    }
    return true;
}

// Records every level's route from its plan and writes the routes file; a level whose plan
// makes no route keeps the one it had. Checking, writes nothing and fails when a route recorded
// is not the level's committed one.
int recordAll(const char* program, const std::string& folder, bool check, const std::vector<int>& only) {
    playroute::RoutePlayer player;
    std::string error;
    if (!player.open(folder, error)) {
        fprintf(stderr, "%s: %s\n", program, error.c_str());
        return 2;
    }
    const auto& levels = levelgen::levelDescriptions();
    std::vector<std::pair<std::string, std::string>> routes;
    // The times of the routes recorded: no two levels are won in the same time.
    std::vector<std::pair<double, std::string>> times;
    int kept = 0;
    size_t played = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const levelgen::LevelDescription& level = levels[i];
        if (!only.empty() && std::find(only.begin(), only.end(), static_cast<int>(i)) == only.end())
            continue;
        ++played;
        std::string route = level.route ? level.route : "";
        playroute::PlanHands plan;
        const char* why = nullptr;
        if (!level.plan || !*level.plan) {
            printf("%s", level.name);
            why = "the level has no plan";
        } else if (!plan.parse(level.plan, error)) {
            printf("%s: %s", level.name, error.c_str());
            why = "the plan is no plan";
        } else {
            RecordingHands hands(plan);
            const playroute::RouteResult result = player.play(static_cast<int>(i), hands, levelgen::FRAME_STEP);
            printf("%s: %s in %.2f s (par %.2f s, half %.2f s), apples %d/%d, sweets %d/%d", level.name,
                   result.won ? "won" : "not won", result.time, result.parTime, 0.5 * result.parTime, result.applesGot,
                   result.applesNeeded, result.sweetsGot, result.sweetsTotal);
            why = fault(result);
            // Whatever the machine's frame rate, the plan wins.
            for (int rate : OTHER_RATES) {
                if (why)
                    break;
                playroute::PlanHands other(1.0 / rate);
                other.parse(level.plan, error);
                const playroute::RouteResult at = player.play(static_cast<int>(i), other, 1.0 / rate);
                printf("; at %d frames a second %s in %.2f s", rate, at.won ? "won" : "not won", at.time);
                if (!at.won)
                    why = "the plan does not win the level at another frame rate";
                else if (at.time >= at.parTime)
                    why = "the plan is slower than the par time at another frame rate";
            }
            if (!why) {
                if (check && hands.route() != route)
                    why = "the committed route is not what the plan records";
                route = hands.route();
                times.push_back({result.time, level.name});
            }
        }
        if (check)
            printf(why ? ": %s\n" : ": the committed route\n", why);
        else
            printf(why ? ": %s; the route stays as it was\n" : ": recorded\n", why);
        kept += why ? 1 : 0;
        routes.push_back({level.name, route});
        fflush(stdout);
    }
    std::sort(times.begin(), times.end());
    int same = 0;
    for (size_t i = 1; i < times.size(); ++i)
        if (times[i].first - times[i - 1].first <= SAME_TIME) {
            printf("%s and %s are won in the same time: change one plan\n", times[i - 1].second.c_str(),
                   times[i].second.c_str());
            ++same;
        }
    if (check) {
        printf("%zu of %zu levels' routes are what their plans record\n", played - static_cast<size_t>(kept), played);
        return kept || same ? 1 : 0;
    }
    if (!playroute::writeRoutes(U3_ROUTES_FILE, playroute::routesSource(routes), error)) {
        fprintf(stderr, "%s: %s\n", program, error.c_str());
        return 2;
    }
    printf("%zu of %zu levels recorded into %s\n", levels.size() - static_cast<size_t>(kept), levels.size(),
           U3_ROUTES_FILE);
    return kept || same ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && strcmp(argv[1], "--record-all") == 0)
        return recordAll(argv[0], argv[2], false, {});
    if (argc >= 3 && strcmp(argv[1], "--check-all") == 0) {
        std::vector<int> only;
        if (!levelNumbers(argv[0], argv + 3, argv + argc, only))
            return usage(argv[0]);
        return recordAll(argv[0], argv[2], true, only);
    }
    int traceEvery = 0;
    int rate = 0;
    const char* plan = nullptr;
    bool details = false;
    int first = 1;
    while (argc - first > 2 && argv[first][0] == '-' && argv[first][1] == '-') {
        if (strcmp(argv[first], "--details") == 0) {
            details = true;
            first += 1;
            continue;
        }
        if (strcmp(argv[first], "--trace") == 0) {
            traceEvery = atoi(argv[first + 1]);
            if (traceEvery < 1)
                return usage(argv[0]);
        } else if (strcmp(argv[first], "--record") == 0) {
            plan = argv[first + 1];
        } else if (strcmp(argv[first], "--rate") == 0) {
            rate = atoi(argv[first + 1]);
            if (rate < SLOWEST_RATE || rate > FASTEST_RATE)
                return usage(argv[0]);
        } else {
            return usage(argv[0]);
        }
        first += 2;
    }
    if (argc - first < 2)
        return usage(argv[0]);
    const std::string folder = argv[first];
    const auto& levels = levelgen::levelDescriptions();
    std::vector<int> numbers;
    if (!levelNumbers(argv[0], argv + first + 1, argv + argc, numbers))
        return usage(argv[0]);
    // A committed route counts frames of its own rate: only a plan is played at another.
    if ((plan && numbers.size() != 1) || (rate && !plan))
        return usage(argv[0]);
    const double frameStep = rate ? 1.0 / rate : levelgen::FRAME_STEP;

    const auto start = std::chrono::steady_clock::now();
    playroute::RoutePlayer player;
    std::string error;
    if (!player.open(folder, error)) {
        fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 2;
    }
    int lost = 0;
    long frames = 0;
    for (int number : numbers) {
        const levelgen::LevelDescription& level = levels[static_cast<size_t>(number)];
        std::vector<levelgen::Press> route;
        if (!levelgen::parseRoute(level.route ? level.route : "", route, error)) {
            fprintf(stderr, "%s: the route of %s is no route: %s\n", argv[0], level.name, error.c_str());
            return 2;
        }
        playroute::RouteHands routeHands(route);
        playroute::PlanHands planHands(frameStep);
        if (plan && !planHands.parse(plan, error)) {
            fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
            return 2;
        }
        RecordingHands hands(plan ? static_cast<playroute::Hands&>(planHands) : routeHands);
        tracedPlan = plan ? &planHands : nullptr;
        const auto watcher = [traceEvery](int frame, GameController& level) {
            if (frame % traceEvery == 0)
                trace(frame, level);
        };
        const playroute::RouteResult result =
            player.play(number, hands, frameStep, traceEvery ? watcher : std::function<void(int, GameController&)>());
        if (plan)
            printf("route: %s\n", hands.route().c_str());
        frames += result.frames;
        lost += result.won ? 0 : 1;
        printf("%s: %s in %.2f s (par %.2f s), apples %d/%d, state %s\n", level.name, result.won ? "won" : "not won",
               result.time, result.parTime, result.applesGot, result.applesNeeded, result.stateHash.c_str());
        if (details) {
            printf("  sweets %d/%d, secrets %d/%d, lives lost %d\n", result.sweetsGot, result.sweetsTotal,
                   result.secretsFound, result.secretsTotal, result.livesLost);
            if (!result.sweetsLeft.empty()) {
                printf("  sweets left at");
                for (const auto& [x, y] : result.sweetsLeft)
                    printf(" %.0f,%.0f", x, y);
                printf("\n");
            }
        }
        fflush(stdout);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("benchmark: %zu route%s in %.2f s of wall time, %ld frames of play, %.3f ms a frame\n", numbers.size(),
           numbers.size() == 1 ? "" : "s", seconds, frames,
           frames > 0 ? seconds * 1000.0 / static_cast<double>(frames) : 0.0);
    return lost ? 1 : 0;
}
