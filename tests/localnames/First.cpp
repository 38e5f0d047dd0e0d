// A source file with a file-local name of every kind that the check reads (each repeats in
// Second.cpp), and declarations of names that are not file-local (each also in Second.cpp).
#include "Thing.h"

#define LOCAL_FLAG 1
#define ROW_OF(x)                                                                                                      \
    Row { x }

namespace {

constexpr double TICK = 1.0 / 60.0;

struct Row {
    int member = 0;
    static void shared();
};

enum Kind { WALKING, EVENT_EDITED };

using Journal = std::vector<std::string>;
typedef int Counter;

template <typename T>
T clampTo(T value, T low, T high) {
    return value < low ? low : value > high ? high : value;
}

void putVertex(Vertex& v, V3 position) { v.position = position; }

bool operator==(const Row& a, const Row& b) { return a.member == b.member; }
void PrintTo(const Row& row, std::ostream* out) { *out << row.member; }

namespace fs = std::filesystem;
using std::string;
struct Later;

} // namespace

#undef ROW_OF

static void helper() {}

namespace game {
static int count = 0;
const UColor GREEN(0, 255, 0, 255), RED(255, 0, 0, 255);
const char* title = "First";
extern const int LIMIT;
void shared(int value);
} // namespace game

Thing::Thing() : first{1}, second(2) {}

void Thing::draw() {
    int local = 0;
    static int calls = 0;
    local += calls;
}

// static int inComment = 0;
const char* const TEXT = "static int inText = 0;";
const char* const RAW = R"(static int inRaw = 0; })";

#if 0
static int notCompiled = 0;
#endif

TEST(Thing, Draws) { EXPECT_TRUE(true); }
