/*
 * Lists the names a C++ source file defines for itself: macros still defined at its end, types,
 * enumerators, aliases, constants, static or anonymous-namespace functions and variables, and
 * GoogleTest tests. The constructor runs the steps in order: readTokens fills the tokens and the
 * macros, then readScope walks the namespaces and hands the declarations to readDeclaration, which
 * finds names through readDeclarator, readClass and readEnum. These readers share one cursor,
 * passed by reference, and leave it behind what they have read. They judge by the shape of the
 * tokens, without knowing the types, and results gather in found through add.
 */
#include "FileLocalNames.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>

namespace {

// The cast matters: std::isalpha and std::isalnum are undefined for a negative char, which a byte
// of a non-ASCII character can be where char is signed. A digit may continue a name but not start
// one, so "2x" is left to the number branch of readTokens.
bool identifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool identifierPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Words that are never the name a declaration defines.
const std::set<std::string> KEYWORDS = {"alignas",
                                        "alignof",
                                        "asm",
                                        "auto",
                                        "bool",
                                        "break",
                                        "case",
                                        "catch",
                                        "char",
                                        "char8_t",
                                        "char16_t",
                                        "char32_t",
                                        "class",
                                        "concept",
                                        "const",
                                        "consteval",
                                        "constexpr",
                                        "constinit",
                                        "const_cast",
                                        "continue",
                                        "decltype",
                                        "default",
                                        "delete",
                                        "do",
                                        "double",
                                        "dynamic_cast",
                                        "else",
                                        "enum",
                                        "explicit",
                                        "export",
                                        "extern",
                                        "false",
                                        "float",
                                        "for",
                                        "friend",
                                        "goto",
                                        "if",
                                        "inline",
                                        "int",
                                        "long",
                                        "mutable",
                                        "namespace",
                                        "new",
                                        "noexcept",
                                        "nullptr",
                                        "operator",
                                        "private",
                                        "protected",
                                        "public",
                                        "register",
                                        "reinterpret_cast",
                                        "requires",
                                        "return",
                                        "short",
                                        "signed",
                                        "sizeof",
                                        "static",
                                        "static_assert",
                                        "static_cast",
                                        "struct",
                                        "switch",
                                        "template",
                                        "this",
                                        "thread_local",
                                        "throw",
                                        "true",
                                        "try",
                                        "typedef",
                                        "typeid",
                                        "typename",
                                        "union",
                                        "unsigned",
                                        "using",
                                        "virtual",
                                        "void",
                                        "volatile",
                                        "wchar_t",
                                        "while",
                                        "__attribute__",
                                        "__declspec",
                                        "final",
                                        "override"};

// GoogleTest's macros that define a test (its suite and name make the test's class) and the one
// that instantiates a parameterised suite under a prefix.
const std::set<std::string> TEST_MACROS = {"TEST", "TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P"};
const char* const INSTANTIATE_MACRO = "INSTANTIATE_TEST_SUITE_P";

// Functions that are meant to be overloaded, one for each type, and found through their
// argument's type: GoogleTest prints a value of a type with its PrintTo.
const std::set<std::string> OVERLOADED = {"PrintTo", "swap"};

} // namespace

// The tokens must be complete before the first scope is read, because the readers look ahead and
// skip whole bodies by index.
FileLocalNames::FileLocalNames(const std::string& source) {
    readTokens(source);
    size_t at = 0;
    while (at < tokens.size())
        readScope(at, false, false);
    // Macros go in after the declarations, so a macro that shares its name with something already
    // found adds no second entry.
    for (const auto& [name, line] : macros)
        add(name, line);
    // Macros were appended last, so the list is not yet in the order of the file. The stable sort
    // keeps names of one line, such as the enumerators of a short enum, in the order they were
    // found.
    std::stable_sort(found.begin(), found.end(), [](const Name& a, const Name& b) { return a.line < b.line; });
}

