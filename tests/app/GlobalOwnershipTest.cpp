#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FatalPath.h"
#include "PlayerFileFixture.h"
#include "BareGlobal.h"
#include "app/Global.h"
#include "engine/Config.h"
#include "engine/Log.h"
#include "object/QelBase.h"
#include "scene/Context.h"

// The application object's ownership: what its destructor deletes, in which order, and that the
// two player files are written once, after everything else, and only at a normal end.

namespace {

std::vector<std::string> journal;

// The menu objects are made by a library above this one: the test stands in for the layers and
// the stack with screens that note their deletion, and for the themes with marks whose shared
// owners note theirs.
class NotedScreen : public Context {
public:
    explicit NotedScreen(std::string name) : name(std::move(name)) {}
    ~NotedScreen() override { journal.push_back(name); }
    std::string name;
};

template <class T>
std::shared_ptr<T> notedTheme(const std::string& name) {
    static char mark;
    return std::shared_ptr<T>(reinterpret_cast<T*>(&mark), [name](T*) { journal.push_back(name); });
}

class Resources : public QelBase {
public:
    ~Resources() override { journal.push_back("resources"); }
};

// The two player files each time one is written in place: closed after writing, or renamed into
// place from a temporary file.
class FolderWatch {
public:
    explicit FolderWatch(const std::string& folder) : fd(inotify_init1(IN_NONBLOCK)) {
        inotify_add_watch(fd, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~FolderWatch() { close(fd); }
    std::vector<std::string> filesWritten() {
        std::vector<std::string> names;
        alignas(inotify_event) char buffer[16384];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0)
            for (char* p = buffer; p < buffer + n;) {
                const inotify_event* e = reinterpret_cast<const inotify_event*>(p);
                std::string name = e->len ? e->name : "";
                if (name == Config::getHSTname() || name == Config::getPROname())
                    names.push_back(name);
                p += sizeof(inotify_event) + e->len;
            }
        return names;
    }

private:
    int fd;
};

class GlobalOwnership : public PlayerFileTest {
protected:
    GlobalOwnership() { journal.clear(); }
};

} // namespace

TEST_F(GlobalOwnership, DeletesLayersThemesStackAndResourcesThenWritesThePlayerFilesOnce) {
    u3test::BareGlobal* g = new u3test::BareGlobal();
    g->contextPre = new NotedScreen("pre");
    g->contextPost = new NotedScreen("post");
    g->themeStandard = notedTheme<GUIthemeStandard>("standard");
    g->themeMinimal = notedTheme<GUIthemeMinimal>("minimal");
    g->contextManager = new NotedScreen("stack");
    // A screen still on the stack goes with it, before the resources it shows.
    g->contextManager->push(new NotedScreen("screen on the stack"));
    g->rootObject = new Resources();
    FolderWatch watch(folder());
    delete g;
    EXPECT_EQ(journal, (std::vector<std::string>{"pre", "post", "standard", "minimal", "stack", "screen on the stack",
                                                 "resources"}));
    // The profiles first, then the settings block: each once, after everything above.
    EXPECT_EQ(watch.filesWritten(), (std::vector<std::string>{Config::getPROname(), Config::getHSTname()}));
}

TEST_F(GlobalOwnership, MembersNeverMadeAreLeftAlone) {
    u3test::BareGlobal* g = new u3test::BareGlobal();
    g->themeMinimal = notedTheme<GUIthemeMinimal>("minimal");
    delete g;
    EXPECT_EQ(journal, (std::vector<std::string>{"minimal"}));
}

TEST_F(GlobalOwnership, AFatalEndLeavesThePlayerFilesAsTheyWere) {
    delete new u3test::BareGlobal(); // a normal end writes both files
    std::string hst = u3test::readFile(path(Config::getHSTname()));
    std::string pro = u3test::readFile(path(Config::getPROname()));
    ASSERT_FALSE(hst.empty());
    ASSERT_FALSE(pro.empty());
    EXPECT_FATAL(
        {
            // On the stack, so the leak check at the fatal exit still finds it.
            u3test::BareGlobal g;
            g.hst.detail = 1 - g.hst.detail;
            g.profileData.addProfile("Ann");
            QEL_ERROR("Out of luck.");
        },
        "Out of luck\\.");
    EXPECT_EQ(u3test::readFile(path(Config::getHSTname())), hst);
    EXPECT_EQ(u3test::readFile(path(Config::getPROname())), pro);
}
