#pragma once
// What the level controller asks of the level's goal, the first object of its houseList (the
// pig's house): whether the pig is inside it, which stops the level clock, and whether the pig
// and every piglet are home, which may complete the level. Both as the goal found them in its
// last tick.
class LevelGoal {
public:
    virtual bool pigInside() const = 0;
    virtual bool allHome() const = 0;

protected:
    ~LevelGoal() = default;
};
