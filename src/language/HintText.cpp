/*
 * Rewrites a hint by taking the placeholders one after another and replacing each occurrence with
 * the coloured name of its key; the shorter overload supplies the input service's names, so it
 * needs qel and its input to exist.
 */
#include "language/HintText.h"

#include "engine/QelInput.h"

UString replaceKeyPlaceholders(const UString& text, const int32_t (&bindings)[HINT_CONTROL_COUNT],
                               const UString (&keyNames)[Language::KEY_NAME_COUNT]) {
    static const char* const placeholders[] = {"#ESC#",  "#LEFT#", "#RIGHT#",   "#UP#",
                                               "#DOWN#", "#FIRE#", "#ALTFIRE#", "#MAP#"};
    const UString noKey;
    UString result = text;
    // Entry 0 has no binding, so entry i reads bindings[i - 1]: #FIRE# is entry 5 and takes
    // bindings[4].
    for (int32_t i = 0; i < 8; i++) {
        // Bindings come from the settings file: a code outside the table names no key.
        int32_t code = i == 0 ? 1 : bindings[i - 1];
        const UString& name = code >= 0 && code < Language::KEY_NAME_COUNT ? keyNames[code] : noKey;
        UString coloured = formatString("\x1E{0000ff}%s\x1E{000001}", name.c_str());
        UString placeholder = placeholders[i];
        size_t at = 0;
        while ((at = result.find(placeholder, at)) != UString::npos) {
            result.replace(at, placeholder.size(), coloured);
            // Skipping past the inserted name keeps a key name that contains the placeholder from
            // being replaced without end.
            at += coloured.size();
        }
    }
    return result;
}

UString replaceKeyPlaceholders(const UString& text, const int32_t (&bindings)[HINT_CONTROL_COUNT]) {
    return replaceKeyPlaceholders(text, bindings, qel->input->keyNames);
}
