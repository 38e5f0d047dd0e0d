#pragma once
// The words of the generated load list (app/LoadList.inc): what an item is and in which
// configuration it is loaded. Whoever includes the list includes this first.

enum LoadKind {
    LOAD_TEXTURE,
    LOAD_IMAGE,
    LOAD_MUSIC,
    LOAD_SOUND,
    LOAD_CODEPAGE,
    LOAD_ATTACH,
    LOAD_ARCHIVE,
    LOAD_STEP,
    LOAD_EXTRA,
    LOAD_FONT
};

enum LoadWhen { WHEN_ALWAYS, WHEN_MULTI, WHEN_SINGLE, WHEN_CODEPAGE, WHEN_PRELOAD };
