/*
 * Compares two views of the program's classes: the names found by scanning the source text of its
 * libraries and the names in the live registry. The scan walks the folders of the build's list and
 * picks descriptor definitions out of each .cpp file with regular expressions, while the registry
 * is read by following its linked list. The two sets must match in both directions. The registry
 * is one shared instance that keeps its contents between tests, so registration has to withstand
 * being repeated, which the second test checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/UString.h"
#include "game/MyGlobal.h"
#include "object/RuntimeClass.h"
#include "object/RuntimeClassManager.h"
#include "qel/QelClasses.h"

// The class registry as the program builds it: the hub's registration function (every library
// up to the hub) and the application object's hook (the libraries above it).
namespace {

namespace fs = std::filesystem;

void registerLikeTheProgram() {
    registerEngineClasses();
    MyGlobal().registerClasses();
    // Sorting comes last, once both registration steps have added their classes.
    RuntimeClassManager::getInstance()->sortClasses();
}

std::set<std::string> registeredNames() {
    std::set<std::string> names;
    for (RuntimeClass* c = RuntimeClassManager::getInstance()->head; c; c = c->next)
        names.insert(c->name);
    return names;
}

// Turns the hex digits captured from a source file into the name the registry uses for a class
// known by a fixed id. The patterns capture at most 8 digits, so the value fits in 32 bits.
std::string fixedIdName(const std::string& hex) {
    return RuntimeClass::fixedIdName(static_cast<uint32_t>(std::stoul(hex, nullptr, 16)));
}

// The registered names of the class descriptors defined in one source text, by the forms the
// sources use; a descriptor defined some other way is reported in unknown.
void collectDescriptors(const std::string& text, const std::string& file, std::set<std::string>& names,
                        std::vector<std::string>& unknown) {
    // The opening parenthesis must follow directly or after _NOFACTORY, so the _ID and _DESCRIPTOR
    // forms do not match here and are left to the patterns below.
    static const std::regex byClassName(R"(\bU3_IMPLEMENT_CLASS(?:_NOFACTORY)?\(\s*(\w+)\s*,)");
    static const std::regex byFixedId(
        R"(\b(?:U3_IMPLEMENT_CLASS_ID|RPC_IMPLEMENT_CALL)\(\s*\w+\s*,\s*0x([0-9a-fA-F]{1,8})u?\s*,)");
    // Takes the text up to the next semicolon, across line breaks, and leaves the arguments to a
    // second pattern. This way a definition with unfamiliar arguments is still found and can be
    // reported.
    static const std::regex descriptorMacro(R"(\bU3_IMPLEMENT_CLASS_DESCRIPTOR\(([^;]*))");
    // Only the id inside fixedIdName is captured, since that one determines the registered name.
    static const std::regex descriptorWithFixedId(
        R"(^\s*\w+\s*,\s*0x[0-9a-fA-F]{1,8}u?\s*,\s*RuntimeClass::fixedIdName\(\s*0x([0-9a-fA-F]{1,8})u?\s*\))");
    // Needs a variable name and a parenthesis after the type, so a pointer declaration does not
    // match.
    static const std::regex descriptorObject(R"(\bRuntimeClass\s+\w+\s*\(([^;]*))");
    // The raw string has its own delimiter because the pattern contains a parenthesis followed by
    // a quote, which would end a plain one.
    static const std::regex objectWithName(R"re(^\s*RuntimeClass::hashName\(\s*"(\w+)"\s*\)\s*,\s*"(\w+)"\s*,)re");
    std::smatch m;
    for (auto i = std::sregex_iterator(text.begin(), text.end(), byClassName); i != std::sregex_iterator(); ++i)
        names.insert((*i)[1]);
    for (auto i = std::sregex_iterator(text.begin(), text.end(), byFixedId); i != std::sregex_iterator(); ++i)
        names.insert(fixedIdName((*i)[1]));
    for (auto i = std::sregex_iterator(text.begin(), text.end(), descriptorMacro); i != std::sregex_iterator(); ++i) {
        // A named copy is needed: the match results point into the searched string, which must
        // outlive their use below.
        const std::string args = (*i)[1];
        if (std::regex_search(args, m, descriptorWithFixedId))
            names.insert(fixedIdName(m[1]));
        else
            unknown.push_back(file + ": U3_IMPLEMENT_CLASS_DESCRIPTOR(" + args.substr(0, 60));
    }
    for (auto i = std::sregex_iterator(text.begin(), text.end(), descriptorObject); i != std::sregex_iterator(); ++i) {
        const std::string args = (*i)[1];
        // The hashed name and the registered name are written separately in the source, so a
        // descriptor counts as readable only if they agree.
        if (std::regex_search(args, m, objectWithName) && m[1] == m[2])
            names.insert(m[2]);
        else
            unknown.push_back(file + ": RuntimeClass (" + args.substr(0, 60));
    }
}

} // namespace

// A class added to a library without a line in the library's registration function would be
// missing from the registry (and from every peer's wire numbering); the registry holds exactly
// the descriptors that the sources of the program's libraries define.
TEST(ClassRegistry, HoldsEveryDescriptorOfTheProgramsLibraries) {
    std::set<std::string> defined;
    std::vector<std::string> unknown;
    std::stringstream folders(U3_PROGRAM_FOLDERS);
    std::string folder;
    while (std::getline(folders, folder, ',')) {
        for (const auto& entry : fs::recursive_directory_iterator(std::string(U3_SOURCE_DIR) + "/src/" + folder)) {
            if (entry.path().extension() != ".cpp")
                continue;
            collectDescriptors(u3test::readFile(entry.path().string()), entry.path().filename().string(), defined,
                               unknown);
        }
    }
    EXPECT_TRUE(unknown.empty()) << "descriptors this test cannot read: " << testing::PrintToString(unknown);
    // Guards against a scan that found next to nothing, for instance because of a wrong folder
    // list, before the comparison fills the output with names.
    ASSERT_GT(defined.size(), 50u);
    registerLikeTheProgram();
    const std::set<std::string> registered = registeredNames();
    std::vector<std::string> unregistered, unknownToTheSources;
    // set_difference needs sorted input, which std::set provides. The first call finds descriptors
    // nobody registers, the second finds registered names that the scan did not see.
    std::set_difference(defined.begin(), defined.end(), registered.begin(), registered.end(),
                        std::back_inserter(unregistered));
    std::set_difference(registered.begin(), registered.end(), defined.begin(), defined.end(),
                        std::back_inserter(unknownToTheSources));
    EXPECT_TRUE(unregistered.empty()) << "not registered: " << testing::PrintToString(unregistered);
    EXPECT_TRUE(unknownToTheSources.empty())
        << "registered, not found in the sources: " << testing::PrintToString(unknownToTheSources);
}

TEST(ClassRegistry, RegisteringAgainChangesNothing) {
    registerLikeTheProgram();
    // The description and the list length are both recorded, so that a class linked in twice is
    // noticed even if the description does not show it.
    const std::vector<UString> first = RuntimeClassManager::getInstance()->describeClasses();
    int length = 0;
    for (RuntimeClass* c = RuntimeClassManager::getInstance()->head; c; c = c->next)
        ++length;
    registerLikeTheProgram();
    int again = 0;
    for (RuntimeClass* c = RuntimeClassManager::getInstance()->head; c; c = c->next)
        ++again;
    EXPECT_EQ(again, length);
    EXPECT_EQ(RuntimeClassManager::getInstance()->describeClasses(), first);
    EXPECT_FALSE(RuntimeClassManager::getInstance()->bBadClasses);
}