// A single pass over the characters, with line counted along the way so that each token carries
// the line it starts on. Text of a branch that is not kept is still scanned, because the nested
// directives in it must keep the stack of conditions balanced; keep drops its tokens.
void FileLocalNames::readTokens(const std::string& source) {
    // Comments and directives go, literals become one token each. Of conditional code only one
    // branch is kept, as the compiler keeps one: the first, unless it is `#if 0`.
    const size_t n = source.size();
    size_t i = 0;
    int line = 1;
    bool lineStart = true;
    // The innermost condition is enough to decide, since readDirective works the enclosing ones
    // into its reading flag.
    auto keep = [&](Kind kind, std::string text, int at) {
        if (conditions.empty() || conditions.back().reading)
            tokens.push_back({kind, std::move(text), at});
    };
    while (i < n) {
        const char c = source[i];
        if (c == '\n') {
            ++line;
            ++i;
            lineStart = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // The newline itself is left for the branch above, which counts it and sets lineStart
        // again.
        if (c == '/' && i + 1 < n && source[i + 1] == '/') {
            while (i < n && source[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && source[i + 1] == '*') {
            // A comment that is never closed gives npos, which the two std::min calls turn into
            // the end of the source.
            const size_t end = std::min(source.find("*/", i + 2), n);
            line += static_cast<int>(std::count(source.begin() + i, source.begin() + end, '\n'));
            i = std::min(end + 2, n);
            continue;
        }
        // lineStart is still true after spaces and comments, so an indented directive counts. A
        // '#' after another token on its line is plain punctuation.
        if (c == '#' && lineStart) {
            i = readDirective(source, i + 1, line);
            continue;
        }
        lineStart = false;
        // Taken before the token is read, because a raw string can run over several lines and must
        // be reported where it starts.
        const int at = line;
        if (identifierStart(c)) {
            size_t end = i;
            while (end < n && identifierPart(source[end]))
                ++end;
            const std::string word = source.substr(i, end - i);
            const bool quoted = end < n && (source[end] == '"' || source[end] == '\'');
            if (quoted && source[end] == '"' &&
                (word == "R" || word == "LR" || word == "uR" || word == "UR" || word == "u8R")) {
                // A raw string: its text may hold anything, quotes and brackets included.
                const size_t open = std::min(source.find('(', end), n);
                // The closing mark repeats the delimiter between the quote and the bracket: for
                // R"x(a)b)x" it is )x" and so the bracket after a does not end the string.
                const std::string close = ")" + source.substr(end + 1, open - end - 1) + "\"";
                const size_t last = std::min(source.find(close, open), n - close.size()) + close.size();
                line += static_cast<int>(std::count(source.begin() + i, source.begin() + last, '\n'));
                keep(Kind::Literal, "R", at);
                i = last;
            } else if (quoted && (word == "L" || word == "u" || word == "U" || word == "u8")) {
                i = end; // the prefix of a string or character literal, which follows
            } else {
                keep(Kind::Identifier, word, at);
                i = end;
            }
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(source[i + 1])))) {
            size_t end = i + 1;
            while (end < n) {
                const char d = source[end];
                // Letters are accepted along with digits, so 0x1F and 10ul stay whole. A sign
                // belongs to the number just after an exponent letter: 1e-5 is one token, while
                // 1-5 becomes three.
                if (identifierPart(d) || d == '.')
                    ++end;
                else if ((d == '+' || d == '-') && std::strchr("eEpP", source[end - 1]))
                    ++end;
                else if (d == '\'' && end + 1 < n && std::isxdigit(static_cast<unsigned char>(source[end + 1])))
                    ++end; // a digit separator
                else
                    break;
            }
            keep(Kind::Number, source.substr(i, end - i), at);
            i = end;
            continue;
        }
        if (c == '"' || c == '\'') {
            size_t end = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal. That step can carry end past the source, which is why the bound is tested
            // before each access.
            while (end < n && source[end] != c && source[end] != '\n')
                end += source[end] == '\\' ? 2 : 1;
            // Just the quote character is kept as text, so brackets, commas or semicolons inside a
            // string cannot mislead the code that balances or splits tokens.
            keep(Kind::Literal, std::string(1, c), at);
            i = end + 1;
            continue;
        }
        // Punctuation: "::", "->" and "..." as one token, everything else one character each
        // (so that ">>" closes two template argument lists).
        size_t length = 1;
        // Keeping "->" whole also matters to skipTemplateArguments, which would otherwise take its
        // '>' for the end of an argument list.
        for (const char* multi : {"::", "->", "..."})
            if (source.compare(i, std::strlen(multi), multi) == 0)
                length = std::strlen(multi);
        keep(Kind::Punctuation, source.substr(i, length), at);
        i += length;
    }
}

// Returns the position of the newline that ends the directive, not the one after it, so that
// readTokens counts that line. Newlines joined by a backslash are counted here, through the line
// reference.
size_t FileLocalNames::readDirective(const std::string& source, size_t at, int& line) {
    // The directive with its continuation lines, without a comment at its end.
    const size_t n = source.size();
    std::string directive;
    while (at < n && source[at] != '\n') {
        if (source[at] == '\\' && at + 1 < n && source[at + 1] == '\n') {
            ++line;
            at += 2;
            directive += ' ';
        } else if (source.compare(at, 2, "//") == 0) {
            while (at < n && source[at] != '\n')
                ++at;
        } else {
            directive += source[at++];
        }
    }
    // The lambda reads the directive word by word, with p as its place. It returns an empty string
    // when the next character cannot belong to a word.
    size_t p = 0;
    auto word = [&] {
        while (p < directive.size() && std::isspace(static_cast<unsigned char>(directive[p])))
            ++p;
        const size_t from = p;
        while (p < directive.size() && identifierPart(directive[p]))
            ++p;
        return directive.substr(from, p - from);
    };
    // Taken before the stack changes: it tells whether the place of the directive itself is being
    // read. A #define or #undef in a dropped branch therefore has no effect.
    const bool reading = conditions.empty() || conditions.back().reading;
    const std::string what = word();
    if (what == "if" || what == "ifdef" || what == "ifndef") {
        const bool zero = what == "if" && word() == "0";
        // The two values are reading and branchTaken. Inside a dropped branch the second is true
        // from the start, so no later #else can turn reading on. A plain #if gives {true, true},
        // and #if 0 gives {false, false}, which leaves the next branch to be taken.
        conditions.push_back({reading && !zero, !reading || !zero});
    } else if ((what == "elif" || what == "else") && !conditions.empty()) {
        Condition& current = conditions.back();
        // The back of the stack is the condition this #else belongs to, so the enclosing one is
        // the entry before it. After #if 0 at the top level, outer is true and branchTaken false,
        // so the #else is read; a second #elif or #else then finds branchTaken true and is
        // dropped.
        const bool outer = conditions.size() < 2 || conditions[conditions.size() - 2].reading;
        current.reading = outer && !current.branchTaken;
        current.branchTaken = true;
    } else if (what == "endif" && !conditions.empty()) {
        conditions.pop_back();
    } else if (what == "define" && reading) {
        const std::string name = word();
        if (!name.empty())
            macros.emplace(name, line);
    } else if (what == "undef" && reading) {
        // A macro that is undefined again does not outlive its stretch of the file and is not
        // listed, unless it is defined once more later.
        macros.erase(word());
    }
    return at;
}

// False past the end of the tokens. The readers rely on this: they look one or two tokens ahead,
// and may leave the cursor beyond the last token, without a check of their own.
bool FileLocalNames::is(size_t at, const char* text) const { return at < tokens.size() && tokens[at].text == text; }

// Keywords are tokens of the kind Identifier too, so the kind alone does not tell a name. With
// "final" and "override" in the set, those two are not taken for names either.
bool FileLocalNames::isIdentifier(size_t at) const {
    return at < tokens.size() && tokens[at].kind == Kind::Identifier && !KEYWORDS.count(tokens[at].text);
}

// Expects the cursor on an opening bracket and returns the index after its partner. The three
// kinds of bracket share one depth: for "( a [ 0 ] )" it goes 1, 2, 1, 0. If the partner is
// missing, the result is the number of tokens, which ends the callers' loops.
size_t FileLocalNames::skipBalanced(size_t at) const {
    if (is(at, "<"))
        return skipTemplateArguments(at);
    int depth = 0;
    for (; at < tokens.size(); ++at) {
        if (tokens[at].kind != Kind::Punctuation)
            continue;
        const std::string& t = tokens[at].text;
        if (t == "(" || t == "[" || t == "{")
            ++depth;
        else if ((t == ")" || t == "]" || t == "}") && --depth == 0)
            return at + 1;
    }
    return at;
}

// Expects the cursor on "<". Bracketed parts are stepped over whole, so a '>' inside "(a > b)"
// does not count. In "vector<vector<int>>" the depth rises to 2 and the two '>' tokens bring it
// back to 0.
size_t FileLocalNames::skipTemplateArguments(size_t at) const {
    int depth = 0;
    while (at < tokens.size()) {
        const std::string& t = tokens[at].text;
        if (tokens[at].kind == Kind::Punctuation) {
            if (t == "(" || t == "[" || t == "{") {
                at = skipBalanced(at);
                continue;
            }
            // Here "<" was probably a comparison. The cursor stays on the token that showed it, so
            // the caller still sees the end of its statement or bracket.
            if (t == ";" || t == ")" || t == "]" || t == "}")
                return at; // not an argument list after all
            if (t == "<")
                ++depth;
            else if (t == ">" && --depth == 0)
                return at + 1;
        }
        ++at;
    }
    return at;
}

// Loops because attributes may follow one another in different spellings. Two "[" in a row are
// required, so an array's bounds are left for readDeclaration.
size_t FileLocalNames::skipAttributes(size_t at) const {
    while (at < tokens.size()) {
        if (is(at, "[") && is(at + 1, "["))
            at = skipBalanced(at);
        else if ((is(at, "__attribute__") || is(at, "alignas") || is(at, "__declspec")) && is(at + 1, "("))
            at = skipBalanced(at + 1);
        else
            break;
    }
    return at;
}

// Keeps the first line of a name. Overloads, or a static function declared first and defined
// later, therefore give one entry, at the first place.
void FileLocalNames::add(const std::string& name, int line) {
    for (const Name& known : found)
        if (known.name == name)
            return;
    found.push_back({name, line});
}

// Reads declarations until the brace that closes the scope, if braced, or else to the end of the
// tokens. Once anonymous is true it is passed on to the scopes inside, since whatever an unnamed
// namespace encloses is local to the file as well.
void FileLocalNames::readScope(size_t& at, bool anonymous, bool braced) {
    while (at < tokens.size()) {
        if (is(at, "}")) {
            ++at;
            if (braced)
                return;
            continue; // a stray brace: the file is not what we understand; go on at the top
        }
        if (is(at, ";")) {
            ++at;
            continue;
        }
        size_t p = at;
        if (is(p, "inline") && is(p + 1, "namespace"))
            ++p;
        if (is(p, "namespace")) {
            ++p;
            bool named = false;
            while (isIdentifier(p) || is(p, "::") || is(p, "inline")) {
                // One identifier makes the namespace named, so "namespace a::b {" is named and
                // "namespace {" is not.
                named = named || isIdentifier(p);
                ++p;
            }
            p = skipAttributes(p);
            if (is(p, "{")) {
                at = p + 1;
                // The cursor is already past the opening brace; the nested call consumes the
                // closing one, and the loop goes on behind it.
                readScope(at, anonymous || !named, true);
                continue;
            }
            // A namespace alias: allowed to repeat, as long as it names the same namespace.
            while (p < tokens.size() && !is(p, ";"))
                ++p;
            at = p + 1;
            continue;
        }
        // A linkage specification, as in extern "C". With braces it is a scope of its own that
        // keeps the anonymous state; without them the prefix is dropped and the single declaration
        // read as usual, so that "extern" is not recorded among its specifiers.
        if (is(at, "extern") && at + 1 < tokens.size() && tokens[at + 1].kind == Kind::Literal) {
            if (is(at + 2, "{")) {
                at += 3;
                readScope(at, anonymous, true);
            } else {
                at += 2;
                readDeclaration(at, anonymous);
            }
            continue;
        }
        readDeclaration(at, anonymous);
    }
}

// Expects a name followed by "(". TEST(Stack, Pops) is recorded as "Stack.Pops" and
// INSTANTIATE_TEST_SUITE_P(Small, Stack, ...) as "Small/Stack"; the different separators keep the
// two kinds apart. Other macros add no name, but their call and a body after it are still
// consumed.
void FileLocalNames::readMacroCall(size_t& at) {
    const std::string macro = tokens[at].text;
    const size_t open = at + 1;
    at = skipBalanced(open);
    // The arguments at the call's own level.
    std::vector<std::string> arguments(1);
    int depth = 0;
    // After skipBalanced the cursor is one past the closing bracket, so this bound leaves that
    // bracket out of the last argument.
    for (size_t p = open + 1; p + 1 < at; ++p) {
        const std::string& t = tokens[p].text;
        if (t == "(" || t == "[" || t == "{")
            ++depth;
        else if (t == ")" || t == "]" || t == "}")
            --depth;
        if (depth == 0 && t == ",")
            arguments.emplace_back();
        else
            arguments.back() += t;
    }
    if (arguments.size() >= 2) {
        if (TEST_MACROS.count(macro))
            add(arguments[0] + "." + arguments[1], tokens[open].line);
        else if (macro == INSTANTIATE_MACRO)
            add(arguments[0] + "/" + arguments[1], tokens[open].line);
    }
    if (is(at, "{"))
        at = skipBalanced(at); // the test's body
    else if (is(at, ";"))
        ++at;
}

// Reads one declaration with all its comma-separated declarators and leaves the cursor after its
// semicolon or body. The special forms are tested first, since readDeclarator would misread their
// names as types or variables.
void FileLocalNames::readDeclaration(size_t& at, bool anonymous) {
    // A call of a function-like macro at namespace scope: no declaration starts with a name
    // and a bracket.
    if (isIdentifier(at) && is(at + 1, "(")) {
        readMacroCall(at);
        return;
    }
    // What cannot define a name of its own: assertions, using-directives and -declarations,
    // explicit instantiations.
    if (is(at, "static_assert") || (is(at, "using") && (is(at + 1, "namespace") || !is(at + 2, "="))) ||
        (is(at, "template") && !is(at + 1, "<")) || (is(at, "extern") && is(at + 1, "template"))) {
        skipDeclaration(at);
        return;
    }
    if (is(at, "using")) { // an alias
        add(tokens[at + 1].text, tokens[at + 1].line);
        skipDeclaration(at);
        return;
    }
    // A member template of a class template has two such heads in a row, hence the loop.
    while (is(at, "template") && is(at + 1, "<"))
        at = skipTemplateArguments(at + 1);
    if (is(at, "concept") && isIdentifier(at + 1)) {
        add(tokens[at + 1].text, tokens[at + 1].line);
        skipDeclaration(at);
        return;
    }

    // Shared by all declarators of the declaration: in "static int a, b;" the static read before a
    // must also hold for b.
    Specifiers specifiers;
    for (bool more = false;; more = true) {
        const Declarator d = readDeclarator(at, specifiers, more);
        // An empty name does not mean that nothing was recorded: for "enum E { A };" readEnum has
        // already added E and A, and the cursor stands on the semicolon.
        if (d.name.empty()) {
            if (is(at, ";"))
                ++at; // a type defined on its own
            else
                skipDeclaration(at); // something this reader does not understand: no name from it
            return;
        }
        // Array bounds, then a function's parameters or a constructor's arguments: a literal or
        // a brace-list first tells the arguments apart.
        bool function = false;
        // From here on this flag means "do not record": it is also set for names that should not
        // be listed although they are written without a qualifier.
        bool qualified = d.qualified;
        if (is(at, "<")) { // a specialisation of a template declared elsewhere
            qualified = true;
            at = skipTemplateArguments(at);
        }
        while (is(at, "["))
            at = skipBalanced(at);
        if (is(at, "(") && !d.pointerToFunction) {
            const Token* first = at + 1 < tokens.size() ? &tokens[at + 1] : nullptr;
            // In "Foo a(5)" the literal shows a variable with an argument, in "Foo a(int n)" the
            // keyword leaves it a function. Empty brackets count as a function too, as the
            // language has it.
            function = !(first && (first->kind == Kind::Number || first->kind == Kind::Literal || first->text == "{" ||
                                   first->text == "-" || first->text == "true" || first->text == "false" ||
                                   first->text == "nullptr"));
        }
        // For a pointer to a function the cursor stands behind "(*name)", so this steps over its
        // parameters.
        while (is(at, "(") || is(at, "["))
            at = skipBalanced(at);
        if (function && OVERLOADED.count(d.name))
            qualified = true;
        if (function) {
            // Qualifiers, a trailing return type, attributes; then a constructor's initializers
            // and a body, or "= default", or the end.
            while (at < tokens.size() && !is(at, ";") && !is(at, "{") && !is(at, ",") && !is(at, "=") && !is(at, ":"))
                at = is(at, "<") ? skipTemplateArguments(at) : is(at, "(") || is(at, "[") ? skipBalanced(at) : at + 1;
            // In "A() : x(1), y{2} { }" each turn takes a member or base with its initializer. The
            // brace after y is consumed as its initializer, so the one left at the end is the
            // body.
            if (is(at, ":")) {
                ++at;
                for (;;) {
                    while (isIdentifier(at) || is(at, "::") || is(at, "<"))
                        at = is(at, "<") ? skipTemplateArguments(at) : at + 1;
                    if (is(at, "(") || is(at, "{"))
                        at = skipBalanced(at);
                    if (is(at, "..."))
                        ++at;
                    if (!is(at, ","))
                        break;
                    ++at;
                }
            }
            if (is(at, "{")) {
                at = skipBalanced(at);
                // A const return type does not make a function local, so constness is left out
                // here.
                if (!qualified && (anonymous || specifiers.isStatic))
                    add(d.name, d.line);
                return; // a function's definition ends its declaration
            }
        } else if (is(at, "=") || is(at, "{")) {
            if (is(at, "{")) {
                at = skipBalanced(at);
            } else {
                ++at;
                // Stops at a comma of the declaration itself. Brackets and template arguments are
                // stepped over, so in "a = pair<int, int>(1, 2), b" the first comma seen is the
                // one before b.
                while (at < tokens.size() && !is(at, ";") && !is(at, ",")) {
                    if (isIdentifier(at) && is(at + 1, "<"))
                        at = skipTemplateArguments(at + 1);
                    else
                        at = is(at, "(") || is(at, "[") || is(at, "{") ? skipBalanced(at) : at + 1;
                }
            }
        }
        // Everything in an anonymous namespace, whatever is static, aliases, and constants
        // (internal unless extern or inline).
        const bool constant = !function && d.constant && !specifiers.isExtern && !specifiers.isInline;
        if (!qualified && (anonymous || specifiers.isStatic || specifiers.isTypedef || constant))
            add(d.name, d.line);
        // Anything but a comma ends the list of declarators. skipDeclaration then takes the rest,
        // such as "= default" and the semicolon.
        if (!is(at, ",")) {
            skipDeclaration(at);
            return;
        }
        ++at;
    }
}

// Returns an empty name when no declared name can be made out. On success the cursor stands on the
// token after the name, from which the caller tells a function from a variable.
FileLocalNames::Declarator FileLocalNames::readDeclarator(size_t& at, Specifiers& specifiers, bool more) {
    // Walks the specifiers (the first time; after a comma they are behind) and the declarator
    // up to its name: the last name that follows a type, or a qualified one, before what ends a
    // declarator's name; or the name in brackets of a pointer to a function. Records the types
    // it defines on the way.
    Declarator d;
    bool sawType = more;
    // The number of tokens serves as "no name yet". It is set again whenever a type or a "*" or
    // "&" is read, because the declared name has to come after those.
    size_t last = tokens.size(); // the last plain name
    bool lastFollowsType = false;
    // In "const int a = 1, *p = &a;" a starts out and stays constant. p starts out constant as
    // well, but its "*" clears that, since the const belongs to what p points to.
    bool constant = specifiers.isConst; // const applies to the object, not what it points to
    while (at < tokens.size()) {
        at = skipAttributes(at);
        if (at >= tokens.size())
            break;
        const Token& token = tokens[at];
        const std::string& t = token.text;
        if (token.kind == Kind::Identifier) {
            if (t == "static" || t == "thread_local" || t == "extern" || t == "inline" || t == "constexpr" ||
                t == "constinit" || t == "consteval" || t == "typedef" || t == "const" || t == "volatile" ||
                t == "mutable" || t == "virtual" || t == "explicit" || t == "register" || t == "typename" ||
                t == "friend") {
                specifiers.isStatic = specifiers.isStatic || t == "static";
                specifiers.isExtern = specifiers.isExtern || t == "extern";
                specifiers.isInline = specifiers.isInline || t == "inline";
                specifiers.isTypedef = specifiers.isTypedef || t == "typedef";
                if (t == "constexpr" || t == "const") {
                    constant = true;
                    // A const before the type is shared by the later declarators; one after it, as
                    // in "int* const p", belongs to this declarator.
                    if (!sawType)
                        specifiers.isConst = true;
                }
                ++at;
                continue;
            }
            if (t == "class" || t == "struct" || t == "union") {
                // The body, if there is one, is consumed here, so in "struct A { } a;" the loop
                // goes on to a as a name that follows a type.
                readClass(at);
                sawType = true;
                last = tokens.size();
                continue;
            }
            if (t == "enum") {
                readEnum(at);
                sawType = true;
                last = tokens.size();
                continue;
            }
            if (t == "decltype" || t == "typeof") {
                at = skipBalanced(at + 1);
                sawType = true;
                last = tokens.size();
                continue;
            }
            if (t == "operator") {
                // An operator is meant to be overloaded: never counted.
                ++at;
                while (at < tokens.size() && !is(at, "(") && !is(at, ";"))
                    ++at;
                if (is(at, "(") && is(at + 1, ")") && is(at + 2, "("))
                    at += 2; // operator()
                return d; // no name: its declaration is skipped
            }
            if (KEYWORDS.count(t)) { // a built-in type
                sawType = true;
                last = tokens.size();
                ++at;
                continue;
            }
            if (is(at + 1, "::")) { // a qualifier of the name that follows
                at += 2;
                continue;
            }
            if (is(at + 1, "<")) { // a template's name with its arguments: a type
                at = skipTemplateArguments(at + 1);
                sawType = true;
                last = tokens.size();
                continue;
            }
            // For "static std::string name =", "std::" is passed as a qualifier, string becomes
            // last without a type before it, and then name replaces it with lastFollowsType true.
            // The "=" ends the loop.
            last = at;
            lastFollowsType = sawType;
            sawType = true;
            ++at;
            continue;
        }
        if (t == "::" || t == "~") {
            ++at;
            continue;
        }
        if (t == "*" || t == "&" || t == "...") {
            constant = false;
            last = tokens.size();
            ++at;
            continue;
        }
        // In "int f(int)" f already follows a type, so the bracket opens its parameters and the
        // loop ends. In "void (*handler)(int)" no name has been seen yet, so the name is looked
        // for inside the brackets.
        if (t == "(" && !(last < tokens.size() && (lastFollowsType || isQualified(last)))) {
            // A pointer to a function (or an array) in brackets: "(*name)".
            size_t p = at + 1;
            while (is(p, "*") || is(p, "&") || is(p, "const"))
                ++p;
            if (p > at + 1 && isIdentifier(p) && is(p + 1, ")")) {
                d.name = tokens[p].text;
                d.line = tokens[p].line;
                // The token just before the name decides: "(*const handler)" is a constant
                // pointer, "(*handler)" is not.
                d.constant = is(p - 1, "const");
                d.pointerToFunction = true;
                at = p + 2;
            }
            return d;
        }
        break;
    }
    if (at >= tokens.size() || last >= tokens.size())
        return d;
    const std::string& t = tokens[at].text;
    if (t != "(" && t != "=" && t != "[" && t != "{" && t != ";" && t != "," && t != "<")
        return d;
    // A qualified name needs no type before it: that is how constructors and destructors defined
    // outside their class, such as "A::A(" and "A::~A(", get through.
    if (!lastFollowsType && !isQualified(last))
        return d; // a name without a type: nothing this reader knows
    d.name = tokens[last].text;
    d.line = tokens[last].line;
    d.qualified = isQualified(last);
    d.constant = constant;
    return d;
}

// True for a name right after "::", or after "::~" for a destructor. Such a definition belongs to
// something declared elsewhere, so its name is not recorded.
bool FileLocalNames::isQualified(size_t at) const {
    return at > 0 &&
           (tokens[at - 1].text == "::" || (tokens[at - 1].text == "~" && at > 1 && tokens[at - 2].text == "::"));
}

void FileLocalNames::skipDeclaration(size_t& at) {
    // To the semicolon that ends it, or past a body that is not followed by more of it.
    while (at < tokens.size() && !is(at, ";")) {
        if (is(at, "{")) {
            at = skipBalanced(at);
            // For "X operator+(X a, X b) { ... } int y;" the body is followed by "int", so the
            // cursor stops there and y is read as a declaration of its own. A comma, a semicolon
            // or "=" means that the declaration goes on after the brace.
            if (!is(at, ",") && !is(at, ";") && !is(at, "="))
                return;
            continue;
        }
        at = is(at, "(") || is(at, "[") ? skipBalanced(at) : at + 1;
    }
    ++at;
}

// Reads what classes and enumerations have in common between the keyword and the brace. The name
// stays empty for an unnamed type, and qualified is set for "A::B" or "A<int>", which the callers
// do not record.
FileLocalNames::Declarator FileLocalNames::readTypeHead(size_t& at) {
    Declarator type;
    at = skipAttributes(at);
    while (isIdentifier(at) && is(at + 1, "::")) {
        type.qualified = true;
        at += 2;
    }
    if (isIdentifier(at)) {
        type.name = tokens[at].text;
        type.line = tokens[at].line;
        ++at;
    }
    if (is(at, "<")) { // a specialisation
        type.qualified = true;
        at = skipTemplateArguments(at);
    }
    if (is(at, "final"))
        ++at;
    if (is(at, ":")) { // the bases, or an enumeration's type
        // Bases may have template arguments or brackets of their own; stepping over them leaves
        // the cursor on the brace of the body, or on the semicolon if there is none.
        while (at < tokens.size() && !is(at, "{") && !is(at, ";"))
            at = is(at, "<") ? skipTemplateArguments(at) : is(at, "(") ? skipBalanced(at) : at + 1;
    }
    return type;
}

void FileLocalNames::readClass(size_t& at) {
    ++at; // class, struct or union
    const Declarator type = readTypeHead(at);
    if (!is(at, "{"))
        return; // a declaration or an elaborated type's name, not a definition
    // The body is skipped whole, so members and nested types are not listed.
    at = skipBalanced(at);
    // A class defined in a source file is that file's, in a namespace or not.
    if (!type.name.empty() && !type.qualified)
        add(type.name, type.line);
}

void FileLocalNames::readEnum(size_t& at) {
    ++at;
    bool scoped = false;
    if (is(at, "class") || is(at, "struct")) {
        scoped = true;
        ++at;
    }
    const Declarator type = readTypeHead(at);
    if (!is(at, "{"))
        return;
    const size_t end = skipBalanced(at);
    if (!type.name.empty() && !type.qualified)
        add(type.name, type.line);
    // The enumerators of an unscoped enum are visible in the scope around it, so they count as
    // names of the file even if the enum has none. Those of an "enum class" stay inside it.
    if (!scoped && !type.qualified) {
        // The enumerators: each name at the list's own level after "{" or ",".
        bool expectName = true;
        int depth = 0;
        // Traced for "{ A = f(1, 2), B }": A is added and expectName drops, the comma inside the
        // brackets is at depth 1 and ignored, and the one after them is at depth 0, so B is added
        // next. The bound leaves out the closing brace.
        for (size_t p = at + 1; p + 1 < end; ++p) {
            const std::string& t = tokens[p].text;
            if (t == "(" || t == "[" || t == "{")
                ++depth;
            else if (t == ")" || t == "]" || t == "}")
                --depth;
            else if (depth == 0 && t == ",")
                expectName = true;
            else if (expectName && isIdentifier(p)) {
                add(t, tokens[p].line);
                expectName = false;
            } else if (expectName && !is(p, "[")) {
                expectName = false;
            }
        }
    }
    at = end;
}
