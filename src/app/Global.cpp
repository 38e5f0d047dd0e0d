#include "app/Global.h"

#include "app/WebServer.h"
#include "app/LoadStuff.h"

#include "audio/QelAudio.h"
#include "language/Language.h"
#include "language/NumberFormat.h"
#include "render/QelGraphics.h"

#include "engine/Config.h"
#include "engine/FileManager.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "object/QelBase.h"
#include "object/RuntimeClassManager.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "scene/Context.h"

Global::Global() {}

Global::~Global() {
    // The layers and themes first, then the stack with the screens still on it, then the
    // resources that all of them showed; the player files are written after everything else.
    for (Context** screen : {&contextPre, &contextPost}) {
        delete *screen;
        *screen = nullptr;
    }
    themeStandard.reset();
    themeMinimal.reset();
    delete contextManager;
    contextManager = nullptr;
    delete rootObject;
    rootObject = nullptr;
}

void Global::initPreLoader() {
    // The classes of the libraries above the hub join those the hub registered; then the
    // registry is sorted once, before any packet is built: a class's place in the order is its
    // number on the wire.
    registerClasses();
    RuntimeClassManager::getInstance()->startUp();
    rootObject = new QelBase();
    // The web-server address has no default; reading it writes the key empty when it is
    // missing, so that the configuration shows where to set it.
    if (qel && qel->config)
        WebServer::getAddress();
    // From here on every data file comes out of the archives; the main archive goes first.
    QEL_ASSERT(qel && qel->fileManager);
    qel->fileManager->useWad(Config::getWADfile());
    // The progress bar and the screen stack's mouse pointer need their textures before the
    // loader runs.
    registerResourceFrames("gui-game-progressBar", new Texture("./vava-edition/gfx/gui/game/progressbar.tga", 2));
    registerResourceFrames("mousePointer", new Texture("./gfx/gui/game/mousepointer.tga", 0));
}

void Global::push(Context* context) {
    QEL_ASSERT(contextManager);
    contextManager->push(context);
}

void Global::applySettings() {
    QEL_ASSERT(qel);
    // The loaded block has been range-checked and the widgets write values of their ranges;
    // the table indices are held in range all the same.
    auto index = [](int32_t value, int32_t last) { return value < 0 ? 0 : (value > last ? last : value); };
    qel->frameLimiter.init(1.0 / (hst.maximumFps > 0 ? hst.maximumFps : 100));
    if (qel->audio) {
        static const int32_t frequencies[] = {11025, 22050, 44100};
        qel->audio->frequency = frequencies[index(hst.soundQuality, 2)];
        qel->audio->setSoundVolume(float(hst.soundVolume / 24.0));
        qel->audio->setMusicVolume(float(hst.musicVolume / 24.0));
    }
    if (qel->graphics) {
        static const int widths[] = {320, 640, 800, 1024};
        static const int heights[] = {240, 480, 600, 768};
        int32_t mode = index(hst.videoMode, 3);
        qel->graphics->changePresentationParameters(widths[mode], heights[mode], hst.bFullScreen != 0,
                                                    hst.bBilinearFilter != 0, hst.bVSync != 0);
        qel->graphics->bTextShadows = hst.detail > 0 && !qel->graphics->bBrokenAlphaOp;
    }
}

FontQuad** Global::fontMember(const UString& name) {
    const std::pair<const char*, FontQuad**> fonts[] = {{"fontTiny", &fontTiny},
                                                        {"fontSmall", &fontSmall},
                                                        {"fontSmallOutline", &fontSmallOutline},
                                                        {"fontMedium", &fontMedium},
                                                        {"fontMediumOutline", &fontMediumOutline},
                                                        {"fontLarge", &fontLarge}};
    for (const auto& [fontName, member] : fonts)
        if (name == fontName)
            return member;
    return nullptr;
}

UString Global::takePlayerFilesNotice() {
    if (bPlayerFilesNoticeTaken)
        return UString();
    bPlayerFilesNoticeTaken = true;
    UString notice;
    const auto tell = [&notice](Language::StringsEnum text, const UString& keptAs) {
        UString kept = qelText(Language::DAMAGEDFILEKEPT);
        replaceAll(kept, "%s", keptAs);
        notice += (notice.empty() ? UString() : UString("||")) + qelText(text) + "|" + kept;
    };
    const std::pair<const PlayerFileRead*, Language::StringsEnum> files[] = {
        {&profileData.fileRead, Language::PLAYERSNOTREAD}, {&hst.fileRead, Language::SETTINGSNOTREAD}};
    for (const auto& [read, text] : files)
        if (read->outcome == PlayerFileRead::REFUSED)
            tell(text, read->keptAs);
    if (qel && qel->configRefusal.refused())
        tell(Language::CONFIGNOTREAD, qel->configRefusal.keptAs);
    return notice;
}

UString Global::formatPercent(int perMille) { return ::formatPercent(perMille); }

UString Global::formatTime(double seconds) { return ::formatTime(seconds); }

UString Global::formatNumber(int value) { return ::formatNumber(value); }
