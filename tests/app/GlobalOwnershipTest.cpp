#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/Global.h"
#include "object/QelBase.h"

// The application object's ownership: what its destructor deletes, in which order.

namespace {

std::vector<std::string> journal;

class BareGlobal : public Global {
public:
    void pushFirstContexts() override {}
};

// The menu objects are made by a library above this one; the test stands in for its hooks and
// hands the application object marks that only the hooks look at.
template <class T>
T* mark(int n) {
    static char marks[8];
    return reinterpret_cast<T*>(&marks[n]);
}

class Resources : public QelBase {
public:
    ~Resources() override { journal.push_back("resources"); }
};

class GlobalOwnership : public ::testing::Test {
protected:
    void SetUp() override {
        saved = Global::screenStackHooks;
        journal.clear();
        Global::ScreenStackHooks& h = Global::screenStackHooks;
        h.destroyContextPre = [](ContextPre* p) { journal.push_back(p == mark<ContextPre>(0) ? "pre" : "?"); };
        h.destroyContextPost = [](ContextPost* p) { journal.push_back(p == mark<ContextPost>(1) ? "post" : "?"); };
        h.destroyThemeStandard = [](GUIthemeStandard* p) {
            journal.push_back(p == mark<GUIthemeStandard>(2) ? "standard" : "?");
        };
        h.destroyThemeMinimal = [](GUIthemeMinimal* p) {
            journal.push_back(p == mark<GUIthemeMinimal>(3) ? "minimal" : "?");
        };
        h.destroy = [](ContextManager* p) { journal.push_back(p == mark<ContextManager>(4) ? "stack" : "?"); };
    }
    void TearDown() override { Global::screenStackHooks = saved; }
    Global::ScreenStackHooks saved;
    u3test::ScopedAppData app;
};

} // namespace

TEST_F(GlobalOwnership, DeletesLayersThemesStackThenResources) {
    BareGlobal* g = new BareGlobal();
    g->contextPre = mark<ContextPre>(0);
    g->contextPost = mark<ContextPost>(1);
    g->themeStandard = mark<GUIthemeStandard>(2);
    g->themeMinimal = mark<GUIthemeMinimal>(3);
    g->contextManager = mark<ContextManager>(4);
    g->rootObject = new Resources();
    delete g;
    EXPECT_EQ(journal, (std::vector<std::string>{"pre", "post", "standard", "minimal", "stack", "resources"}));
}

TEST_F(GlobalOwnership, MembersNeverMadeAreLeftAlone) {
    BareGlobal* g = new BareGlobal();
    g->themeMinimal = mark<GUIthemeMinimal>(3);
    delete g;
    EXPECT_EQ(journal, (std::vector<std::string>{"minimal"}));
}
