// A file of another target: its names may repeat those of the first target's files.
namespace {
constexpr double TICK = 0.5;
} // namespace
