#pragma once
// The names that one C++ source file defines for itself at namespace scope: everything declared
// in an anonymous namespace, functions and variables declared static, constants (constexpr or
// const, which C++ gives internal linkage), the types, enumerators and type aliases it defines,
// its GoogleTest tests and the macros it defines and does not take back with #undef.
//
// The sources of a target are compiled several files at a time as one, so two files of one
// target that define the same such name clash in a batch that holds both (or, as overloads, call
// each other's functions without a word). The reader works on the text, as the compiler's
// preprocessor and parser see it at namespace scope, without the headers: what a macro defines
// when it is expanded is not seen. Where it cannot tell a file-local name from another (a
// declaration it does not understand), it reports nothing rather than a name that is not one.
#include <map>
#include <string>
#include <vector>

class FileLocalNames {
public:
    struct Name {
        std::string name; // a test is "Suite.Test", an instantiated test suite "Prefix/Suite"
        int line = 0; // where the file defines it first
    };

    explicit FileLocalNames(const std::string& source);

    // Each name once, in the order of the file.
    const std::vector<Name>& names() const { return found; }

private:
    enum class Kind { Identifier, Number, Literal, Punctuation };
    struct Condition {
        bool reading; // the branch of #if that the tokens are read from
        bool branchTaken; // one of its branches has been read (or none will be)
    };
    struct Token {
        Kind kind;
        std::string text;
        int line;
    };

    struct Specifiers {
        bool isStatic = false;
        bool isExtern = false;
        bool isInline = false;
        bool isTypedef = false;
        bool isConst = false; // before the type, so for every declarator
    };
    struct Declarator {
        std::string name; // empty where there is none this reader understands
        int line = 0;
        bool qualified = false; // defined here, declared elsewhere
        bool constant = false; // the object itself, not what it points to
        bool pointerToFunction = false;
    };

    void readTokens(const std::string& source);
    // Reads the directive after the "#" at `at`; returns where its line ends.
    size_t readDirective(const std::string& source, size_t at, int& line);
    // Declarations inside an anonymous namespace are file-local whatever they are; elsewhere
    // only the kinds above.
    void readScope(size_t& at, bool anonymous, bool braced);
    void readDeclaration(size_t& at, bool anonymous);
    Declarator readDeclarator(size_t& at, Specifiers& specifiers, bool more);
    // The name of a class or enumeration after its keyword, up to its body.
    Declarator readTypeHead(size_t& at);
    void readClass(size_t& at);
    void readEnum(size_t& at);
    void readMacroCall(size_t& at);
    void skipDeclaration(size_t& at);

    bool is(size_t at, const char* text) const;
    bool isIdentifier(size_t at) const;
    bool isQualified(size_t at) const;
    // The index after the bracket that closes the one at `at` ((, [, { or <).
    size_t skipBalanced(size_t at) const;
    size_t skipTemplateArguments(size_t at) const;
    size_t skipAttributes(size_t at) const;
    void add(const std::string& name, int line);

    std::vector<Token> tokens;
    std::vector<Condition> conditions;
    std::map<std::string, int> macros; // defined and not taken back, with the line of the definition
    std::vector<Name> found;
};
