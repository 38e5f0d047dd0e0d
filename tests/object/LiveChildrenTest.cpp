/*
 * Checks that a walk over a list's children yields just the live ones of a requested class, in
 * list order. Small test classes carry hand-made descriptors, each naming its parent, and the
 * tests fill a QelBase list with them, set flags and compare the names collected. The last test
 * changes the list from inside the loop body.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/LiveChildren.h"
#include "object/QelBase.h"
#include "object/RuntimeClass.h"

namespace {

// Two classes of the tree, one derived from the other, known to the walk only by descriptor.
struct LiveFruit : QelBase {
    explicit LiveFruit(std::string name, int weight = 0) : name(std::move(name)), weight(weight) {}
    static RuntimeClass* classDescriptor() {
        static RuntimeClass descriptor(RuntimeClass::hashName("LiveTestFruit"), "LiveTestFruit",
                                       QelBase::classDescriptor(), nullptr);
        return &descriptor;
    }
    RuntimeClass* getRuntimeClass() const override { return classDescriptor(); }
    std::string name;
    int weight;
};

struct Pear : LiveFruit {
    using LiveFruit::LiveFruit;
    // Hides the base's function of the same name, so liveChildren<Pear> asks for this descriptor.
    // Its parent link is what lets a walk for LiveFruit yield pears too.
    static RuntimeClass* classDescriptor() {
        static RuntimeClass descriptor(RuntimeClass::hashName("LiveTestPear"), "LiveTestPear",
                                       LiveFruit::classDescriptor(), nullptr);
        return &descriptor;
    }
    RuntimeClass* getRuntimeClass() const override { return classDescriptor(); }
};

// Has no descriptor of its own, so a walk for LiveFruit passes it over while the unfiltered walk
// counts it.
struct Stone : QelBase {};

template <class T>
std::vector<std::string> names(LiveChildren<T> range) {
    std::vector<std::string> out;
    for (T* child : range)
        out.push_back(child->name);
    return out;
}

bool heavierThan(const LiveFruit* fruit, int how) { return fruit->weight > how; }

} // namespace

TEST(LiveChildren, VisitsOnlyLiveChildrenOfTheClassInOrder) {
    QelBase list;
    LiveFruit apple("apple", 3);
    Pear pear("pear", 5);
    Stone stone;
    LiveFruit gone("gone", 9);
    LiveFruit asleep("asleep", 9);
    Pear last("last", 1);
    // A child to be skipped stands first and another just before the end, so skipping is tried at
    // the head and mid-list.
    for (BasicLink* child : std::vector<BasicLink*>{&gone, &apple, &stone, &pear, &asleep, &last})
        list.addLast(child);
    gone.pendingDelete = 1;
    asleep.inactive = 1;

    EXPECT_EQ(names(liveChildren<LiveFruit>(&list)), (std::vector<std::string>{"apple", "pear", "last"}));
    EXPECT_EQ(names(liveChildren<Pear>(&list)), (std::vector<std::string>{"pear", "last"}));
    // Both skipped fruits weigh 9 and would pass this limit, so their flags alone keep them out;
    // last, at 1, fails on weight.
    EXPECT_EQ(names(liveChildren<LiveFruit>(&list, &heavierThan, 2)), (std::vector<std::string>{"apple", "pear"}));
    EXPECT_EQ(names(liveChildren<LiveFruit>(&list, &heavierThan, 9)), std::vector<std::string>{});

    int all = 0;
    for (QelBase* child : liveChildren(&list)) {
        EXPECT_NE(child, &gone);
        EXPECT_NE(child, &asleep);
        ++all;
    }
    EXPECT_EQ(all, 4); // the stone too
    EXPECT_EQ(names(liveChildren<LiveFruit>(nullptr)), std::vector<std::string>{});
}

TEST(LiveChildren, TheBodyMayRemoveOrMarkTheCurrentChild) {
    QelBase list;
    LiveFruit a("a"), b("b"), c("c");
    list.addLast(&a);
    list.addLast(&b);
    list.addLast(&c);
    std::vector<std::string> seen;
    for (LiveFruit* fruit : liveChildren<LiveFruit>(&list)) {
        seen.push_back(fruit->name);
        // Unlinking a must not stop the walk from reaching b.
        if (fruit == &a)
            list.remove(fruit);
        else
            fruit->pendingDelete = 1;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
    // The list still holds b and c, but both are marked.
    EXPECT_EQ(names(liveChildren<LiveFruit>(&list)), std::vector<std::string>{});
}
