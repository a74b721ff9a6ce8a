// Splits script text into tokens. Works on raw bytes: string literals keep
// their bytes as they are (Shift-JIS text passes through untouched).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sq {

enum class Tok {
    End,
    Identifier,
    Integer,
    Float,
    String,
    // keywords
    KwWhile, KwDo, KwIf, KwElse, KwBreak, KwContinue, KwNull, KwFunction, KwReturn, KwSwitch, KwCase,
    KwDefault, KwFor, KwForeach, KwLocal, KwIn, KwTypeof, KwDelegate, KwClone, KwDelete, KwThis, KwTrue,
    KwFalse, KwYield, KwResume, KwTry, KwCatch, KwThrow, KwParent, KwVargc, KwVargv, KwClass, KwExtends,
    KwConstructor, KwInstanceof, KwStatic, KwConst, KwEnum,
    // operators
    Plus, Minus, Star, Slash, Percent, PlusPlus, MinusMinus, PlusEq, MinusEq, StarEq, SlashEq, PercentEq,
    Eq, Ne, Lt, Le, Gt, Ge, Shl, Shr, UShr, Amp, Pipe, Caret, Tilde, Not, AndAnd, OrOr, Assign, NewSlot,
    Question, Colon, DoubleColon, Dot, Comma, Semicolon, LParen, RParen, LBracket, RBracket, LBrace, RBrace,
    Ellipsis, AttrOpen, AttrClose,
};

struct Token {
    Tok kind = Tok::End;
    int line = 1;
    int col = 1;
    bool newlineBefore = false;
    std::string text;  // identifier name or string bytes
    int32_t ival = 0;
    float fval = 0;
};

struct LexError {
    std::string message;
    int line;
    int col;
};

class Lexer {
public:
    explicit Lexer(std::string_view src);
    // Reads the next token; throws LexError on malformed input.
    Token next();
    static const char* tokenName(Tok t);

private:
    int peek(size_t ahead = 0) const;
    int get();
    [[noreturn]] void fail(const std::string& msg) const;
    void skipSpaceAndComments(bool& newline);
    void readNumber(Token& t);
    void readString(Token& t, int quote, bool verbatim);
    int readEscape();

    std::string_view src_;
    size_t pos_ = 0;
    int line_ = 1;
    int col_ = 1;
};

}  // namespace sq
