#pragma once
// Picture tests of the game drawn with the data set's own pictures, sounds and fonts, and the
// comparisons of two pictures they make.
//
// DataSetPictures is the screen-test fixture (ScreenTest.h) with registerDataSet(): every
// texture, sound, music and font that data/manifest.txt loads from the main archive at start-up,
// made and registered as the loader makes them (a texture's origin on its first frame, music as
// a stream). The test program registers the classes it draws itself. writeNewLevel() leaves a new
// level as a file for the level screen to play.
#include <functional>
#include <memory>

#include "ScreenTest.h"

class GameController;
class MemoryImageFile;

namespace u3test {

// A rectangle of window pixels, its edges inclusive; empty (right < left) when it holds none.
struct PixelBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < left; }
};

// The bounding box of the pixels in which two pictures of one size differ.
PixelBox differenceBox(const MemoryImageFile& a, const MemoryImageFile& b);
// How many pixels of two pictures of one size differ; with a box, only those inside it (the
// part of it that lies in the pictures).
long differingPixels(const MemoryImageFile& a, const MemoryImageFile& b);
long differingPixels(const MemoryImageFile& a, const MemoryImageFile& b, const PixelBox& within);
// A copy of a picture that outlives the next draw.
std::unique_ptr<MemoryImageFile> copyPicture(const MemoryImageFile& picture);

class DataSetPictures : public ScreenTest {
protected:
    // Registers the data set's start-up resources of the main archive, and with
    // withLevelsArchive those of the levels archive too (the level maps), which it leaves
    // mounted so that the built levels can be played; a manifest that does not read is a fatal
    // failure of the test.
    void registerDataSet(bool withLevelsArchive = false);
    // Writes a new level, with the default contents an edit-mode server gives it, as the file
    // "./levels/a1.lev", where the level screen of level 0 reads it from the disk; adjust
    // changes its controller before it is written. Needs the game's classes registered.
    void writeNewLevel(const std::function<void(GameController*)>& adjust = nullptr);
};

} // namespace u3test
