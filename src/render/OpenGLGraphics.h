#pragma once
// The OpenGL device: the one object that talks to SDL's video functions and holds the global
// OpenGL state. It chooses the video mode, opens the window with an OpenGL context, sets the
// projection so that a fixed field of view in world units fills the screen, and offers the few
// state changes the rest of the engine makes. While it lives, the fatal path saves its last
// frame and leaves full screen through it.
#include "render/QelGraphics.h"

struct SDL_VideoInfo;

class OpenGLGraphics : public QelGraphics {
public:
    OpenGLGraphics();
    // Saves the settings, then leaves full screen: the saved key keeps the player's choice.
    ~OpenGLGraphics() override;

    void calcClosestMatchParameters(bool* fullScreen, int* width, int* height) override;
    bool restorePresentation() override;
    void changePresentationParameters(int width, int height, bool fullScreen, bool bilinearFilter, bool vSync) override;
    void setGlobalRenderState() override;
    void clear(UColor c) override;
    void setAlphaBlend(bool on) override;
    void setTextureParameters() override;
    void present() override;
    void loadIdentity() override;
    void loadMatrix(const Matrix& m) override;
    void setProjection(const Matrix& m) override;
    void getProjection(Matrix& out) override;
    MemoryImageFile* grabFrame(bool* ok) override;
    void saveScreenshot(const UString& fileName) override;
    void leaveFullScreenAfterError() override;

    static FullScreenModes queryFullScreenModes();
    void dumpVideoInfo(const SDL_VideoInfo* info);

private:
    bool openVideoMode(bool fatalOnFailure);
};
