/*
 * Checks that names lead to resources and resources back to names, and that adding a name twice or
 * requiring an unknown one ends the program.
 */
#include <gtest/gtest.h>

#include "FatalPath.h"
#include "engine/ResourceManager.h"

namespace {
// The manager never looks inside what it names, so any distinct addresses will do.
int storage[3];
QelBase* object(int i) { return reinterpret_cast<QelBase*>(&storage[i]); }
} // namespace

TEST(ResourceManager, NamesInBothDirections) {
    ResourceManager rm;
    rm.addResource("mousePointer", object(0));
    rm.addResource("MousePointer", object(1)); // case makes a different name
    rm.addResource("alias", object(0));
    rm.addResource("gui:0", object(2));
    EXPECT_EQ(rm.find("mousePointer", true), object(0));
    EXPECT_EQ(rm.find("alias", true), object(0));
    EXPECT_EQ(rm.find("MousePointer", false), object(1));
    // With false as second argument an unknown name gives a null pointer; with true it is fatal,
    // as the next test shows.
    EXPECT_EQ(rm.find("mousepointer", false), nullptr);
    EXPECT_EQ(rm.getName(object(0)), "mousePointer"); // the first name stays
    EXPECT_EQ(rm.getName(object(2)), "gui:0");
    EXPECT_EQ(rm.getName(nullptr), "");
    // Names are counted, not objects: four names lead to three addresses.
    EXPECT_EQ(rm.count, 4);
}

TEST(ResourceManagerDeathTest, DuplicateAndMissingNamesAreFatal) {
    // The message spans several lines, so (.|\n)* bridges whatever stands between the failed
    // statement and the function name.
    EXPECT_FATAL(
        {
            ResourceManager rm;
            rm.addResource("a", object(0));
            rm.addResource("a", object(1));
        },
        "Statement: map.find\\(key\\)==map.end\\(\\)(.|\n)*Function: addResource\\(\\)");
    EXPECT_FATAL(
        {
            ResourceManager rm;
            rm.find("musicMenu", true);
        },
        "Error: Could not find resource 'musicMenu'.(.|\n)*Function: find\\(\\)");
}
