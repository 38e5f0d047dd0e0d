// The repeats of First.cpp's file-local names, each in another form where C++ has one, and the
// same names that are not file-local.
#include "Thing.h"

#define LOCAL_FLAG 2
#define ROW_OF(x)                                                                                                      \
    Row { x, x }

namespace {

const double TICK = 0.01;

class Row {
public:
    int member = 0;
    static void shared();
};

constexpr int EVENT_EDITED = 2;
enum class Mode { WALKING };

struct Journal {};
using Counter = long;

template <typename T>
T clampTo(T value) {
    return value;
}

void putVertex(Vertex& v, V3 position, UColor colour) {
    v.position = position;
    v.colour = colour;
}

bool operator==(const Row& a, const Row& b) { return a.member == b.member; }
void PrintTo(const Row& row, std::ostream* out) { *out << row.member; }

namespace fs = std::filesystem;
using std::string;
struct Later;

} // namespace

#undef ROW_OF

static int helper = 0;

namespace game {
namespace {
int count = 1;
}
constexpr int RED = 3;
const char* title = "Second";
extern const int LIMIT;
void shared(double value);
} // namespace game

void Thing::draw(int times) {
    int local = times;
    static int calls = 0;
    local += calls;
}

TEST(Thing, Draws) { EXPECT_FALSE(false); }
