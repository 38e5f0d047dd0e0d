#pragma once
// Tests of the player's files: a temporary user data folder, an engine object with a logger
// and a file manager (the sealed files go through it), and helpers to write containers the
// way another program or a damaged disk would.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ScopedQel.h"
#include "TestSupport.h"
#include "engine/BuildSettings.h"
#include "engine/FileManager.h"
#include "engine/Logger.h"
#include "engine/Platform.h"

class PlayerFileTest : public testing::Test {
public:
    PlayerFileTest() {
        engine->logger = new Logger();
        engine->fileManager = new FileManager(false);
    }

    // The user data folder without its trailing "/", and a file in it.
    std::string folder() const {
        std::string f = getUserDataPath(true);
        f.pop_back();
        return f;
    }
    std::string path(const UString& fileName) const { return folder() + "/" + fileName; }

    // Seals bytes under a file name as this program does, or with another key text.
    void writeSealed(const UString& fileName, const void* data, int32_t length,
                     const char* keyText = sealedFileKeyText()) {
        ASSERT_TRUE(engine->fileManager->saveSealed(folder(), fileName, keyText, data, length));
    }

    std::vector<std::string> log() {
        fflush(nullptr); // the logger's file is buffered
        return u3test::logLines(u3test::readFile(engine->logger->getPath()));
    }
    bool logged(const std::string& start) {
        for (const std::string& line : log())
            if (line.rfind(start, 0) == 0)
                return true;
        return false;
    }

    // Makes the user data folder read-only. False when writing into it still works (as it does
    // for root), so a test of a failed save cannot run.
    bool makeFolderReadOnly() {
        chmod(folder().c_str(), 0555);
        std::string probe = folder() + "/probe";
        FILE* f = fopen(probe.c_str(), "wb");
        if (!f)
            return true;
        fclose(f);
        unlink(probe.c_str());
        chmod(folder().c_str(), 0755);
        return false;
    }
    void makeFolderWritable() { chmod(folder().c_str(), 0755); }

    // Starts again without player files.
    void removePlayerFiles() {
        unlink(path("BramboXmasdemo.hst").c_str());
        unlink(path("BramboXmasdemo.pro").c_str());
    }

protected:
    u3test::ScopedAppData appData;
    u3test::ScopedQel engine;
};
