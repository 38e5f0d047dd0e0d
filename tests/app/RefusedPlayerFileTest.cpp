// A player file that is there but cannot be read (a flipped bit, a file cut short, an empty
// file): refused with its reason in the log, moved aside under a name of its own that no later
// refusal takes, the new file written beside it at the end, and the player told once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PlayerFileFixture.h"
#include "BareGlobal.h"
#include "app/Global.h"
#include "app/HSTdata.h"
#include "app/ProfileData.h"
#include "engine/Config.h"
#include "language/Language.h"

namespace {

// One of the two player files: how to make a good one, and how to read one (the block's
// constructor reads, its destructor writes).
struct PlayerFileKind {
    const char* what;
    UString fileName;
    const char* who; // the function that logs the refusal
    std::function<void()> writeGood;
    std::function<PlayerFileRead()> readAndSave;
};

const PlayerFileKind PLAYER_FILE_KINDS[] = {
    {"settings", Config::getHSTname(), "loadHST",
     [] {
         HSTdata hst;
         hst.detail = 0;
     },
     [] {
         HSTdata hst;
         EXPECT_EQ(hst.detail, 1) << "the defaults, not what the damaged file held";
         return hst.fileRead;
     }},
    {"profiles", Config::getPROname(), "load",
     [] {
         ProfileData profiles;
         profiles.addProfile("Ann");
     },
     [] {
         ProfileData profiles;
         EXPECT_EQ(profiles.countProfiles(), 0);
         return profiles.fileRead;
     }},
};

struct Damage {
    const char* what;
    std::string (*apply)(const std::string& good);
    const char* reason;
};

const Damage DAMAGES[] = {
    {"a flipped bit in the packed data",
     [](const std::string& good) {
         std::string bad = good;
         bad[good.size() - 10] ^= 0x04;
         return bad;
     },
     "its digest does not match its contents"},
    {"a flipped bit in the digest",
     [](const std::string& good) {
         std::string bad = good;
         bad[50] ^= 0x80;
         return bad;
     },
     "its digest does not match its contents"},
    {"cut in its packed data", [](const std::string& good) { return good.substr(0, good.size() / 2); },
     "its digest does not match its contents"},
    {"cut in its header", [](const std::string& good) { return good.substr(0, 40); }, "it ends inside its header"},
    {"empty", [](const std::string&) { return std::string(); }, "it is empty"},
};

class RefusedPlayerFile : public PlayerFileTest {
protected:
    // Whether a line the log gained since it held `before` lines is this one.
    bool loggedSince(size_t before, const std::string& line) {
        const std::vector<std::string> lines = log();
        return std::find(lines.begin() + static_cast<long>(std::min(before, lines.size())), lines.end(), line) !=
               lines.end();
    }
};

TEST_F(RefusedPlayerFile, IsLoggedKeptAsideAndNeverOverwritten) {
    for (const PlayerFileKind& kind : PLAYER_FILE_KINDS) {
        for (const Damage& damage : DAMAGES) {
            SCOPED_TRACE(std::string(kind.what) + ", " + damage.what);
            removePlayerFiles();
            const std::string file = path(kind.fileName);
            const std::string first = path(kind.fileName + ".refused-1");
            const std::string second = path(kind.fileName + ".refused-2");
            unlink(first.c_str());
            unlink(second.c_str());

            kind.writeGood();
            const std::string bad = damage.apply(u3test::readFile(file));
            u3test::writeFile(file, bad);
            const size_t linesBefore = log().size();
            PlayerFileRead read = kind.readAndSave();
            EXPECT_EQ(read.outcome, PlayerFileRead::REFUSED);
            EXPECT_EQ(read.reason, UString(damage.reason));
            EXPECT_EQ(read.keptAs, kind.fileName + ".refused-1");
            EXPECT_FALSE(read.bInPlace);
            EXPECT_TRUE(loggedSince(linesBefore, std::string(kind.who) + "(): WARNING: Refused '" + file +
                                                     "': " + damage.reason + ". It is kept as '" +
                                                     kind.fileName.c_str() + ".refused-1'."));
            EXPECT_EQ(u3test::readFile(first), bad);
            // The block's own save wrote a new, readable file beside it.
            EXPECT_EQ(kind.readAndSave().outcome, PlayerFileRead::LOADED);

            // The same damage again goes to the next name; the first refused file stays.
            u3test::writeFile(file, bad);
            read = kind.readAndSave();
            EXPECT_EQ(read.keptAs, kind.fileName + ".refused-2");
            EXPECT_EQ(u3test::readFile(second), bad);
            EXPECT_EQ(u3test::readFile(first), bad);
        }
    }
}

TEST_F(RefusedPlayerFile, NoFileIsAFirstStartNotARefusal) {
    for (const PlayerFileKind& kind : PLAYER_FILE_KINDS) {
        SCOPED_TRACE(kind.what);
        removePlayerFiles();
        const PlayerFileRead read = kind.readAndSave();
        EXPECT_EQ(read.outcome, PlayerFileRead::ABSENT);
        EXPECT_TRUE(read.reason.empty());
        EXPECT_FALSE(logged(std::string(kind.who) + "(): WARNING"));
        EXPECT_FALSE(fileExists(path(kind.fileName + ".refused-1")));
    }
}

// When the refused file cannot be moved aside (here every name it could take is in use), it
// keeps its place, and the end of the run does not write over it.
TEST_F(RefusedPlayerFile, OneThatCannotBeMovedIsNotWrittenOver) {
    const PlayerFileKind& kind = PLAYER_FILE_KINDS[1];
    removePlayerFiles();
    kind.writeGood();
    const std::string file = path(kind.fileName);
    const std::string bad = DAMAGES[0].apply(u3test::readFile(file));
    u3test::writeFile(file, bad);
    for (int n = 1; n <= 999; n++)
        u3test::writeFile(path(kind.fileName + formatString(".refused-%d", n)), "taken");
    const PlayerFileRead read = kind.readAndSave();
    EXPECT_EQ(read.outcome, PlayerFileRead::REFUSED);
    EXPECT_TRUE(read.bInPlace);
    EXPECT_EQ(read.keptAs, kind.fileName);
    EXPECT_EQ(u3test::readFile(file), bad);
    EXPECT_TRUE(logged("load(): WARNING: Refused '" + file +
                       "': its digest does not match its contents. It could "
                       "not be moved aside and is left as it is."));
    EXPECT_TRUE(logged("save(): WARNING: Not saving '" + file + "': the file refused at the start is still there."));
    EXPECT_FALSE(fileExists(path(kind.fileName + ".refused-1000")));
}

// The application object gives the text to tell the player once, naming where each refused
// file is kept; nothing when the files were read or absent.
TEST_F(RefusedPlayerFile, ThePlayerIsToldOnce) {
    engine->language = new Language();
    engine->language->setCurrentLanguage(0);
    struct Case {
        const char* what;
        bool damageSettings, damageProfiles, configRefused;
        std::string notice;
    };
    const std::string players =
        "The saved players could not be read.|The damaged file is kept as BramboXmasdemo.pro.refused-1.";
    const std::string settings = "Settings and high scores could not be read.|The damaged file is kept as "
                                 "BramboXmasdemo.hst.refused-1.";
    const std::string config =
        "The game's configuration could not be read.|The damaged file is kept as BramboXmasdemo.cfg.refused-1.";
    const Case cases[] = {
        {"both read", false, false, false, ""},
        {"profiles refused", false, true, false, players},
        {"settings refused", true, false, false, settings},
        {"both refused", true, true, false, players + "||" + settings},
        {"the engine's configuration refused", false, false, true, config},
        {"all three refused", true, true, true, players + "||" + settings + "||" + config},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removePlayerFiles();
        unlink(path("BramboXmasdemo.hst.refused-1").c_str());
        unlink(path("BramboXmasdemo.pro.refused-1").c_str());
        PLAYER_FILE_KINDS[0].writeGood();
        PLAYER_FILE_KINDS[1].writeGood();
        if (c.damageSettings)
            u3test::writeFile(path(Config::getHSTname()), "");
        if (c.damageProfiles)
            u3test::writeFile(path(Config::getPROname()), "");
        // What the engine found at its start (its own test moves a damaged configuration aside).
        engine->configRefusal = FileRefusal();
        if (c.configRefused)
            engine->configRefusal = FileRefusal{"it is a folder, not a file", "BramboXmasdemo.cfg.refused-1", false};
        u3test::BareGlobal application;
        EXPECT_EQ(std::string(application.takePlayerFilesNotice().c_str()), c.notice);
        EXPECT_TRUE(application.takePlayerFilesNotice().empty());
    }
    engine->configRefusal = FileRefusal();
    delete engine->language;
    engine->language = nullptr;
}

} // namespace
